/*
 * Checks CChipsDepot, which reads the balls, bonus balls and special balls of a Balls element and
 * keeps each chip's per-player state: credits, availability, urgency and use counts. UnlockChip,
 * ResetState and the chip-state snapshot change that state. ChooseLevelChips picks a level's chips
 * from the candidates of the player's current mode, and the archive functions save and restore the
 * state by chip type. The fixture creates a player first, because unlocking, choosing and the
 * bonus counters read it, and ReportRecorder catches the warnings and errors the depot reports.
 */
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_chips_archive.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/game_objects_fixture.h"
#include "report_recorder.h"
#include "xml_text.h"

#include "core/accessors.h"
#include "core/random.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

class ChipsDepotTest : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        _user = &MakeUser();
    }

    CChipsDepot& Make(const std::string& inside)
    {
        return *chips_depot_holder.Create(XmlElement("<Balls>" + inside + "</Balls>", "Balls"));
    }

    // The chosen types, in the order of the choice.
    static std::vector<int> Types(const std::vector<ChipDesc>& chips)
    {
        std::vector<int> types;
        for (const ChipDesc& chip : chips)
            types.push_back(chip.type);
        return types;
    }
    std::vector<int> Choose(CChipsDepot& depot, int allowed, int bonus)
    {
        // The list starts with one stale entry, so the check that the returned count equals the
        // list's size shows the entry does not remain.
        std::vector<ChipDesc> chosen{ChipDesc{}}; // the choice starts from an empty list
        const int count = depot.ChooseLevelChips(chosen, allowed, bonus);
        EXPECT_EQ(count, static_cast<int>(chosen.size()));
        return Types(chosen);
    }

    // Builds a Ball of the given type with one ResCredit; available decides whether it is open
    // from the start.
    static std::string Ball(int type, int credit_type, int amount, bool available = true)
    {
        return "<Ball type='" + std::to_string(type) + "' available='" +
               (available ? "1" : "0") + "'><ResCredit type='" + std::to_string(credit_type) +
               "' amount='" + std::to_string(amount) + "'/></Ball>";
    }

    CUser* _user = nullptr;
    ReportRecorder _reports;
};

TEST_F(ChipsDepotTest, ReadsTheKindsOfChipsWithTheirCreditsAndAvailability)
{
    CChipsDepot& depot = Make(Ball(1, 1, 5) + "<Ball type='2' score='7'><ResCredit type='2'/></Ball>"
                              "<BonusBall type='20' available='1'><ResCredit type='10' amount='1'/>"
                              "<ResRange min_amount='2' max_amount='30'/></BonusBall>"
                              "<PuzzleBall type='30'/><MultiBall type='1'/><BombBall type='32'/>");
    const ChipDescEx* one = depot.GetChip(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->kind, CHIP_BALL); // the first with the type: the ball, not the multi ball
    EXPECT_TRUE(one->adv_is_avail);
    // bt_avail_at_level is 1 for a ball available in the file and ~0u for one that is not.
    EXPECT_EQ(one->bt_avail_at_level, 1u);
    const ChipDescEx* two = depot.GetChip(2);
    ASSERT_NE(two, nullptr);
    EXPECT_FALSE(two->adv_is_avail);
    EXPECT_EQ(two->bt_avail_at_level, ~0u);
    EXPECT_EQ(two->score, 7);
    EXPECT_EQ(depot.GetCredit(2), (ResourceAmount{0, 0})); // a credit without an amount is none
    EXPECT_EQ(depot.GetCredit(20), (ResourceAmount{10, 1}));
    EXPECT_EQ(depot.GetChip(20)->kind, CHIP_BONUS_BALL);
    EXPECT_EQ(depot.GetChip(32)->kind, CHIP_BOMB_BALL);
    EXPECT_EQ(depot._multi_ball.kind, CHIP_MULTI_BALL);
    EXPECT_EQ(depot.GetChip(99), nullptr);
    EXPECT_EQ(depot.GetCredit(30), (ResourceAmount{0, 0})); // specials carry no credit
    // SetCreditAmount returns false for an unknown type and otherwise replaces the amount.
    EXPECT_FALSE(depot.SetCreditAmount(99, 3));
    EXPECT_TRUE(depot.SetCreditAmount(1, 8));
    EXPECT_EQ(depot.GetCredit(1), (ResourceAmount{1, 8}));

    // The bonus ball's range becomes the limits of the counter it fills.
    int min = 0;
    int max = 0;
    _user->GetCounterLimits(10, min, max);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(max, 30);
    // The same maximum also becomes the upper bound of the GV_BNS_HAMMER value.
    EXPECT_EQ(ovra::engine::values->FindValue("GV_BNS_HAMMER")->_upper, ovra::core::variant(30));
}

TEST_F(ChipsDepotTest, ABonusBallCreditingNoCounterIsReportedAndLimitsNothing)
{
    // Credit type 40 matches no player counter, so the range is only reported.
    Make("<BonusBall type='20'><ResCredit type='40' amount='1'/>"
         "<ResRange max_amount='30'/></BonusBall>");
    EXPECT_TRUE(_reports.Has(ovra::core::report_warning, "credits no player counter"));
}

TEST_F(ChipsDepotTest, UnlockingOpensTheEarliestLevelAndEvensBonusUse)
{
    CChipsDepot& depot = Make(Ball(1, 1, 5, false) +
                              "<BonusBall type='20'/><BonusBall type='21'/><BonusBall type='22'/>"
                              "<BonusBall type='23'/>");
    // Unlocking sets the availability level to one past the completed levels, but only when that
    // is earlier: after 8, three completed levels move it to 4, and then ten leave it at 4. Each
    // unlock also marks the chip urgent.
    const struct {
        unsigned completed;
        unsigned avail_at;
    } unlocks[] = {{7, 8}, {3, 4}, {10, 4}};
    for (const auto& u : unlocks) {
        _user->_adv_n_completed_levels = u.completed;
        depot.UnlockChip(1);
        EXPECT_EQ(depot.GetChip(1)->bt_avail_at_level, u.avail_at) << u.completed;
        EXPECT_TRUE(depot.GetChip(1)->adv_is_avail);
        EXPECT_TRUE(depot.GetChip(1)->adv_urgency);
    }
    // The other bonus balls are used 4, 0 and 6 times, and unlocking bonus ball 23 sets both of
    // its use counts to 5.
    depot._bonus_balls[0].adv_use_count = 4;
    depot._bonus_balls[2].adv_use_count = 6;
    depot.UnlockChip(23);
    EXPECT_EQ(depot.GetChip(23)->adv_use_count, 5);
    EXPECT_EQ(depot.GetChip(23)->bt_use_count, 5);
    depot.UnlockChip(99); // nothing has it: nothing happens
}

TEST_F(ChipsDepotTest, ChipStatesGoBackToTheFileAndComeBackFromASnapshot)
{
    CChipsDepot& depot = Make(Ball(1, 1, 5) + Ball(2, 1, 6, false) + "<BonusBall type='20'/>");
    depot.UnlockChip(2);
    depot.SetCreditAmount(1, 50);
    depot._last_used_bonus = 20;
    // The list starts with an unrelated entry. GetChipStates replaces it with one entry per
    // available chip, so ball 1 and the unlocked ball 2 are saved and the unavailable bonus ball
    // 20 is left out.
    std::vector<ChipStateData> states{{77, 1, true, true, 1}};
    depot.GetChipStates(states);
    ASSERT_EQ(states.size(), 2u); // the available ones only
    EXPECT_EQ(states[0].type, 1u);
    EXPECT_EQ(states[0].adv_amount, 50);
    EXPECT_TRUE(states[1].adv_urgency);

    // ResetState restores the credits and availability from the file and sets the last used bonus
    // to ~0u, but bt_avail_at_level keeps the value the unlock gave it.
    depot.ResetState();
    EXPECT_EQ(depot.GetCredit(1).amount, 5);
    EXPECT_FALSE(depot.GetChip(2)->adv_is_avail);
    EXPECT_EQ(depot.GetChip(2)->bt_avail_at_level, 1u); // not part of the adventure state
    EXPECT_EQ(depot._last_used_bonus, ~0u);

    states.push_back({99, 3, true, false, 2}); // a type the depot does not know is skipped
    // SetChipStates restores each chip by its type, bringing back the credit of 50 and ball 2's
    // availability and urgency.
    depot.SetChipStates(states);
    EXPECT_EQ(depot.GetCredit(1).amount, 50);
    EXPECT_TRUE(depot.GetChip(2)->adv_is_avail);
    EXPECT_TRUE(depot.GetChip(2)->adv_urgency);
}

TEST_F(ChipsDepotTest, TheCandidatesOfEachMode)
{
    // Ball 2 opens at level 18 and ball 3 at level 19, while ball 4 stays locked. Bonus 20 is
    // available and credits counter 10; bonus 21 is not available and credits 11, the tourney's
    // resource.
    CChipsDepot& depot = Make(Ball(1, 1, 5) + Ball(2, 1, 4, false) + Ball(3, 2, 3, false) +
                              Ball(4, 2, 2, false) +
                              "<BonusBall type='20' available='1'><ResCredit type='10' amount='1'/>"
                              "</BonusBall><BonusBall type='21'><ResCredit type='11' amount='1'/>"
                              "</BonusBall>");
    _user->_adv_n_completed_levels = 17;
    depot.UnlockChip(2); // open from level 18
    _user->_adv_n_completed_levels = 18;
    depot.UnlockChip(3); // from level 19
    _user->_trn_resource_type = 11;
    _user->_trn_level = 18;
    _user->_blitz[BLITZ_DIFFICULTY_EASY].level = 19;
    _user->_ext_level = 3; // counts as 18
    // Adventure takes the chips available in the adventure. The tourney at level 18 takes the
    // balls open by then and the bonus ball of its resource type, even though that one is not
    // available. Blitz at level 19 adds ball 3, and extras level 3 counts as 18. With no mode
    // every ball is a candidate and no bonus ball is. Allowing 10 chips lets every candidate in,
    // and sorting makes the order irrelevant.
    const struct {
        int mode;
        std::vector<int> types;
    } cases[] = {
        {GAME_MODE_ADVENTURE, {1, 2, 3, 20}},
        {GAME_MODE_TOURNEY, {1, 2, 21}},
        {GAME_MODE_BLITZ, {1, 2, 3, 20}},
        {GAME_MODE_EXTRAS, {1, 2, 20}},
        {GAME_MODE_NONE, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        _user->SetMode(c.mode, BLITZ_DIFFICULTY_EASY);
        std::vector<int> types = Choose(depot, 10, 1);
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, c.types);
    }
}

TEST_F(ChipsDepotTest, GroupsTakeTurnsThenTheBonusBallComesLast)
{
    // Balls are grouped by credit type: 1 and 2 under credit 1, 3 and 4 under 2, 5 and 6 under 3.
    // Balls 3 and 4 tie at 7, and the earlier one comes first.
    CChipsDepot& depot = Make(Ball(1, 1, 5) + Ball(2, 1, 9) + Ball(3, 2, 7) + Ball(4, 2, 7) +
                              Ball(5, 3, 1) + Ball(6, 3, 2) +
                              "<BonusBall type='20' available='1'><ResCredit type='11' amount='1'/>"
                              "</BonusBall>");
    _user->_trn_level = 1;
    _user->SetMode(GAME_MODE_TOURNEY, 0);
    // No bonus ball is the tourney's resource: two turns over the three groups, the richest
    // ball of each group first.
    EXPECT_EQ(Choose(depot, 6, 1), (std::vector<int>{2, 3, 6, 1, 4, 5}));
    _user->_trn_resource_type = 11;
    // With resource 11, the bonus ball that credits it takes the last place after three balls.
    // Ball 2 was picked by both calls, so its use count is 2, and bonus 20 becomes the last used.
    EXPECT_EQ(Choose(depot, 4, 1), (std::vector<int>{2, 3, 6, 20}));
    EXPECT_EQ(depot.GetChip(2)->bt_use_count, 2);
    EXPECT_EQ(depot._last_used_bonus, 20u);
}

TEST_F(ChipsDepotTest, AdventureFillsWithTheNewBallsFirstAndTheUncreditedLast)
{
    // A fixed seed makes the random parts of the adventure choice repeat, so the order can be
    // compared exactly.
    ovra::core::seed_random(1234);
    CChipsDepot& depot = Make(Ball(2, 1, 9) + "<Ball type='3' available='1'/>" +
                              Ball(4, 2, 3, false) + Ball(5, 2, 1, false) +
                              "<BonusBall type='20' available='1'/>"
                              "<BonusBall type='21' available='1'/>");
    depot.UnlockChip(4);
    depot._last_used_bonus = 20;
    _user->SetMode(GAME_MODE_ADVENTURE, 0);
    // Ball 4, just unlocked and urgent, comes first and then ball 2 with its credit; ball 3 has no
    // credit and ball 5 is locked, so neither is reached. Bonus 21 is chosen because 20 was the
    // last one used.
    EXPECT_EQ(Choose(depot, 3, 1), (std::vector<int>{4, 2, 21}));
    // Choosing clears the urgency and counts one use of the bonus ball.
    EXPECT_FALSE(depot.GetChip(4)->adv_urgency);
    EXPECT_EQ(depot.GetChip(21)->adv_use_count, 1);
    EXPECT_EQ(depot._last_used_bonus, 21u);
}

TEST_F(ChipsDepotTest, WrongAllowancesAndNoBallsAreReportedAndChooseNothingOrOneBonus)
{
    CChipsDepot& depot = Make(Ball(1, 1, 5) + "<BonusBall type='20' available='1'/>"
                                              "<BonusBall type='21' available='1'/>");
    _user->SetMode(GAME_MODE_ADVENTURE, 0);
    // Asking for 4 bonus types among 3 chip types is reported, and the choice still fills one
    // bonus ball and the only ball.
    EXPECT_EQ(Choose(depot, 3, 4).size(), 2u); // one bonus ball, one ball
    EXPECT_TRUE(_reports.Has(ovra::core::report_error, "allow_bonus_types <= allow_chip_types"));
    EXPECT_EQ(Choose(depot, 0, 0), std::vector<int>{});
    EXPECT_TRUE(_reports.Has(ovra::core::report_error, "allow_chip_types > 0"));

    // With no available ball nothing is chosen, not even the available bonus ball; a depot with no
    // chips gives nothing as well.
    CChipsDepot& none = Make(Ball(1, 1, 5, false) + "<BonusBall type='20' available='1'/>");
    EXPECT_EQ(Choose(none, 4, 1), std::vector<int>{});
    EXPECT_TRUE(_reports.Has(ovra::core::report_warning, "no ball is available"));
    CChipsDepot& empty = Make("");
    EXPECT_EQ(Choose(empty, 4, 1), std::vector<int>{});
}

// The player's chips state through both kinds of archive.
template <class Out, class In>
struct ArchiveKind {
    using out = Out;
    using in = In;
};

// Each test of this suite runs once with boost's binary archives and once with its XML archives.
template <class Kind>
class ChipsArchive : public ChipsDepotTest {};

using ArchiveKinds =
    ::testing::Types<ArchiveKind<boost::archive::binary_oarchive, boost::archive::binary_iarchive>,
                     ArchiveKind<boost::archive::xml_oarchive, boost::archive::xml_iarchive>>;
TYPED_TEST_SUITE(ChipsArchive, ArchiveKinds);

TYPED_TEST(ChipsArchive, StateComesBackByTypeEvenWhenTheBallsChanged)
{
    const std::string bonus = "<BonusBall type='20' available='1'/>";
    CChipsDepot& saved = this->Make(this->Ball(1, 1, 5) + this->Ball(2, 1, 6, false) +
                                    this->Ball(3, 2, 1) + this->Ball(4, 2, 2, false) + bonus);
    // Unlocking after 4 completed levels opens balls 2 and 4 at level 5.
    this->_user->_adv_n_completed_levels = 4;
    saved.UnlockChip(2);
    saved.UnlockChip(4);
    saved.SetCreditAmount(4, 40);
    saved._balls[0].bt_use_count = 3;
    saved._bonus_balls[0].adv_use_count = 6;
    saved._last_used_bonus = 20;
    std::stringstream bytes;
    {
        typename TypeParam::out archive(bytes, boost::archive::no_header);
        // Both sides use no_header. make_nvp names the element for the XML archive, and
        // std::as_const hands the output archive a const depot.
        archive << boost::serialization::make_nvp("ChipsData", std::as_const(saved));
    }
    const std::string image = bytes.str();

    // The same balls: every state comes back.
    {
        std::stringstream in(image);
        CChipsDepot& loaded = this->Make(this->Ball(1, 1, 5) + this->Ball(2, 1, 6, false) +
                                         this->Ball(3, 2, 1) + this->Ball(4, 2, 2, false) + bonus);
        typename TypeParam::in archive(in, boost::archive::no_header);
        archive >> boost::serialization::make_nvp("ChipsData", loaded);
        EXPECT_EQ(loaded.GetChip(1)->bt_use_count, 3);
        EXPECT_TRUE(loaded.GetChip(2)->adv_urgency);
        EXPECT_EQ(loaded.GetChip(2)->bt_avail_at_level, 5u);
        EXPECT_EQ(loaded.GetCredit(4).amount, 40);
        EXPECT_EQ(loaded.GetChip(20)->adv_use_count, 6);
        EXPECT_EQ(loaded._last_used_bonus, 20u);
        EXPECT_FALSE(this->_reports.Mentions("Chips data"));
    }
    // Balls 1 and 3 gone, 9 new, the order changed: the types that remain get their state.
    {
        std::stringstream in(image);
        CChipsDepot& loaded = this->Make(this->Ball(4, 2, 2, false) + this->Ball(9, 1, 1, false) +
                                         this->Ball(2, 1, 6, false) + bonus);
        typename TypeParam::in archive(in, boost::archive::no_header);
        archive >> boost::serialization::make_nvp("ChipsData", loaded);
        EXPECT_EQ(loaded.GetCredit(4).amount, 40);
        EXPECT_TRUE(loaded.GetChip(2)->adv_is_avail);
        EXPECT_FALSE(loaded.GetChip(9)->adv_is_avail);
        EXPECT_EQ(loaded.GetChip(9)->bt_avail_at_level, ~0u);
        // The new element lists 3 balls where 4 were saved; the mismatch is only a warning, and
        // ball 9, which is new, keeps the state from its element.
        EXPECT_TRUE(this->_reports.Has(ovra::core::report_warning, "4 saved chip_items for 3"));
    }
}

// Only a count of nearly 2^32 is written, with no items after it. Loading must throw an
// archive_exception and leave the credit of 5 from the element in place.
TEST_F(ChipsDepotTest, ADamagedCountEndsTheLoadWithoutReservingForIt)
{
    std::stringstream bytes;
    {
        boost::archive::binary_oarchive archive(bytes, boost::archive::no_header);
        const std::uint32_t count = 0xFFFFFFF0u;
        archive << count;
    }
    CChipsDepot& depot = Make(Ball(1, 1, 5));
    boost::archive::binary_iarchive archive(bytes, boost::archive::no_header);
    EXPECT_THROW(archive >> depot, boost::archive::archive_exception);
    EXPECT_EQ(depot.GetCredit(1).amount, 5);
}

} // namespace
