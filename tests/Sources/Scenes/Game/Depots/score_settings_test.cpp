/*
 * Checks the score settings read from the Score element under a mode's node: the match multiplier
 * and bomb ball count for a line size, and the combo multiplier for a combo count. A lookup takes
 * the exact entry if there is one. A key above the largest entry takes that largest entry. Any
 * other key gets the defaults 1, 0 and 1.
 */
#include "Scenes/Game/Depots/score_settings.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

CScoreSettings ReadScoreSettings(const std::string& score)
{
    return CScoreSettings(XmlElement("<Adventure>" + score + "</Adventure>", "Adventure"));
}

const char* const match_lines = "<Score><Match>"
                                "<Line size='3' multiplier='1' bomb_ball_count='0'/>"
                                "<Line size='4' multiplier='2' bomb_ball_count='0'/>"
                                "<Line size='5' multiplier='3' bomb_ball_count='1'/>"
                                "<Line size='7' multiplier='5' bomb_ball_count='2'/>"
                                "</Match><Combo>"
                                "<Line count='2' multiplier='2'/><Line count='3' multiplier='3'/>"
                                "</Combo></Score>";

TEST(ScoreSettings, ExactEntriesLargestAboveAndTheDefaultBetween)
{
    const CScoreSettings score = ReadScoreSettings(match_lines);
    const struct {
        int k;
        int multiplier;
        int bombs;
        int combo;
    } cases[] = {
        {2, 1, 0, 2},  // below every match entry: the defaults
        {3, 1, 0, 3},
        {4, 2, 0, 3},  // combo 4 lies above the largest count
        {5, 3, 1, 3},
        {6, 1, 0, 3},  // between 5 and 7: the default, not a neighbour
        {7, 5, 2, 3},
        {9, 5, 2, 3},  // above the largest size
        {10, 5, 2, 3},
        {1, 1, 0, 1},
        {8, 5, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(score.GetMatchMultiplier(c.k), c.multiplier);
        EXPECT_EQ(score.GetBombBallCount(c.k), c.bombs);
        EXPECT_EQ(score.GetComboMultiplier(c.k), c.combo);
    }
}

TEST(ScoreSettings, EmptyTablesAnswerTheDefaultsAndALaterLineWins)
{
    const CScoreSettings empty = ReadScoreSettings("<Score/>");
    for (int k : {0, 3, 100}) {
        EXPECT_EQ(empty.GetMatchMultiplier(k), 1);
        EXPECT_EQ(empty.GetBombBallCount(k), 0);
        EXPECT_EQ(empty.GetComboMultiplier(k), 1);
    }
    const CScoreSettings twice =
        ReadScoreSettings("<Score><Match><Line size='5' multiplier='3' "
                          "bomb_ball_count='1'/><Line size='5' multiplier='7'/>"
                          "</Match></Score>");
    // The second line for size 5 replaces the first as a whole: its missing bomb_ball_count reads
    // 0, not the earlier 1.
    EXPECT_EQ(twice.GetMatchMultiplier(5), 7);
    EXPECT_EQ(twice.GetBombBallCount(5), 0);
}

TEST(ScoreSettings, ReadsOnlyTheScoreOfItsOwnModeNode)
{
    const ovra::CXmlNode settings = XmlElement(
        "<GameSettings><Adventure/><Blitz><Score><Match><Line size='3' multiplier='9'/>"
        "</Match></Score></Blitz></GameSettings>",
        "GameSettings");
    // Adventure has no Score, so it gets the default 1. Blitz's own table gives 9.
    EXPECT_EQ(CScoreSettings(settings.SelectNode("Adventure")).GetMatchMultiplier(3), 1);
    EXPECT_EQ(CScoreSettings(settings.SelectNode("Blitz")).GetMatchMultiplier(3), 9);
}

} // namespace
