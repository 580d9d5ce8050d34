#include "game/field_play_fixture.h"
#include "game/test_cursor.h"
#include "staged_data.h"
#include "xml_text.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_bonus.h"
#include "Scenes/Game/GameField/Bonuses/bonus.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A 5 x 4 field without generators or matches, with moves to make; (1, 1) is frozen, and the
// puzzle layers of (0, 2) and (3, 3) keep the level going.
const std::vector<std::string> frozen_field_rows{
    "1 1 2 1 3",
    "2 3f 4 2 2",
    "3p 4 1 3 4",
    "4 1 2 4p 1",
};

// The field's bonuses chosen on the bonus panel: the hammer (with its cursor) and the star.
class FieldBonuses : public FieldPlayTest {
protected:
    void SetUp() override
    {
        FieldPlayTest::SetUp();
        AddSolidSprite("arrow", 16, 16, 0xFFFFFF);
        AddSolidSprite("hammer_picture", 20, 20, 0xFF0000);
        _cursor.emplace();
        _cursor->LoadCursors("<Cursor alias='hammer' sprite='hammer_picture'/>");
        bonus_depot_holder.Create(XmlElement(
            "<Bonuses><Common><BonusUnselectFlight><Movement duration='0.3'/>"
            "</BonusUnselectFlight></Common>"
            "<Hammer cursor='hammer'/><Star expl_delay='0.2'/></Bonuses>",
            "Bonuses"));
        LoadLevel(frozen_field_rows);
        User().SetCounterLimits(hammer_counter + BONUS_STAR, 0, 3);
        for (const int bonus : {BONUS_HAMMER, BONUS_STAR})
            User().AddCounter(kBonusTypeBase + bonus, 3);
    }
    void TearDown() override
    {
        _cursor.reset();
        FieldPlayTest::TearDown();
    }

    static CUser& User() { return *user_holder.Get(); }
    int Cell(int column, int row) const { return column + row * 5; }
    const std::vector<BonusStatData>& Uses() { return Field().GetStatistics().bonus_uses; }

    std::optional<TestCursor> _cursor;
};

TEST_F(FieldBonuses, AHammerClickedOnTheFieldStrikesAndSpendsItsCharge)
{
    ASSERT_TRUE(Field().SelectBonus(BONUS_HAMMER, scene.bonus_button));
    EXPECT_EQ(Field().GetSelectedBonus(), BONUS_HAMMER);
    EXPECT_EQ(_cursor->Cursor().GetCursorDesc()._sprite, "hammer_picture");

    // On the frozen cell it fails and stays selected, its charge untouched.
    Click(Cell(1, 1));
    EXPECT_EQ(Field().GetSelectedBonus(), BONUS_HAMMER);
    EXPECT_TRUE(Uses().empty());
    EXPECT_TRUE(User().IsBonusCharged(BONUS_HAMMER));

    // On a ball it strikes that cell; the use is counted and the charge spent.
    Click(Cell(4, 0));
    EXPECT_EQ(Field().GetSelectedBonus(), -1);
    ASSERT_EQ(Uses().size(), 1u);
    EXPECT_EQ(Uses()[0].bonus_type, kBonusTypeBase + BONUS_HAMMER);
    EXPECT_FALSE(User().IsBonusCharged(BONUS_HAMMER));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Rows()[0], "1 1 2 1 .");
    EXPECT_EQ(_cursor->Cursor().GetCursorDesc()._sprite, "arrow");
}

TEST_F(FieldBonuses, ADroppedBonusFliesBackAndKeepsItsCharge)
{
    ASSERT_TRUE(Field().SelectBonus(BONUS_HAMMER, scene.bonus_button));
    Frame();
    // Released over no cell: the field leaves it selected, and the scene drops it.
    MoveTo(-1);
    Press();
    Release();
    EXPECT_EQ(Field().GetSelectedBonus(), BONUS_HAMMER);
    ASSERT_TRUE(Field().UnselectBonus(true));
    EXPECT_EQ(Field().GetSelectedBonus(), -1);
    EXPECT_TRUE(GetFlyingChips().HasFlying(hammer_counter));
    for (int i = 0; i < 20 && GetFlyingChips().HasFlying(hammer_counter); ++i)
        Frame();
    EXPECT_FALSE(GetFlyingChips().HasFlying(hammer_counter));
    EXPECT_TRUE(User().IsBonusCharged(BONUS_HAMMER));
    EXPECT_TRUE(Uses().empty());
}

TEST_F(FieldBonuses, WhileABonusRunsNeitherAnotherBonusNorItsTargetsCanBeSelected)
{
    ASSERT_TRUE(Field().SelectBonus(BONUS_STAR, scene.bonus_button));
    Click(Cell(0, 0));
    ASSERT_EQ(Field().GetSelectedBonus(), -1);
    EXPECT_FALSE(Field().SelectBonus(BONUS_HAMMER, scene.bonus_button));
    EXPECT_EQ(Field().GetSelectedBonus(), -1);
    // The star's targets (the 1s) stay out of reach until it has struck; other chips do not.
    Click(Cell(1, 0));
    EXPECT_EQ(Field().GetSelectedCell(), -1);
    Click(Cell(2, 0));
    EXPECT_EQ(Field().GetSelectedCell(), Cell(2, 0));
    ASSERT_TRUE(RunUntilIdle());
    // Every 1 was struck.
    for (const std::string& row : Rows())
        EXPECT_EQ(row.find('1'), std::string::npos) << row;
    EXPECT_TRUE(Field().SelectBonus(BONUS_HAMMER, scene.bonus_button));
}

TEST_F(FieldBonuses, TheFieldAsTheBonusesSeeIt)
{
    IBonusDataSource& source = Field();
    Frame();
    EXPECT_EQ(source.GetChipType(Cell(4, 0)), 3);
    EXPECT_TRUE(source.IsCellFrozen(Cell(1, 1)));
    EXPECT_FALSE(source.HasHittableChip(-1));
    EXPECT_FALSE(source.HitCell(Cell(0, 0), 0));
    EXPECT_FALSE(source.HitCell(20, 1));
    ASSERT_TRUE(source.HitCell(Cell(0, 0), 1));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(source.GetChipType(Cell(0, 0)), 0);

    // A used bonus spends its charge; in blitz it is worth "use_bonus_time" at the player's
    // rate, elsewhere nothing.
    CreateBlitzDepot(XmlElement(
        "<Blitz><Difficulty><Easy use_bonus_time='2'/></Difficulty></Blitz>", "Blitz"));
    struct Case {
        int mode;
        float seconds;
    };
    for (const Case& c : {Case{GAME_MODE_BLITZ, 3.0f}, Case{GAME_MODE_TOURNEY, 0.0f}}) {
        User().SetMode(c.mode, BLITZ_DIFFICULTY_EASY);
        User()._blitz[BLITZ_DIFFICULTY_EASY].time_rate = 1.5f;
        User().SetCounterLimits(kBonusTypeBase + BONUS_STAR, 0, 3);
        User().AddCounter(kBonusTypeBase + BONUS_STAR, 3);
        scene.added_time = 0.0f;
        source.OnBonusUsed(BONUS_STAR);
        EXPECT_FLOAT_EQ(scene.added_time, c.seconds) << c.mode;
        EXPECT_FALSE(User().IsBonusCharged(BONUS_STAR)) << c.mode;
    }
}

} // namespace

namespace {

// The hammer on a chained ball breaks one of its chains, as any blow does, and leaves the ball;
// the game's words about the hammer say just that.
TEST_F(FieldBonuses, AHammerOnAChainedBallBreaksOneChainAsItsWordsSay)
{
    LoadLevel({"1ll 1 2 1 3", "2 3 4 2 2", "3p 4 1 3 4", "4 1 2 4p 1"});
    ASSERT_EQ(Field().GetChips().GetLockLevel(Cell(0, 0)), 2u);
    ASSERT_TRUE(Field().SelectBonus(BONUS_HAMMER, scene.bonus_button));
    Click(Cell(0, 0));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Field().GetChips().GetLockLevel(Cell(0, 0)), 1u);
    EXPECT_EQ(Rows()[0], "1 1 2 1 3");

    struct Words {
        const char* file;
        const char* alias;
        const char* saying;
    };
    for (const Words& words :
         {Words{"Settings/locales.xml", "bonus_does_hammer", "or one chain"},
          Words{"Settings/locales.xml", "help_page_chains", "every blow of the hammer breaks one chain"},
          Words{"Settings/Scenes/Menu/mode_menus_resources.xml", "ext_tip_strikes",
                "or one chain of a chained ball"}}) {
        const std::string text = StagedDataText(words.file);
        const size_t at = text.find("alias=\"" + std::string(words.alias) + "\"");
        ASSERT_NE(at, std::string::npos) << words.alias;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find(words.saying), std::string::npos) << line;
    }
}

} // namespace
