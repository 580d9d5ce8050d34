// The help over the shipped data: every kind of cell and ball an adventure level can put in
// front of a player has a help page that shows the kind's own picture, so that a player who
// meets it can look up what it does.

#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// A kind a level may bring, by the sprite the field draws it with.
struct LevelKind {
    const char* name;
    const char* sprite;
};

const LevelKind puzzle_layers{"puzzle layers", "tile_0"};
const LevelKind glass{"glass (frozen cells)", "freeze_1"};
const LevelKind chains{"chained balls", "lock_1"};
const LevelKind sleeping_cells{"cells out of play", "cell_off"};
const LevelKind block_ball{"the block ball", "ball_20"};
const LevelKind construction_balls{"balls the town's buildings bring", "ball_5"};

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

// The kinds one level file brings, each with the first level that brings it.
void CollectKinds(int level, std::map<std::string, std::pair<const LevelKind*, int>>& kinds)
{
    const std::string path = "Settings/Scenes/Game/Levels/level_" + std::to_string(level) + ".xml";
    const ovra::CXmlNode root = XmlElement(StagedDataText(path), "Level");
    ASSERT_TRUE(root.IsValid()) << path;
    const auto bring = [&](const LevelKind& kind) {
        kinds.emplace(kind.sprite, std::pair(&kind, level));
    };

    const ovra::CXmlNode settings = root.SelectNode("Settings");
    if (settings.GetFloat("puzzle_ball_probability", 0.0f) > 0.0f)
        bring(block_ball);
    if (settings.GetInt("allow_ball_types", 0) >= 5)
        bring(construction_balls);
    const ovra::CXmlNodeList cells = root.SelectNode("Field").SelectNodes("Cell");
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        const ovra::CXmlNode cell = cells.GetItem(i);
        const ovra::CXmlNode ball = cell.SelectNode("Ball");
        if (cell.SelectNode("Tile").GetInt("puzzle_count", 0) > 0)
            bring(puzzle_layers);
        if (ball.GetInt("freeze", 0) > 0)
            bring(glass);
        if (ball.GetInt("lock", 0) > 0)
            bring(chains);
        if (ball.GetBool("disable", false))
            bring(sleeping_cells);
    }
}

TEST(ShippedHelp, EveryKindAnAdventureLevelBringsHasAHelpPageWithItsPicture)
{
    const ovra::CXmlNode common = XmlElement(
        StagedDataText("Settings/Scenes/Game/game_settings.xml"), "GameSettings/Common");
    const int first = common.GetInt("start_adventure_level", 0);
    const int last = common.GetInt("finish_adventure_level", 0);
    ASSERT_GT(first, 0);
    ASSERT_GE(last, first);

    std::map<std::string, std::pair<const LevelKind*, int>> kinds;
    for (int level = first; level <= last; ++level)
        CollectKinds(level, kinds);
    ASSERT_TRUE(kinds.count(puzzle_layers.sprite)) << "no adventure level has puzzle layers";

    const std::set<std::string> shown = HelpSprites();
    for (const auto& [sprite, brought] : kinds)
        EXPECT_TRUE(shown.count(sprite))
            << brought.first->name << " (first in level " << brought.second
            << ") have no help page showing '" << sprite << "'";
}

} // namespace
