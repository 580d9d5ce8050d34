#include "Scenes/Game/Depots/chip_flight_desc.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "xml_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The game's settings as the build stages them for the archive.
std::string Shipped(const std::string& name)
{
    const std::filesystem::path stage =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data/stage";
    std::ifstream file(stage / "Settings/Scenes/Game" / name);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

class ShippedSettings : public GameObjectsFixture {};

TEST_F(ShippedSettings, EveryChipHasItsLookAndEveryModeGetsAFullLevel)
{
    ReportRecorder reports;
    const std::string settings = Shipped("game_settings.xml");
    const CGameCommonDepot* common =
        CreateCommonDepot(XmlElement(settings, "GameSettings/Common"));
    CreateAdventureDepot(XmlElement(settings, "GameSettings/Adventure"));
    CUser& user = MakeUser();
    CChipsDepot* chips = chips_depot_holder.Create(XmlElement(Shipped("game_balls.xml"), "Balls"));
    const CFieldObjectsDepot balls(XmlElement(Shipped("field_balls.xml"), "Balls"), "Ball");
    for (const auto* list : {&chips->_balls, &chips->_bonus_balls})
        for (const ChipDescEx& chip : *list)
            EXPECT_TRUE(balls.GetStateDesc(chip.type, FOS_DEFAULT).defined) << chip.type;
    for (const ChipDescEx* special : {&chips->_puzzle_ball, &chips->_multi_ball, &chips->_bomb_ball})
        EXPECT_TRUE(balls.GetStateDesc(special->type, FOS_DEFAULT).defined) << special->type;
    for (const auto& [file, root, item] :
         {std::tuple{"field_tiles.xml", "Tiles", "Tile"}, std::tuple{"field_locks.xml", "Locks", "Lock"},
          std::tuple{"field_freezes.xml", "Freezes", "Freeze"}})
        EXPECT_TRUE(CFieldObjectsDepot(XmlElement(Shipped(file), root), item)
                        .GetStateDesc(1, FOS_DEFAULT)
                        .defined)
            << file;

    EXPECT_GT(common->GetLevelCount(GAME_MODE_TOURNEY), 0);
    user._trn_level = 1;
    user._ext_level = 1;
    user._blitz[BLITZ_DIFFICULTY_EASY].level = 1;
    for (int mode = GAME_MODE_ADVENTURE; mode <= GAME_MODE_EXTRAS; ++mode) {
        SCOPED_TRACE(mode);
        user.SetMode(mode, 0);
        std::vector<ChipDesc> chosen;
        EXPECT_EQ(chips->ChooseLevelChips(chosen, 4, mode == GAME_MODE_TOURNEY ? 0 : 1), 4);
    }
    EXPECT_TRUE(reports.Reports().empty()) << reports.Reports().front().text;
}

TEST(ShippedFlights, EveryBonusFlightHasAMovementAndATrailThatSteps)
{
    const std::string bonuses = Shipped("bonuses.xml");
    for (const char* path : {"Bonuses/Common/BonusChipFlight", "Bonuses/Common/BonusUnselectFlight"}) {
        SCOPED_TRACE(path);
        ChipFlightDesc flight;
        flight.Load(XmlElement(bonuses, path));
        EXPECT_GT(flight.movement.GetFloat("duration", 0), 0.0f);
        EXPECT_GT(flight.tail.step_length, 0.0f);
        EXPECT_GT(flight.tail.duration, 0.0f);
    }
}

} // namespace
