/*
 * Checks CEpochsDepot's answers for a user. SetUp makes a user in adventure mode whose counters 1
 * to 4 span 0..1000. It builds a depot of two epochs with four constructions each, plus a
 * game-complete list of one. The slot queries read the user's current epoch, taken from _i_epoch,
 * and Give sets a counter to an exact amount before each query. The tests cover affordability,
 * plan access, prices, bought constructions, the switch to the game-complete list, and the sprite
 * and colour that GetBallInfo gives for each construction's ball.
 */
#include "Scenes/Shop/epochs_depot.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "game/game_objects_fixture.h"
#include "xml_text.h"

#include "User/user.h"
#include "depot_providers.h"

#include <gtest/gtest.h>

namespace {

// Every construction gets the default Puzzle in its plan access. `access` adds resources to the
// plan access and `price` fills the Price element. Ball type "0" is used unless another is given.
std::string PricedConstruction(const std::string& id, const std::string& price,
                               const std::string& access = "", const std::string& ball = "0")
{
    return "<Construction id='" + id + "'><Ball type='" + ball +
           "'/><PlanAccess><Puzzle/>" + access + "</PlanAccess><Price>" + price +
           "</Price></Construction>";
}

const std::string resource_1_10 = "<Resource type='1' amount='10'/>";
const std::string resource_3_5 = "<Resource type='3' amount='5'/>";

class EpochsQueries : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        _user = &MakeUser();
        _user->SetMode(GAME_MODE_ADVENTURE, 0);
        // Opens counters 1 to 4 to 0..1000, which covers every amount Give is asked for below, up
        // to 1000.
        for (int counter = 1; counter <= 4; ++counter)
            _user->SetCounterLimits(counter, 0, 1000);
        // Epoch 0 holds "both" (10 of 1 and 5 of 3, plan access 5 of 3, ball 2), "twice" (10 of 1
        // listed twice, ball 4), "free" (no price, ball 1) and "dear" (900 of 2). Epoch 1 holds b1
        // to b4 with no price.
        _depot = epochs_depot_holder.Create(XmlElement(
            "<Epochs def_puzzle_parts='2,2'><ResourceStrings>"
            "<ResourceString alias='R1' color='1'/><ResourceString alias='R2' color='2'/>"
            "<ResourceString alias='R3' color='3'/></ResourceStrings>"
            "<Epoch>" +
                PricedConstruction("both", resource_1_10 + resource_3_5, resource_3_5, "2") +
                PricedConstruction("twice", resource_1_10 + resource_1_10, "", "4") +
                PricedConstruction("free", "", "", "1") +
                PricedConstruction("dear", "<Resource type='2' amount='900'/>") +
                "</Epoch><Epoch>" + PricedConstruction("b1", "") + PricedConstruction("b2", "") +
                PricedConstruction("b3", "") + PricedConstruction("b4", "") +
                "</Epoch><GameComplete>" + PricedConstruction("end", resource_1_10) +
                "</GameComplete></Epochs>",
            "Epochs"));
    }

    // Adds the difference: a counter at 7 given 10 gets 3 added.
    void Give(int counter, int amount) { _user->AddCounter(counter, amount - _user->GetCounter(counter)); }

    CUser* _user = nullptr;
    CEpochsDepot* _depot = nullptr;
};

TEST_F(EpochsQueries, CanAffordNeedsEveryEntryOfThePrice)
{
    const struct {
        unsigned slot;
        int resource_1;
        int resource_3;
        bool affordable;
    } cases[] = {
        {0, 10, 5, true}, {0, 10, 4, false}, {0, 9, 5, false},
        {1, 10, 0, true}, // two entries of one type each need only their own amount
        {2, 0, 0, true},  // an empty price
        {3, 1000, 1000, false},
    };
    for (const auto& c : cases) {
        Give(1, c.resource_1);
        Give(3, c.resource_3);
        // "dear" fails even with 1000 of counters 1 and 3, because it asks for counter 2, which is
        // never given.
        EXPECT_EQ(_depot->CanAfford(c.slot), c.affordable)
            << "slot " << c.slot << " with " << c.resource_1 << " and " << c.resource_3;
    }
    Give(3, 5);
    // Plan access to "both" needs 5 of counter 3: 5 passes and 4 fails.
    EXPECT_TRUE(_depot->CanAccessPlan(0));
    Give(3, 4);
    EXPECT_FALSE(_depot->CanAccessPlan(0));
    EXPECT_EQ(_depot->GetPrice(0, 3), 5);
    // "twice" lists 10 of type 1 twice, yet its price for type 1 reads 10, not 20. A type missing
    // from the price reads 0.
    EXPECT_EQ(_depot->GetPrice(1, 1), 10);
    EXPECT_EQ(_depot->GetPrice(0, 2), 0);
    EXPECT_EQ(_depot->GetPlanAccessAmount(0, 3), 5);
}

TEST_F(EpochsQueries, AffordableConstructionsLeaveOutTheBoughtOnes)
{
    Give(1, 0);
    EXPECT_TRUE(_depot->HasAffordableConstruction()); // "free"
    // A construction marked bought in the user's city no longer counts. With counter 1 at 0,
    // nothing else is affordable.
    _user->_city.constructions["free"].bought = true;
    EXPECT_FALSE(_depot->HasAffordableConstruction());
    Give(1, 20);
    EXPECT_TRUE(_depot->HasAffordableConstruction()); // "twice"
}

TEST_F(EpochsQueries, AfterTheLastEpochTheGameCompleteListAnswers)
{
    // Epoch index 1 selects b1 to b4. Index 2 is past the last epoch, so the game-complete list
    // answers with its single "end".
    _user->_i_epoch = 1;
    EXPECT_EQ(_depot->GetConstruction(3).id, "b4");
    _user->_i_epoch = 2;
    ASSERT_EQ(_depot->GetConstructionCount(), 1u);
    EXPECT_EQ(_depot->GetConstruction(0).id, "end");
    EXPECT_TRUE(_depot->CanAccessPlan(0));
    // "end" asks 10 of type 1, yet its price reads 0 here, and even 100 of counter 1 makes nothing
    // affordable.
    EXPECT_EQ(_depot->GetPrice(0, 1), 0);
    EXPECT_EQ(_depot->GetPlanAccessAmount(0, 1), 0);
    Give(1, 100);
    EXPECT_FALSE(_depot->HasAffordableConstruction());
}

TEST_F(EpochsQueries, BallInfoNamesTheResourceTheBallCredits)
{
    // Ball 1 credits nothing, ball 2 credits resource 2 and ball 4 credits resource 4. Ball 0,
    // used by "dear", has no entry.
    chips_depot_holder.Create(XmlElement(
        "<Balls><Ball type='1'/><Ball type='2'><ResCredit type='2' amount='1'/></Ball>"
        "<Ball type='4'><ResCredit type='4' amount='1'/></Ball></Balls>",
        "Balls"));
    const struct {
        const char* construction;
        std::uint32_t color;
    } cases[] = {
        {"both", 2},  // counter 2: the second string
        {"twice", 3}, // counter 4 with three strings: the last
        {"free", 3},  // no counter: the last
        {"dear", 77}, // ball 0 is no chip: nothing changes
    };
    for (const auto& c : cases) {
        std::string sprite = "untouched", text;
        std::uint32_t color = 77;
        _depot->GetBallInfo(c.construction, sprite, text, color);
        EXPECT_EQ(color, c.color) << c.construction;
        // The sprite changes exactly when the colour does. When the ball is not a chip, both
        // outputs keep what they held.
        EXPECT_EQ(sprite == "untouched", c.color == 77) << c.construction;
    }
}

} // namespace
