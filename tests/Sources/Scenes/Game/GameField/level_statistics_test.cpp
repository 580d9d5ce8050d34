/*
 * Tests LevelPlayStatistics, the counters kept for one level: what Reset clears and what it keeps,
 * how AddMatch tracks matches, and which fields a copy carries that the save drops. The save test
 * writes the statistics with boost's xml_oarchive and reads them back from the same stream with
 * skip_xml_iarchive, both without a header.
 */
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/game_scene_levels_archive.h"

#include "User/skip_xml_iarchive.h"

#include <boost/archive/xml_oarchive.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(LevelStatistics, ResetKeepsTheLivesUnlessTheLevelIsNone)
{
    // Level 7 keeps the two lives lost and the one gained; level -1 clears them as well. In both
    // cases every other field set below is cleared.
    const struct Case {
        int level;
        int lives_loss;
        int lives_gain;
    } cases[] = {{7, 2, 1}, {-1, 0, 0}};
    for (const Case& c : cases) {
        LevelPlayStatistics s(3);
        s.AddLivesLoss(2);
        s.n_lives_gain = 1;
        s.n_puzzles = 4;
        s.resources[4] = 100;
        s.bomb_ball_appeared = true;
        s.AddBonusUse({12, 1.5f});
        s.Reset(c.level);
        EXPECT_EQ(s.level_id, c.level);
        EXPECT_EQ(s.n_lives_loss, c.lives_loss) << "level " << c.level;
        EXPECT_EQ(s.n_lives_gain, c.lives_gain) << "level " << c.level;
        EXPECT_EQ(s.n_puzzles, 0u);
        EXPECT_EQ(s.resources[4], 0);
        EXPECT_FALSE(s.bomb_ball_appeared);
        EXPECT_TRUE(s.bonus_uses.empty());
    }
}

TEST(LevelStatistics, MatchesKeepTheLongestAndTheirCount)
{
    LevelPlayStatistics s;
    // For the lengths 3, 5 and 4, the longest stays 5 even though 4 comes last, and every call
    // counts, giving 3 matches.
    for (const unsigned length : {3u, 5u, 4u})
        s.AddMatch(length);
    EXPECT_EQ(s.max_match_length, 5u);
    EXPECT_EQ(s.n_matches, 3u);
}

// The level id and the "seen" flags travel with copies but not through the save.
TEST(LevelStatistics, CopiesCarryWhatTheSaveLeavesOut)
{
    LevelPlayStatistics s(7);
    s.puzzle_ball_appeared = true;
    s.bomb_ball_appeared = true;
    s.n_puzzles = 3;
    s.AddBonusGain({14, 2.0f});
    const LevelPlayStatistics copy = s;
    EXPECT_EQ(copy.level_id, 7);
    EXPECT_TRUE(copy.puzzle_ball_appeared && copy.bomb_ball_appeared);
    ASSERT_EQ(copy.bonus_gains.size(), 1u);
    EXPECT_EQ(copy.bonus_gains[0].bonus_type, 14);

    // Each archive sits in its own scope so the output archive is closed, and its XML complete,
    // before the input archive reads it.
    std::stringstream stream;
    {
        boost::archive::xml_oarchive out(stream, boost::archive::no_header);
        out << boost::serialization::make_nvp("level_statistics", s);
    }
    LevelPlayStatistics restored;
    {
        boost::archive::skip_xml_iarchive in(stream, boost::archive::no_header);
        in >> boost::serialization::make_nvp("level_statistics", restored);
    }
    // level_id comes back as the default -1 and both flags as false, while the puzzle count and
    // the bonus gains survive the round trip.
    EXPECT_EQ(restored.level_id, -1);
    EXPECT_FALSE(restored.puzzle_ball_appeared || restored.bomb_ball_appeared);
    EXPECT_EQ(restored.n_puzzles, 3u);
    ASSERT_EQ(restored.bonus_gains.size(), 1u);
    EXPECT_FLOAT_EQ(restored.bonus_gains[0].time, 2.0f);
}

} // namespace
