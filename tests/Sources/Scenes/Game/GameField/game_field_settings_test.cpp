/*
 * Checks how ReadGameFieldSettings turns a Common element into the class-wide settings that
 * GetGameFieldSettings returns. The fixture's Read parses the text as an element, reads it and
 * hands back those settings, so each test sees whatever its latest read left. The no-moves values
 * persist from one read to the next, while every other value goes back to its default. TearDown
 * therefore reads the built-in no-moves rules back in; otherwise one test's values would carry
 * into the next.
 */
#include "Scenes/Game/GameField/game_field_settings.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

// The settings are class-wide: each test ends with the built-in no-moves rules back in force.
class FieldSettings : public ::testing::Test {
protected:
    // Times are written in seconds, so delay 0.002 becomes no_moves_delay_ms 2. With kill_chips 2
    // and min_moves_count 3, these are the values that an empty read expects to find in force.
    void TearDown() override
    {
        Read("<Common><NoMoves delay='0.002' kill_chips='2'/>"
             "<NoMovesAtStart min_moves_count='3'/></Common>");
    }

    // The returned reference is to the class-wide settings, so each test checks its values before
    // it calls Read again.
    static const GameFieldSettings& Read(const std::string& common)
    {
        ReadGameFieldSettings(XmlElement(common, "Common"));
        return GetGameFieldSettings();
    }
};

TEST_F(FieldSettings, EveryValueIsReadWhereTheDocumentPutsIt)
{
    // Every group is read at once. Disappear sets only sound and skip_ani_frames, and FillTiles
    // names only three of the border positions, so the checks below also cover values left unset.
    const GameFieldSettings& s = Read(R"(<Common pos_combo_match_diff="30">
      <FieldAppear>
        <Appear sound="whoosh" ani_file="a.ani" plane_file="p.ovm" bounding_box_file="b.ovm"
                chips_delay="0.05" chips_time_correction="0.2" alpha_time="0.5"
                skip_ani_frames="3"/>
        <Disappear sound="swish" skip_ani_frames="2"/>
      </FieldAppear>
      <FillTiles><LeftTile type="4" angle="90"/><TopTile type="5"/><RightTile type="6"/></FillTiles>
      <ChipsHideMode hide_time="0.2505" show_time="1"/>
      <LevelStart emitter="start_fx" offset="3, -4" sound="go"/>
      <Selections selected_cell_sprite="sel" mouse_over_sprite="over" bonus_over_sprite="target"/>
      <ScoreEmitterLabel digit_width="12" offset="0 -10">
        <DigitEmitters digit0="s0" digit7="s7"/>
      </ScoreEmitterLabel>
      <MatchAndComboEmitterLabel>
        <DigitEmitters digit1="m1" digit9="m9"/>
        <MatchEmitter alias="match" offset="-20,0" first_digit_offset="10,0" next_digit_offset="14,0"/>
        <ComboEmitter alias="combo" offset="1,2" first_digit_offset="3,4" next_digit_offset="5,6"/>
      </MatchAndComboEmitterLabel>
      <NoMoves delay="1" kill_chips="4"/>
      <NoMovesAtStart min_moves_count="1"/>
      <MultichipExplosion><Cell dx="-1" dy="0"/><Cell dx="1" dy="0" power="2"/></MultichipExplosion>
      <BombchipExplosion><Cell dx="0" dy="-1"/></BombchipExplosion>
      <FallSounds><FallSound alias="fall1"/><FallSound alias="fall2"/><FallSound alias="fall3"/></FallSounds>
    </Common>)");

    EXPECT_EQ(s.appear.sound, "whoosh");
    EXPECT_EQ(s.appear.ani_file, "a.ani");
    EXPECT_EQ(s.appear.plane_file, "p.ovm");
    EXPECT_EQ(s.appear.bounding_box_file, "b.ovm");
    EXPECT_FLOAT_EQ(s.appear.chips_delay, 0.05f);
    EXPECT_FLOAT_EQ(s.appear.chips_time_correction, 0.2f);
    EXPECT_FLOAT_EQ(s.appear.alpha_time, 0.5f);
    EXPECT_EQ(s.appear.skip_ani_frames, 3);
    EXPECT_EQ(s.disappear.sound, "swish");
    EXPECT_EQ(s.disappear.skip_ani_frames, 2);
    // Disappear takes nothing from Appear: an attribute it lacks stays zero rather than copying
    // Appear's 0.5.
    EXPECT_EQ(s.disappear.alpha_time, 0.0f);

    EXPECT_EQ(s.fill_tiles[BORDER_LEFT].type, 4);
    EXPECT_EQ(s.fill_tiles[BORDER_LEFT].angle, 90.0f);
    // A border position with no element in FillTiles keeps type -1.
    EXPECT_EQ(s.fill_tiles[BORDER_LEFT_TOP].type, -1);
    EXPECT_EQ(s.fill_tiles[BORDER_TOP].type, 5);
    EXPECT_EQ(s.fill_tiles[BORDER_RIGHT_TOP].type, -1);
    EXPECT_EQ(s.fill_tiles[BORDER_RIGHT].type, 6);

    // Seconds are stored as whole milliseconds: 0.2505 gives 250.5, kept as 250, and 1 gives 1000.
    EXPECT_EQ(s.hide_time_ms, 250u) << "the fraction of a millisecond is cut off";
    EXPECT_EQ(s.show_time_ms, 1000u);
    EXPECT_EQ(s.level_start_emitter, "start_fx");
    // Both "3, -4" (comma and space) here and "0 -10" (space only) for the score label read as
    // points.
    EXPECT_EQ(s.level_start_offset, ovra::core::point(3, -4));
    EXPECT_EQ(s.level_start_sound, "go");
    EXPECT_EQ(s.selected_cell_sprite, "sel");
    EXPECT_EQ(s.mouse_over_sprite, "over");
    EXPECT_EQ(s.bonus_over_sprite, "target");

    EXPECT_EQ(s.score_label.digit_width, 12.0f);
    EXPECT_EQ(s.score_label.offset, ovra::core::point(0, -10));
    EXPECT_EQ(s.score_label.digits[0], "s0");
    EXPECT_EQ(s.score_label.digits[7], "s7");
    // A digit with no attribute in DigitEmitters keeps an empty alias.
    EXPECT_EQ(s.score_label.digits[1], "");
    EXPECT_EQ(s.pos_combo_match_diff, 30.0f);
    EXPECT_EQ(s.match_combo_labels.digits[1], "m1");
    EXPECT_EQ(s.match_combo_labels.digits[9], "m9");
    EXPECT_EQ(s.match_combo_labels.match.alias, "match");
    EXPECT_EQ(s.match_combo_labels.match.offset, ovra::core::point(-20, 0));
    EXPECT_EQ(s.match_combo_labels.match.first_digit_offset, ovra::core::point(10, 0));
    EXPECT_EQ(s.match_combo_labels.match.next_digit_offset, ovra::core::point(14, 0));
    EXPECT_EQ(s.match_combo_labels.combo.alias, "combo");
    EXPECT_EQ(s.match_combo_labels.combo.next_digit_offset, ovra::core::point(5, 6));

    // The 1 s delay is stored as 1000 ms.
    EXPECT_EQ(s.no_moves_delay_ms, 1000u);
    EXPECT_EQ(s.no_moves_kill_chips, 4);
    EXPECT_EQ(s.min_moves_count, 1);
    ASSERT_EQ(s.multichip_explosion.size(), 2u);
    EXPECT_EQ(s.multichip_explosion[0].dx, -1);
    EXPECT_EQ(s.multichip_explosion[1].power, 2);
    ASSERT_EQ(s.bombchip_explosion.size(), 1u);
    EXPECT_EQ(s.bombchip_explosion[0].dy, -1);
    EXPECT_EQ(s.fall_sounds, (std::vector<std::string>{"fall1", "fall2", "fall3"}));
}

TEST_F(FieldSettings, FallSoundsRepeatTheLastEntryAndNoneWithoutAList)
{
    const GameFieldSettings& s = Read(
        "<Common><FallSounds><FallSound alias='a'/><FallSound alias='b'/><FallSound alias='c'/>"
        "</FallSounds></Common>");
    // Three sounds serve five cascades: cascades 3 and 4 reuse the last entry, "c".
    const char* const expected[] = {"a", "b", "c", "c", "c"};
    for (unsigned cascade = 0; cascade < 5; ++cascade)
        EXPECT_EQ(s.FallSound(cascade), expected[cascade]) << "cascade " << cascade;

    // Without a FallSounds list, any cascade gets an empty alias.
    EXPECT_EQ(Read("<Common/>").FallSound(0), "");
}

TEST_F(FieldSettings, NoMovesRulesKeepTheValuesInForceWhileTheRestFallsBackToDefaults)
{
    // An empty document changes no no-moves value, so these are the rules restored by TearDown.
    const GameFieldSettings& built_in = Read("<Common/>");
    EXPECT_EQ(built_in.no_moves_delay_ms, 2u);
    EXPECT_EQ(built_in.no_moves_kill_chips, 2);
    EXPECT_EQ(built_in.min_moves_count, 3);

    // This sets the no-moves rules and three other values, so the empty read after it shows which
    // of them persist.
    Read("<Common pos_combo_match_diff='8'><NoMoves delay='1.5' kill_chips='5'/>"
         "<NoMovesAtStart min_moves_count='0'/><FallSounds><FallSound alias='a'/></FallSounds>"
         "<MultichipExplosion><Cell dx='1'/></MultichipExplosion></Common>");
    // Only the no-moves values survive the empty read: 1.5 s stays 1500 ms, with 5 and 0. The
    // combo distance falls back to 0, and the sounds and explosion cells fall back to empty.
    const GameFieldSettings& again = Read("<Common/>");
    EXPECT_EQ(again.no_moves_delay_ms, 1500u);
    EXPECT_EQ(again.no_moves_kill_chips, 5);
    EXPECT_EQ(again.min_moves_count, 0);
    EXPECT_EQ(again.pos_combo_match_diff, 0.0f);
    EXPECT_TRUE(again.fall_sounds.empty());
    EXPECT_TRUE(again.multichip_explosion.empty());
}

} // namespace
