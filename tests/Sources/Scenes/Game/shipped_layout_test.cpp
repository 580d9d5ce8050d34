#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "User/game_mode.h"
#include "depot_providers.h"

#include "game/started_game_fixture.h"

#include "core/accessors.h"
#include "gui/controls/control.h"
#include "gui/controls/glyph.h"
#include "gui/controls/page_control.h"
#include "gui/controls/progress_bar.h"
#include "gui/widget/gui_dialog_ex.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A control of a panel around the field and where it lies on the screen.
struct PanelPart {
    std::string name;
    ovra::core::rect bounds;
};

// Where a control draws at its largest once it has laid itself out: a bar full, a glyph by the
// sprite it shows (its own rectangle stays empty), which is what the player sees and clicks.
ovra::core::rect DrawnBounds(ovra::AWidget& control)
{
    if (auto* bar = dynamic_cast<ovra::CGuiProgressBar*>(&control))
        bar->SetValue(bar->GetMax(), false);
    control.Update(0.0f);
    if (const auto* glyph = dynamic_cast<const ovra::CGuiGlyph*>(&control))
        if (glyph->GetCurrentSprite())
            return glyph->GetCurrentSprite()->GetBounds();
    return control.GetBounds();
}

// Every control of the container and of every page of its page controls, shown or not: each
// page is a layout the panel can take.
void CollectParts(const ovra::AWidgetContainer& container, const std::string& panel,
                  std::set<const ovra::AWidget*>& seen, std::vector<PanelPart>& parts)
{
    for (const auto& child : container.GetChildren()) {
        if (!seen.insert(child.get()).second)
            continue;
        if (const auto* pages = dynamic_cast<const ovra::CGuiPageControl*>(child.get())) {
            for (uint32_t page = 0; page < pages->GetPageCount(); ++page)
                if (seen.insert(pages->GetPage(page).get()).second)
                    CollectParts(*pages->GetPage(page), panel, seen, parts);
        } else if (const auto* inner = dynamic_cast<const ovra::AWidgetContainer*>(child.get())) {
            CollectParts(*inner, panel, seen, parts);
        } else if (dynamic_cast<const ovra::CGuiControl*>(child.get())) {
            parts.push_back({panel + "/" + child->GetId(), DrawnBounds(*child)});
        }
    }
}

// Whether the part lies on the field; a part without size (an effect's spot, a text not laid out
// yet) counts by its position.
bool LiesOn(const ovra::core::rect& field, const ovra::core::rect& part)
{
    if (!part.IsValid())
        return field.left < part.left && part.left < field.right && field.top < part.top &&
               part.top < field.bottom;
    return part.left < field.right && field.left < part.right && part.top < field.bottom &&
           field.top < part.bottom;
}

class ShippedLayout : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        StartGame(10); // the effects, the game's settings, the player and the depots
    }
    void TearDown() override
    {
        panels.clear();
        StartedGameTest::TearDown();
    }

    // The panels of the file's dialogs as the game's data describes them, built by the engine.
    void BuildPanels(const char* file, const std::string& dialogs,
                     const std::vector<std::string>& names)
    {
        const ovra::core::ref_ptr<ovra::CXmlFile> xml(new ovra::CXmlFile(file, false));
        for (const std::string& name : names) {
            const ovra::CXmlNode node = xml->SelectNode(dialogs + "/" + name);
            ASSERT_TRUE(node.IsValid()) << name;
            panels.emplace_back(name, boost::make_shared<ovra::CGuiDialogEx>(
                                          node, nullptr, ovra::WIDGET_HIDDEN));
        }
    }

    std::vector<std::pair<std::string, boost::shared_ptr<ovra::CGuiDialogEx>>> panels;
};

// Every level a mode starts puts its whole field on the screen, clear of every control of the
// panels the game scene shows around it, in every layout of theirs; and fields of one size lie
// in one place, so the field does not jump from level to level.
TEST_F(ShippedLayout, EveryLevelsFieldLiesOnTheScreenClearOfThePanels)
{
    BuildPanels("Settings/Scenes/Game/game.xml", "Game/Dialogs",
                {"TimePanel", "BonusPanel", "TourneyTopPanel", "BlitzTopPanel", "ExtrasTopPanel"});
    BuildPanels("Settings/Scenes/Common/common_dialogs.xml", "Dialogs", {"GameTopPanel"});
    std::vector<PanelPart> parts;
    std::set<const ovra::AWidget*> seen;
    for (const auto& [name, panel] : panels)
        CollectParts(*panel, name, seen, parts);
    ASSERT_FALSE(parts.empty());
    const ovra::core::rect screen(0.0f, 0.0f,
                                  static_cast<float>(ovra::kernel::graphics->GetWidth()),
                                  static_cast<float>(ovra::kernel::graphics->GetHeight()));

    const CGameCommonDepot& common = *common_depot_holder.Get();
    std::set<std::string> files;
    for (int mode = GAME_MODE_ADVENTURE; mode <= GAME_MODE_EXTRAS; ++mode)
        for (int level = 1; level <= common.GetLevelCount(mode); ++level)
            files.insert(common.GetLevelFileName(level, mode));
    ASSERT_FALSE(files.empty());
    std::map<std::pair<int, int>, ovra::core::point> places; // by width and height
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const ovra::core::ref_ptr<ovra::CXmlFile> xml(new ovra::CXmlFile(file, false));
        const CLevelDepot level(xml->SelectNode("Level"));
        const ovra::core::rect field(
            level._field_origin, {static_cast<float>(level._field_width) * level._cell_width,
                                  static_cast<float>(level._field_height) * level._cell_height});
        EXPECT_TRUE(screen.left <= field.left && field.right <= screen.right &&
                    screen.top <= field.top && field.bottom <= screen.bottom);
        for (const PanelPart& part : parts)
            EXPECT_FALSE(LiesOn(field, part.bounds)) << part.name << " lies on the field";
        const ovra::core::point& place =
            places.try_emplace({level._field_width, level._field_height}, level._field_origin)
                .first->second;
        EXPECT_TRUE(place == level._field_origin)
            << "another field of its size lies at " << place.x << ", " << place.y;
        // The bonus slots run down beside the field from its top row: none, the hammer's that
        // the first epoch brings least of all, stands up in the sky above the field.
        for (const PanelPart& part : parts) {
            if (part.name.rfind("BonusPanel/ID_BTN_", 0) == 0) {
                EXPECT_TRUE(field.top <= part.bounds.top && field.right <= part.bounds.left)
                    << part.name << " at " << part.bounds.left << ", " << part.bounds.top
                    << " is not beside the field";
            }
        }
    }
}

} // namespace
