/*
 * Checks the game's shipped data files against one another. Each chip, field object, mode level
 * and tourney button the settings name must have its look or file. Tourney medals must fit each
 * level's clock, and the blitz slow-down and bonus flights must have working values. The field's
 * sprites, sounds and effects must exist among the resources. All files are read as text from the
 * staged data folder through Staged and Shipped.
 */
#include "Scenes/Game/Depots/chip_flight_desc.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "Scenes/Game/play_timer.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "staged_data.h"
#include "xml_text.h"

#include <gtest/gtest.h>

#include "xml/xml_node_list.h"

#include <particles/effect_file.h>

#include <filesystem>
#include <set>

namespace {

std::string Staged(const std::string& path) { return StagedDataText(path); }

// The game's settings.
std::string Shipped(const std::string& name) { return Staged("Settings/Scenes/Game/" + name); }

// Adds nothing to GameObjectsFixture; its tests need the fixture's depot holders and user.
class ShippedSettings : public GameObjectsFixture {};

TEST_F(ShippedSettings, EveryChipHasItsLookAndEveryModeGetsAFullLevel)
{
    // Collects every report raised while the shipped files load, and any report fails the test at
    // its end.
    ReportRecorder reports;
    const std::string settings = Shipped("game_settings.xml");
    const CGameCommonDepot* common =
        CreateCommonDepot(XmlElement(settings, "GameSettings/Common"));
    CreateAdventureDepot(XmlElement(settings, "GameSettings/Adventure"));
    CUser& user = MakeUser();
    CChipsDepot* chips = chips_depot_holder.Create(XmlElement(Shipped("game_balls.xml"), "Balls"));
    // The field balls' looks, found by chip type and object state.
    const CFieldObjectsDepot balls(XmlElement(Shipped("field_balls.xml"), "Balls"), "Ball");
    for (const auto* list : {&chips->_balls, &chips->_bonus_balls})
        for (const ChipDescEx& chip : *list)
            EXPECT_TRUE(balls.GetStateDesc(chip.type, FOS_DEFAULT).defined) << chip.type;
    // A struck bonus ball flies to its button in its own look.
    for (const ChipDescEx& chip : chips->_bonus_balls)
        EXPECT_TRUE(balls.GetStateDesc(chip.type, FOS_FLIGHT).defined) << chip.type;
    // The puzzle, multi and bomb balls are single chips, each needing a default look too.
    for (const ChipDescEx* special : {&chips->_puzzle_ball, &chips->_multi_ball, &chips->_bomb_ball})
        EXPECT_TRUE(balls.GetStateDesc(special->type, FOS_DEFAULT).defined) << special->type;
    // Type 1 in each of the three object files must have a default state.
    for (const auto& [file, root, item] :
         {std::tuple{"field_tiles.xml", "Tiles", "Tile"}, std::tuple{"field_locks.xml", "Locks", "Lock"},
          std::tuple{"field_freezes.xml", "Freezes", "Freeze"}})
        EXPECT_TRUE(CFieldObjectsDepot(XmlElement(Shipped(file), root), item)
                        .GetStateDesc(1, FOS_DEFAULT)
                        .defined)
            << file;

    // Checked first, so that the tourney round of the loop below has a level.
    EXPECT_GT(common->GetLevelCount(GAME_MODE_TOURNEY), 0);
    // The modes whose level is kept on the user start at level 1.
    user._trn_level = 1;
    user._ext_level = 1;
    user._blitz[BLITZ_DIFFICULTY_EASY].level = 1;
    // Modes are walked by value from GAME_MODE_ADVENTURE to GAME_MODE_EXTRAS, and each must yield
    // the four chip types asked for.
    for (int mode = GAME_MODE_ADVENTURE; mode <= GAME_MODE_EXTRAS; ++mode) {
        SCOPED_TRACE(mode);
        user.SetMode(mode, 0);
        std::vector<ChipDesc> chosen;
        EXPECT_EQ(chips->ChooseLevelChips(chosen, 4, mode == GAME_MODE_TOURNEY ? 0 : 1), 4);
    }
    // The streamed text is only built when the expectation fails, so it never reads the first of
    // an empty list.
    EXPECT_TRUE(reports.Reports().empty()) << reports.Reports().front().text;
}

// Every level a mode can start names a level file that ships: the levels of each mode's slice,
// and the tourney levels behind the tourney dialog's buttons, which the tourney settings list
// one for one.
TEST_F(ShippedSettings, EveryLevelAModeStartsIsShipped)
{
    const std::string settings = Shipped("game_settings.xml");
    const CGameCommonDepot* common =
        CreateCommonDepot(XmlElement(settings, "GameSettings/Common"));
    const CGameTourneyDepot tourney(XmlElement(settings, "GameSettings/Tourney"));
    // An empty file name counts as not shipped, so the folder itself is never taken for a file.
    const auto shipped = [](const std::string& file) {
        return !file.empty() && std::filesystem::is_regular_file(StagedDataFolder() / file);
    };
    for (int mode = GAME_MODE_ADVENTURE; mode <= GAME_MODE_EXTRAS; ++mode) {
        // ASSERT stops the test at the first mode with no levels, before its per-level loop.
        ASSERT_GT(common->GetLevelCount(mode), 0) << mode;
        for (int level = 1; level <= common->GetLevelCount(mode); ++level)
            EXPECT_TRUE(shipped(common->GetLevelFileName(level, mode)))
                << "mode " << mode << ", level " << level;
    }

    std::set<std::string> buttons;
    // Keeps only the dialog controls whose id starts with TOURNEY_LEVEL_; rfind from position 0
    // can only match at the start.
    for (const std::string& id :
         StagedDataNames("Settings/Scenes/Menu/menu_tourney_gui.xml", "TourneyDialogs",
                         "TourneyDialog/Control/Page/Control", "id"))
        if (id.rfind("TOURNEY_LEVEL_", 0) == 0)
            buttons.insert(id);
    ASSERT_FALSE(buttons.empty());
    // The menu's buttons and the tourney settings' button_id values must be the same set, checked
    // in both directions.
    EXPECT_EQ(buttons, StagedDataNames("Settings/Scenes/Game/game_settings.xml", "GameSettings",
                                       "Tourney/Levels/Level", "button_id"));
    std::set<int> levels;
    for (const std::string& button : buttons) {
        const int level = tourney.GetLevelId(button);
        EXPECT_GT(level, 0) << button;
        EXPECT_TRUE(shipped(common->GetLevelFileName(level, GAME_MODE_TOURNEY))) << button;
        // insert fails on a level already seen, so two buttons for one level are reported.
        EXPECT_TRUE(levels.insert(level).second) << button << ": level " << level << " twice";
    }
    // Every level of the tourney's slice has its button.
    std::set<int> slice;
    for (int level = 1; level <= common->GetLevelCount(GAME_MODE_TOURNEY); ++level)
        slice.insert(level);
    // With no duplicates and this equality, the buttons and the levels from 1 to the count match
    // one for one.
    EXPECT_EQ(levels, slice);
}

// Each tourney level's medals can be won: gold takes less time than silver, silver than bronze,
// and bronze no more than the level's clock.
TEST_F(ShippedSettings, EveryTourneyMedalCanBeWon)
{
    const std::string settings = Shipped("game_settings.xml");
    const CGameCommonDepot* common = CreateCommonDepot(XmlElement(settings, "GameSettings/Common"));
    const ovra::CXmlNodeList levels =
        XmlElement(settings, "GameSettings/Tourney/Levels").SelectNodes("Level");
    ASSERT_GT(levels.GetCount(), 0u);
    for (unsigned i = 0; i < levels.GetCount(); ++i) {
        const ovra::CXmlNode level = levels.GetItem(i);
        SCOPED_TRACE(level.GetString("button_id"));
        const float gold = level.GetFloat("gold_time", 0.0f);
        const float silver = level.GetFloat("silver_time", 0.0f);
        const float bronze = level.GetFloat("bronze_time", 0.0f);
        // The clock is play_time in the Settings of the level file the tourney level maps to. A
        // missing value reads 0 and fails the bronze check.
        const float clock =
            XmlElement(Staged(common->GetLevelFileName(level.GetInt("level", 0), GAME_MODE_TOURNEY)),
                       "Level/Settings")
                .GetFloat("play_time", 0.0f);
        EXPECT_LT(0.0f, gold);
        EXPECT_LT(gold, silver);
        EXPECT_LT(silver, bronze);
        EXPECT_LE(bronze, clock);
    }
}

// A resumed blitz run starts its clock slowed down, as the difficulties' settings mean it: the
// first seconds run slower than real time, and the clock is back at full speed by the end.
TEST(ShippedBlitz, TheSlowDownOfAResumedRunSlows)
{
    const CGameBlitzDepot blitz(XmlElement(Shipped("game_settings.xml"), "GameSettings/Blitz"));
    for (int difficulty = BLITZ_DIFFICULTY_EASY; difficulty <= BLITZ_DIFFICULTY_HARD; ++difficulty) {
        SCOPED_TRACE(difficulty);
        const float slow_time = blitz.GetSlowTime(difficulty);
        ASSERT_GT(slow_time, 0.0f);
        CPlayTimer clock;
        clock.Start(600.0f, 300.0f);
        clock.SetSlowdown(slow_time, blitz.GetSlowTimeCoeff(difficulty));
        constexpr float frame = 0.1f;
        // The first 0.1 s frame must advance play time by less than 0.09 s.
        clock.Update(frame);
        EXPECT_LT(clock._play_time, frame * 0.9f) << "the first frame";
        // The first frame already counts in spent, so the loop stops once about slow_time seconds
        // have passed. The frame after that must run at full speed.
        for (float spent = frame; spent < slow_time; spent += frame)
            clock.Update(frame);
        const float before = clock._play_time;
        clock.Update(frame);
        EXPECT_NEAR(clock._play_time - before, frame, 1e-4f) << "after the slow-down";
    }
}

TEST(ShippedFlights, EveryBonusFlightHasAMovementAndATrailThatSteps)
{
    const std::string bonuses = Shipped("bonuses.xml");
    for (const char* path : {"Bonuses/Common/BonusChipFlight", "Bonuses/Common/BonusUnselectFlight"}) {
        SCOPED_TRACE(path);
        ChipFlightDesc flight;
        flight.Load(XmlElement(bonuses, path));
        // Duration is read from the movement element with 0 as the default, so a missing value
        // fails.
        EXPECT_GT(flight.movement.GetFloat("duration", 0), 0.0f);
        EXPECT_GT(flight.tail.step_length, 0.0f);
        EXPECT_GT(flight.tail.duration, 0.0f);
    }
}

// The values of an attribute over a list of elements.
std::set<std::string> Values(const ovra::CXmlNodeList& list, const char* attribute)
{
    // Duplicate values collapse, so each name appears once.
    std::set<std::string> values;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        values.insert(list.GetItem(i).GetString(attribute));
    return values;
}

TEST(ShippedFieldSettings, EverySpriteEffectAndSoundTheFieldNamesIsShipped)
{
    // Reads the field settings into shared state, which GetGameFieldSettings then returns.
    ReadGameFieldSettings(XmlElement(Shipped("game_settings.xml"), "GameSettings/Common"));
    const GameFieldSettings& s = GetGameFieldSettings();

    // Sprite aliases are those of every Sprite under every Texture in graphics.xml.
    const std::set<std::string> sprites = Values(
        XmlElement(Staged("Settings/graphics.xml"), "ResourceScript").SelectNodes("Texture/Sprite"),
        "alias");
    for (const std::string& sprite :
         {s.selected_cell_sprite, s.mouse_over_sprite, s.bonus_over_sprite})
        EXPECT_TRUE(sprites.count(sprite)) << sprite;

    const std::set<std::string> samples = Values(
        XmlElement(Staged("Settings/samples.xml"), "ResourceScript").SelectNodes("Sample"),
        "alias");
    // The list must not be empty, or the loop below would check nothing.
    ASSERT_FALSE(s.fall_sounds.empty());
    for (const std::string& sound : s.fall_sounds)
        EXPECT_TRUE(samples.count(sound)) << sound;

    std::string effect_files;
    // Each effect file named by a Magic Data element must open with no warnings. Its text is kept
    // for the name search below.
    for (const std::string& file :
         Values(XmlElement(Staged("Settings/particles.xml"), "ResourceScript")
                    .SelectNodes("Particles/Magic/Data"),
                "file")) {
        const std::string text = Staged(file);
        const particles::OpenResult opened = particles::open_effect_file(text.data(), text.size());
        EXPECT_TRUE(opened.ok() && opened.warnings.empty()) << file << ": " << opened.message;
        effect_files += text;
    }
    std::vector<std::string> effects{s.match_combo_labels.match.alias,
                                     s.match_combo_labels.combo.alias};
    for (const auto* digits : {&s.score_label.digits, &s.match_combo_labels.digits})
        effects.insert(effects.end(), digits->begin(), digits->end());
    // An effect counts as shipped when an Emitter tag with its exact name appears in the text of
    // any effect file; this is a text search, not a parse.
    for (const std::string& effect : effects)
        EXPECT_NE(effect_files.find("<Emitter name=\"" + effect + "\""), std::string::npos)
            << effect;
    EXPECT_FALSE(s.multichip_explosion.empty());
    EXPECT_FALSE(s.bombchip_explosion.empty());
}

} // namespace
