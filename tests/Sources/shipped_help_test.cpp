// The help over the shipped data: every kind of cell and ball an adventure level can put in
// front of a player has a help page that shows the kind's own picture, so that a player who
// meets it can look up what it does.

#include "game/shipped_level_kinds.h"
#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// The sprites the pictures of the help dialog's pages show.
std::set<std::string> HelpSprites()
{
    const ovra::CXmlNode help = XmlElement(
        StagedDataText("Settings/Scenes/Common/common_dialogs.xml"), "Dialogs/HelpDialog");
    std::set<std::string> sprites;
    const ovra::CXmlNodeList controls = help.SelectNodes("Control");
    for (unsigned c = 0; c < controls.GetCount(); ++c) {
        const ovra::CXmlNodeList pages = controls.GetItem(c).SelectNodes("Page");
        for (unsigned p = 0; p < pages.GetCount(); ++p) {
            const ovra::CXmlNodeList pictures = pages.GetItem(p).SelectNodes("Control");
            for (unsigned i = 0; i < pictures.GetCount(); ++i)
                if (pictures.GetItem(i).GetString("type") == "IMAGE")
                    sprites.insert(pictures.GetItem(i).GetString("sprite"));
        }
    }
    return sprites;
}

TEST(ShippedHelp, EveryKindAnAdventureLevelBringsHasAHelpPageWithItsPicture)
{
    // Each kind by the sprite the field draws it with.
    const struct {
        const char* name;
        bool LevelKinds::*has;
        const char* sprite;
    } kinds[] = {
        {"puzzle layers", &LevelKinds::puzzle_layers, "tile_0"},
        {"glass (frozen cells)", &LevelKinds::glass, "freeze_1"},
        {"chained balls", &LevelKinds::single_lock, "lock_1"},
        {"doubly chained balls", &LevelKinds::double_lock, "lock_2"},
        {"cells out of play", &LevelKinds::sleeping_cells, "cell_off"},
        {"the stone ball", &LevelKinds::stone_balls, "ball_20"},
        {"balls the town's buildings bring", &LevelKinds::town_balls, "ball_5"},
    };
    const LevelRange adventure = ShippedAdventureLevels();
    ASSERT_GT(adventure.first, 0);
    ASSERT_GE(adventure.last, adventure.first);

    const std::set<std::string> shown = HelpSprites();
    std::set<std::string> met;
    for (int level = adventure.first; level <= adventure.last; ++level) {
        const LevelKinds found = ShippedLevelKinds(level);
        for (const auto& kind : kinds)
            if (found.*kind.has && met.insert(kind.name).second) {
                EXPECT_TRUE(shown.count(kind.sprite))
                    << kind.name << " (first in level " << level << ") have no help page showing '"
                    << kind.sprite << "'";
            }
    }
    EXPECT_TRUE(met.count("puzzle layers")) << "no adventure level has puzzle layers";
}

// What the help and the hint say of dark cells holds in every level: each sleeps under glass, so
// that it wakes when the glass breaks. Glass wakes the switched-off cells right below it; a dark
// cell with none above it would stay out of play for good.
TEST(ShippedHelp, EveryDarkCellOfTheAdventureSleepsUnderGlassThatWakesIt)
{
    const LevelRange adventure = ShippedAdventureLevels();
    for (int level = adventure.first; level <= adventure.last; ++level) {
        const ovra::CXmlNodeList cells =
            XmlElement(StagedDataText("Settings/Scenes/Game/Levels/level_" +
                                      std::to_string(level) + ".xml"),
                       "Level/Field")
                .SelectNodes("Cell");
        std::map<std::pair<int, int>, ovra::CXmlNode> balls; // by column and row
        for (unsigned i = 0; i < cells.GetCount(); ++i)
            balls.emplace(
                std::make_pair(cells.GetItem(i).GetInt("x", 0), cells.GetItem(i).GetInt("y", 0)),
                cells.GetItem(i).SelectNode("Ball"));
        for (const auto& [at, ball] : balls) {
            if (!ball.GetBool("disable", false))
                continue;
            int row = at.second - 1;
            auto above = balls.find({at.first, row});
            while (above != balls.end() && above->second.GetBool("disable", false))
                above = balls.find({at.first, --row});
            EXPECT_TRUE(above != balls.end() && above->second.GetInt("freeze", 0) > 0)
                << "level " << level << ": the dark cell at " << at.first << ", " << at.second
                << " has no glass above it to wake it";
        }
    }
}

} // namespace
