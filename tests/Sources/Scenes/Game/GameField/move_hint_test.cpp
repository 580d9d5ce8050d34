/*
 * Tests CAvailMoveHint, which picks a possible move from a set of candidates and shows it after a
 * delay. The MoveHint fixture loads delays of 2 s for adventure and 3 s for blitz before each test
 * and puts back 5 s after it, on a 3 x 3 field. The tests feed candidates from the field's
 * CollectMovesNear, or build them as MoveRecord lists. They then call Update or Show and read
 * GetHintedPair and GetRect.
 */
#include "Scenes/Game/GameField/avail_move_hint.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game/chips_field_fixture.h"
#include "xml_text.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class MoveHint : public ChipsFieldTest {
protected:
    void SetUp() override
    {
        ChipsFieldTest::SetUp();
        // ReadSettings is called on the class, so the delays would carry over into later tests if
        // TearDown did not put the 5 s back.
        CAvailMoveHint::ReadSettings(XmlElement(
            "<Common><AvailMoveHint adventure_delay='2' blitz_delay='3'/></Common>", "Common"));
        Load({"1 1 2", "3 4 1", "4 3 4"}); // two moves
    }
    void TearDown() override
    {
        CAvailMoveHint::ReadSettings(XmlElement(
            "<Common><AvailMoveHint adventure_delay='5' blitz_delay='5'/></Common>", "Common"));
        ChipsFieldTest::TearDown();
    }

    // Wraps the records in a shared MoveCandidates, the form SetCandidates takes.
    static SharedMoveCandidates Moves(std::initializer_list<MoveRecord> moves)
    {
        return std::make_shared<MoveCandidates>(moves);
    }

    // The time until the first hint shows, in steps of 1/8 s (exact in binary), or -1 within 20 s.
    static float FirstHintAfter(CAvailMoveHint& hint)
    {
        // 160 steps of 0.125 s cover 20 s, and the step count over 8 gives the time: a hint first
        // seen at step 16 shows after 2.0 s.
        for (int step = 1; step <= 160; ++step) {
            hint.Update(0.125f);
            if (hint.GetHintedPair().first != -1)
                return static_cast<float>(step) / 8.0f;
        }
        return -1.0f;
    }
};

// In adventure mode a short first hint comes after 0.5 s instead of 2 s; in extras mode no hint
// comes within 20 s, which gives -1.
TEST_F(MoveHint, ShowsAfterTheDelayOfTheModeAndNeverInExtras)
{
    const struct Case {
        int mode;
        bool short_first;
        float after;
    } cases[] = {
        {GAME_MODE_ADVENTURE, false, 2.0f},
        {GAME_MODE_BLITZ, false, 3.0f},
        {GAME_MODE_ADVENTURE, true, 0.5f},
        {GAME_MODE_EXTRAS, false, -1.0f},
    };
    for (const Case& c : cases) {
        // The user's mode is set before the hint is made and its timer reset.
        user_holder.Get()->SetMode(c.mode, 0);
        CAvailMoveHint hint;
        hint.SetShort(c.short_first);
        hint.ResetTimer();
        hint.SetCandidates(Field().CollectMovesNear(0));
        EXPECT_NEAR(FirstHintAfter(hint), c.after, 0.01f) << "mode " << c.mode;
    }
}

// Over 40 seeds, the lower cells hinted must be exactly the allowed set. In the first case the
// record starting with 5 is never chosen; in the second case, with no near record, both records
// are chosen.
TEST_F(MoveHint, PicksAmongTheNearMovesAndNeverTwiceFromOneSet)
{
    const struct Case {
        const char* name;
        std::initializer_list<MoveRecord> moves;
        std::set<int> allowed; // lower cells
    } cases[] = {
        {"near ones preferred", {{1, 0, 1}, {1, 3, 4}, {2, 6, 7}, {5, 1, 2}}, {0, 3, 6}},
        {"all far: any", {{4, 0, 1}, {5, 6, 7}}, {0, 6}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            ovra::core::seed_random(seed);
            CAvailMoveHint hint;
            hint.SetCandidates(Moves(c.moves));
            hint.Show();
            seen.insert(hint.GetHintedPair().first);
        }
        EXPECT_EQ(seen, c.allowed) << c.name;
    }

    // A hint that has shown nothing gives an empty rect.
    CAvailMoveHint hint;
    EXPECT_EQ(hint.GetRect(), (std::pair<ovra::core::point, ovra::core::point>{}));
    hint.SetCandidates(Moves({{1, 0, 1}, {1, 3, 4}, {1, 6, 7}}));
    std::set<int> shown;
    // Three Show calls on one set of three candidates must hint three different pairs, so no pair
    // repeats within a set.
    for (int i = 0; i < 3; ++i) {
        hint.Show();
        shown.insert(hint.GetHintedPair().first);
    }
    EXPECT_EQ(shown, (std::set<int>{0, 3, 6}));
}

TEST_F(MoveHint, RectRunsFromTheTopOfTheLowerCellToTheBottomOfTheHigher)
{
    CAvailMoveHint hint;
    hint.SetCandidates(Moves({{1, 2, 5}}));
    hint.Show();
    const auto rect = hint.GetRect();
    const CLevelDepot& level = *level_depot_holder.Get();
    // The rect's first point is the first point of cell 2's axis, and its second point is the
    // second point of cell 5's axis.
    EXPECT_EQ(rect.first, level.GetCellAxis(2).first);
    EXPECT_EQ(rect.second, level.GetCellAxis(5).second);
    EXPECT_FALSE(hint.IsShowing()); // no effect named: nothing to see
}

} // namespace
