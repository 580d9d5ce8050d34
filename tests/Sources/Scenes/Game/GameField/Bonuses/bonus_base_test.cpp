#include "game/bonus_field_fixture.h"

#include "Scenes/Game/GameField/Bonuses/hammer_bonus.h"

#include "objects/sprite.h"

namespace {

class BonusBase : public BonusFieldTest {
protected:
    void SetUp() override
    {
        BonusFieldTest::SetUp();
        Load({"1 2 #", "3 4f .", "# # #"});
    }
};

TEST_F(BonusBase, ApplyFollowsTheCellRulesOfTheBaseAndTheKind)
{
    const boost::shared_ptr<IBonus> any = MakeBonus<AnyCellBonus>("<Any/>", 14);
    const boost::shared_ptr<IBonus> hammer = MakeBonus<CHammerBonus>("<Hammer/>", 10);
    struct Case {
        int cell;
        bool any;    // the cell test of the base only
        bool hammer; // and a resting, unfrozen chip
    };
    const Case cases[] = {
        {-1, true, false},        // no cell: only for a kind that needs none
        {Cell(0, 0), true, true}, // a chip at rest
        {Cell(2, 0), false, false}, // an inactive cell, whatever the kind
        {Cell(1, 1), true, false},  // frozen
        {Cell(2, 1), true, false},  // empty
        {9, false, false},          // past the last cell
        {-7, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(any->CanApply(c.cell), c.any) << c.cell;
        EXPECT_EQ(hammer->CanApply(c.cell), c.hammer) << c.cell;
    }

    // A bonus is applied once; a refused application leaves it waiting.
    EXPECT_FALSE(hammer->Apply(Cell(1, 1)));
    EXPECT_FALSE(hammer->IsActive());
    EXPECT_TRUE(hammer->Apply(Cell(0, 0)));
    EXPECT_TRUE(hammer->IsActive());
    EXPECT_FALSE(hammer->Apply(Cell(1, 0)));
    hammer->Update(Advance(10));
    EXPECT_EQ(Source().hits, (std::vector<BonusFieldSource::Hit>{{Cell(0, 0), 1}}));
}

TEST_F(BonusBase, APrototypeIsNeverAppliedAndItsClonesStartFresh)
{
    const std::string element = "<Hammer cursor='hammer' dest_offset='4, -6' expl_alias='boom'/>";
    const CHammerBonus prototype(Element(element), 10);
    EXPECT_FALSE(prototype.CanApply(-1));
    EXPECT_FALSE(prototype.CanApply(Cell(0, 0)));
    EXPECT_EQ(prototype.GetCursor(), "hammer");
    EXPECT_EQ(prototype.GetDestOffset(), (ovra::core::point{4.0f, -6.0f}));
    EXPECT_EQ(prototype.GetType(), 10);

    const boost::shared_ptr<IBonus> first = prototype.Clone(&Source());
    ASSERT_TRUE(first->Apply(Cell(1, 0)));
    // A clone of a clone that runs has the settings and none of the run.
    const boost::shared_ptr<IBonus> second =
        static_cast<const CHammerBonus&>(*first).Clone(&Source());
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(second->GetCursor(), "hammer");
    EXPECT_EQ(second->GetDestOffset(), (ovra::core::point{4.0f, -6.0f}));
    second->Update(Advance(10));
    EXPECT_TRUE(Source().hits.empty());
    EXPECT_TRUE(explosions.explosions.empty());

    // A bonus read from a missing element has the defaults.
    const CHammerBonus bare(ovra::CXmlNode{}, 10);
    EXPECT_EQ(bare.GetCursor(), "");
    EXPECT_EQ(bare.GetDestOffset(), (ovra::core::point{}));
}

TEST_F(BonusBase, ResetRestoresTheDefaultCursorOnlyForABonusWithACursor)
{
    AddSolidSprite("hammer_picture", 24, 24, 0xFF0000);
    LoadCursors("<Cursor alias='hammer' sprite='hammer_picture'/>");
    const boost::shared_ptr<IBonus> silent = MakeBonus<CHammerBonus>("<Hammer/>", 10);
    const boost::shared_ptr<IBonus> with_cursor =
        MakeBonus<CHammerBonus>("<Hammer cursor='hammer'/>", 10);

    Cursor().SetCursor("hammer");
    ASSERT_TRUE(silent->Apply(Cell(0, 0)));
    silent->Reset();
    EXPECT_FALSE(silent->IsActive());
    EXPECT_EQ(Cursor().GetCursorDesc()._sprite, "hammer_picture");

    ASSERT_TRUE(with_cursor->Apply(Cell(1, 0)));
    with_cursor->Reset();
    EXPECT_FALSE(with_cursor->IsActive());
    EXPECT_EQ(Cursor().GetCursorDesc()._sprite, "arrow");
}

} // namespace
