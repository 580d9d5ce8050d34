/*
 * Tests that CBonusManager selects a bonus from a slot's prototype, applies it to a suitable cell
 * or at once, runs it frame by frame and sends an unused one back to its button. TestPrototypes
 * supplies the prototypes: CreateBonus clones the one stored in a slot. SetUp fills four slots
 * before building the manager over the level's source. Frame advances the fixture clock and hands
 * the same step to the manager's Update, so the hits, uses, flights and log lines collected by the
 * source can be checked after each frame.
 */
#include "game/bonus_field_fixture.h"

#include "Scenes/Game/Depots/chip_flight_desc.h"
#include "Scenes/Game/GameField/Bonuses/bomb_bonus.h"
#include "Scenes/Game/GameField/Bonuses/bonus_manager.h"
#include "Scenes/Game/GameField/Bonuses/bonus_prototypes.h"
#include "Scenes/Game/GameField/Bonuses/hammer_bonus.h"
#include "Scenes/Game/GameField/Bonuses/star_bonus.h"
#include "flying_chip.h"

#include "objects/sprite.h"

#include <array>

namespace {

// Colours read back with FrameRgb: the hammer picture is drawn solid red, and black is read where
// nothing was drawn.
constexpr uint32_t red = 0xFF0000u;
constexpr uint32_t black = 0u;

// The depot's side for the manager: prototypes by slot and the look of a selection.
class TestPrototypes : public IBonusPrototypes {
public:
    boost::shared_ptr<IBonus> CreateBonus(int slot, IBonusDataSource* source) const override
    {
        // Returns an empty pointer for a negative slot, a slot at or past the tenth entry, or an
        // empty entry; otherwise it returns a clone bound to source.
        if (slot < 0 || static_cast<size_t>(slot) >= prototypes.size() || !prototypes[slot])
            return {};
        return prototypes[slot]->Clone(source);
    }
    float GetSelectedBonusSpeed() const override { return speed; }
    const std::string& GetUnselectSound() const override { return sound; }
    const ChipFlightDesc& GetUnselectFlight() const override { return flight; }

    // Indexed by bonus slot; SetUp fills only the hammer, bomb, time and star slots, so every
    // other slot selects nothing.
    std::array<boost::shared_ptr<ABonus>, 10> prototypes;
    // Pixels per second at which the selected picture glides toward the mouse, checked in the
    // glide test.
    float speed = 1000.0f;
    std::string sound;
    ChipFlightDesc flight;
};

class BonusManager : public BonusFieldTest {
protected:
    void SetUp() override
    {
        BonusFieldTest::SetUp();
        // A 20 x 20 red sprite under the alias that the hammer prototype names as its cursor, so
        // selecting the hammer shows it in place of the arrow.
        AddSolidSprite("hammer_picture", 20, 20, red);
        LoadCursors("<Cursor alias='hammer' sprite='hammer_picture'/>");
        // The second argument is the bonus type the tests later see in used, in the flight counter
        // and in the log (13 for the time bonus).
        _prototypes.prototypes[BONUS_HAMMER] = boost::make_shared<CHammerBonus>(
            Element("<Hammer cursor='hammer' dest_offset='5, 5'/>"), 10);
        _prototypes.prototypes[BONUS_BOMB] = boost::make_shared<CBombBonus>(
            Element("<Bomb><Shape><Cell dx='0' dy='0' power='1'/></Shape></Bomb>"), 11);
        _prototypes.prototypes[BONUS_TIME] = boost::make_shared<AnyCellBonus>(Element("<T/>"), 13);
        _prototypes.prototypes[BONUS_STAR] =
            boost::make_shared<CStarBonus>(Element("<Star expl_delay='0.5'/>"), 17);
        _prototypes.flight.Load(Element("<BonusUnselectFlight><Movement duration='0.5'/>"
                                        "</BonusUnselectFlight>"));
        // Cell(0, 1) holds the frozen 4 that the hammer refuses, and Cell(1, 1) holds a plain 1.
        Load({"1 2 3", "4f 1 2", "3 1 2"});
        // Built last, once the prototypes and the level are loaded.
        _manager.emplace(&Source(), &_prototypes);
    }
    void TearDown() override
    {
        // Destroyed before the base teardown, while the source and cursor it was given still
        // exist.
        _manager.reset();
        BonusFieldTest::TearDown();
    }

    void Frame(int ms)
    {
        // Advance moves the fixture clock by ms and returns the step the manager then uses.
        const float dt = Advance(ms);
        _manager->Update(dt);
    }

    TestPrototypes _prototypes;
    std::optional<CBonusManager> _manager;
};

TEST_F(BonusManager, ASelectedBonusWaitsForACellThatSuitsIt)
{
    CBonusManager& manager = *_manager;
    ASSERT_TRUE(manager.SelectBonus(BONUS_HAMMER, {}));
    EXPECT_EQ(manager.GetSelectedIndex(), BONUS_HAMMER);
    EXPECT_EQ(Cursor().GetCursorDesc()._sprite, "hammer_picture");
    // Another bonus is refused while one is selected.
    EXPECT_FALSE(manager.SelectBonus(BONUS_BOMB, {}));
    EXPECT_EQ(manager.GetSelectedIndex(), BONUS_HAMMER);

    // A frozen cell: the hammer stays selected and nothing is spent.
    EXPECT_FALSE(manager.CanApplySelected(Cell(0, 1)));
    EXPECT_FALSE(manager.ApplySelected(Cell(0, 1)));
    EXPECT_EQ(manager.GetSelectedIndex(), BONUS_HAMMER);
    EXPECT_TRUE(Source().used.empty());

    // A ball: struck in the next frame, and the bonus leaves the list in that frame.
    ASSERT_TRUE(manager.ApplySelected(Cell(1, 1)));
    EXPECT_FALSE(manager.HasSelected());
    EXPECT_EQ(manager.GetSelectedIndex(), -1);
    // The slot counts as used at apply time, before the strike lands in the next Frame.
    EXPECT_EQ(Source().used, (std::vector<int>{BONUS_HAMMER}));
    EXPECT_TRUE(manager.HasRunning());
    Frame(16);
    EXPECT_EQ(Source().hits, (std::vector<BonusFieldSource::Hit>{{Cell(1, 1), 1}}));
    EXPECT_FALSE(manager.HasRunning());
    EXPECT_EQ(Cursor().GetCursorDesc()._sprite, "arrow");

    // Slots without a bonus select nothing.
    for (const int slot : {int{BONUS_MIXER}, 9, 20, -1})
        EXPECT_FALSE(manager.SelectBonus(slot, {})) << slot;
    EXPECT_FALSE(manager.HasSelected());
}

TEST_F(BonusManager, SelectionTargetsFollowTheSelectedBonus)
{
    CBonusManager& manager = *_manager;
    // 42 marks the vector: with nothing selected it is left as it was, and with the star it is
    // replaced rather than appended to.
    std::vector<int> targets{42};
    manager.GetSelectedTargetCells(Cell(1, 1), targets);
    EXPECT_EQ(targets, (std::vector<int>{42}));
    ASSERT_TRUE(manager.SelectBonus(BONUS_STAR, {}));
    manager.GetSelectedTargetCells(Cell(1, 1), targets);
    // The three chips of type 1, which is the type of the probed Cell(1, 1).
    EXPECT_EQ(targets, (std::vector<int>{Cell(0, 0), Cell(1, 1), Cell(1, 2)}));
}

TEST_F(BonusManager, ABonusThatNeedsNoCellIsAppliedWhenSelected)
{
    CBonusManager& manager = *_manager;
    // The time bonus needs no cell, so SelectBonus applies it at once and nothing stays selected.
    ASSERT_TRUE(manager.SelectBonus(BONUS_TIME, {}));
    EXPECT_FALSE(manager.HasSelected());
    EXPECT_EQ(manager.GetSelectedIndex(), -1);
    EXPECT_TRUE(manager.HasRunning());
    EXPECT_EQ(Source().used, (std::vector<int>{BONUS_TIME}));
    // Selecting goes on while it runs; Clear ends the running bonuses and keeps the selection.
    ASSERT_TRUE(manager.SelectBonus(BONUS_HAMMER, {}));
    manager.Clear();
    EXPECT_FALSE(manager.HasRunning());
    EXPECT_EQ(manager.GetSelectedIndex(), BONUS_HAMMER);
}

TEST_F(BonusManager, TheStarHoldsTheFieldUntilItsStrikesAreDone)
{
    CBonusManager& manager = *_manager;
    ASSERT_TRUE(manager.SelectBonus(BONUS_STAR, {}));
    EXPECT_FALSE(manager.IsBlocking()); // selected, not running
    // Cell(2, 1) holds a 2. The strikes wait for the star's 0.5 s expl_delay, so the field is
    // still blocked at 499 ms and is freed at 500 ms.
    ASSERT_TRUE(manager.ApplySelected(Cell(2, 1)));
    EXPECT_TRUE(manager.IsBlocking());
    Frame(499);
    EXPECT_TRUE(manager.IsBlocking());
    Frame(1);
    EXPECT_FALSE(manager.IsBlocking());
    EXPECT_FALSE(manager.HasRunning());
    EXPECT_EQ(Source().hits.size(), 3u); // the chips of type 2
}

TEST_F(BonusManager, EveryBonusEndsWithinTheBound)
{
    CBonusManager& manager = *_manager;
    ASSERT_TRUE(manager.SelectBonus(BONUS_TIME, {}));
    // Time while the field is hidden does not count.
    manager.PauseBonuses();
    for (int i = 0; i < 40; ++i)
        Frame(1000);
    manager.ResumeBonuses();
    for (int i = 0; i < 30; ++i)
        Frame(1000);
    // After 30 running seconds the bonus still runs; the next 100 ms pass the bound, so the
    // manager ends it and writes the log line.
    EXPECT_TRUE(manager.HasRunning());
    Frame(100);
    EXPECT_FALSE(manager.HasRunning());
    EXPECT_TRUE(log.Has(2, "Bonus manager: bonus 13 ran for 30 seconds and was ended."));
}

TEST_F(BonusManager, TheSelectedPictureGlidesFromItsButtonToTheMouse)
{
    input->MoveTo(300, 200);
    CursorFrame().Update(0.0f);
    // The picture leaves its button at (100, 100). One 0.25 s step covers more than the gap to the
    // mouse at (300, 200), so the picture ends at the mouse.
    ASSERT_TRUE(_manager->SelectBonus(BONUS_HAMMER, {100, 100}));
    CursorFrame().Update(0.0f);
    DrawFrame([&] { CursorFrame().Render(); });
    EXPECT_EQ(FrameRgb(110, 110), red);
    EXPECT_EQ(FrameRgb(310, 210), black);
    // 224 pixels at 1000 a second.
    CursorFrame().Update(0.25f);
    DrawFrame([&] { CursorFrame().Render(); });
    EXPECT_EQ(FrameRgb(110, 110), black);
    EXPECT_EQ(FrameRgb(310, 210), red);
}

TEST_F(BonusManager, ADroppedBonusFliesBackToItsButtonAndKeepsItsCharge)
{
    struct Case {
        const char* movement;
        int arrives_ms;
    };
    // From the picture's centre (310, 210) to the button (500, 50) + (5, 5): 195 pixels across.
    const Case cases[] = {
        {"<Movement duration='0.5'/>", 500},
        {"<Movement duration='0.5' short_distance_speed='1000'/>", 195},
        {"<Movement duration='0.1' short_distance_speed='1000'/>", 100},
    };
    input->MoveTo(300, 200);
    // Keyed by bonus type 10, the hammer: the button position the dropped bonus flies back to.
    Source().value_targets[10] = {500, 50};
    for (const Case& c : cases) {
        // Each case checks flights[0], so the list is emptied first.
        Source().flights.clear();
        _prototypes.flight.Load(Element(std::string("<F>") + c.movement + "</F>"));
        CursorFrame().Update(0.0f);
        ASSERT_TRUE(_manager->SelectBonus(BONUS_HAMMER, {300, 200}));
        CursorFrame().Update(0.0f);
        // Dropping returns the hammer unspent: used stays empty and one flight starts.
        ASSERT_TRUE(_manager->UnselectBonus(true));
        EXPECT_FALSE(_manager->HasSelected());
        EXPECT_EQ(Cursor().GetCursorDesc()._sprite, "arrow");
        EXPECT_TRUE(Source().used.empty());

        ASSERT_EQ(Source().flights.size(), 1u);
        CFlyingChip& flight = *Source().flights[0];
        EXPECT_EQ(flight.GetAmount(), 0);
        // The flight carries the bonus type 10 as its counter and an amount of 0.
        EXPECT_EQ(flight.GetCounter(), 10);
        // Stops 5 ms short of arrival, then steps 10 ms past it. The first case checks 495 and 505
        // ms. The second checks 190 and 200 ms, since 195 pixels at 1000 a second beat the 0.5 s
        // duration. The third checks 95 and 105 ms, where the 0.1 s duration is the shorter.
        flight.Update(static_cast<float>(c.arrives_ms - 5) / 1000.0f);
        EXPECT_FALSE(flight.IsFinished()) << c.movement;
        flight.Update(0.01f);
        EXPECT_TRUE(flight.IsFinished()) << c.movement;
        EXPECT_NEAR(flight.GetSprite()->GetPosition().x, 505.0f, 0.01f);
        EXPECT_NEAR(flight.GetSprite()->GetPosition().y, 55.0f, 0.01f);
        DrawFrame([&] { flight.Render(); });
        EXPECT_EQ(FrameRgb(505, 55), red) << c.movement;
        EXPECT_EQ(FrameRgb(310, 210), black) << c.movement;
    }
    // Nothing to drop.
    EXPECT_FALSE(_manager->UnselectBonus(true));
}

} // namespace
