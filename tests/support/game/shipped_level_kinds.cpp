/*
 * Reads one staged level file's Level element and turns its Settings and each of its Field cells
 * into flags, where a flag is set as soon as any setting or cell shows that kind;
 * ShippedAdventureLevels reads the adventure's first and last level numbers from the Common
 * element of the game settings.
 */
#include "game/shipped_level_kinds.h"

#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <string>

namespace {

// Ball types up to this many are the plain ones every level draws from; more bring the balls
// the town's buildings add.
constexpr int plain_ball_types = 4;

} // namespace

LevelKinds ShippedLevelKinds(int level)
{
    const ovra::CXmlNode root = XmlElement(
        StagedDataText("Settings/Scenes/Game/Levels/level_" + std::to_string(level) + ".xml"),
        "Level");
    const ovra::CXmlNode settings = root.SelectNode("Settings");
    const ovra::CXmlNode field = root.SelectNode("Field");
    LevelKinds kinds;
    // Any positive chance of puzzle balls counts as stone balls, and a missing attribute reads as
    // 0 and so as none.
    kinds.stone_balls = settings.GetFloat("puzzle_ball_probability", 0.0f) > 0.0f;
    kinds.town_balls = settings.GetInt("allow_ball_types", 0) > plain_ball_types;
    const ovra::CXmlNodeList cells = field.SelectNodes("Cell");
    // Fewer Cell elements than width times height leaves squares with no cell, so a 9 x 9 field
    // with 75 cells has gaps; a cell whose ball is not active sets the flag too, below.
    kinds.gaps =
        static_cast<int>(cells.GetCount()) < field.GetInt("width", 0) * field.GetInt("height", 0);
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        const ovra::CXmlNode ball = cells.GetItem(i).SelectNode("Ball");
        const int layers = cells.GetItem(i).SelectNode("Tile").GetInt("puzzle_count", 0);
        const int lock = ball.GetInt("lock", 0);
        // A tile with puzzle_count 2 sets both layer flags, while 1 sets only puzzle_layers.
        kinds.puzzle_layers |= layers >= 1;
        kinds.double_layers |= layers >= 2;
        kinds.glass |= ball.GetInt("freeze", 0) > 0;
        kinds.single_lock |= lock == 1;
        kinds.double_lock |= lock >= 2;
        kinds.gaps |= !ball.GetBool("active", false);
        kinds.sleeping_cells |= ball.GetBool("disable", false);
    }
    return kinds;
}

LevelRange ShippedAdventureLevels()
{
    const ovra::CXmlNode common =
        XmlElement(StagedDataText("Settings/Scenes/Game/game_settings.xml"), "GameSettings/Common");
    return {common.GetInt("start_adventure_level", 0), common.GetInt("finish_adventure_level", 0)};
}
