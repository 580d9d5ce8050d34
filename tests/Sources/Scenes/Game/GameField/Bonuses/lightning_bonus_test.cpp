#include "game/bonus_field_fixture.h"
#include "game/test_particle_effects.h"

#include "Scenes/Game/GameField/Bonuses/last_chance_bonus.h"
#include "Scenes/Game/GameField/Bonuses/lightning_bonus.h"
#include "Scenes/Game/GameField/Bonuses/strike_choice.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct ChoiceCase {
    std::vector<int> tiled;
    std::vector<int> plain;
    int total;
    int puzzle;
    size_t count;      // cells chosen
    size_t tiled_first; // how many of the first ones are tiled
};

TEST(StrikeChoice, TakesTheCountFromTiledCellsFirstThenFromTheRest)
{
    const ChoiceCase cases[] = {
        {{1, 2, 3}, {10, 11, 12, 13}, 4, 1, 4, 1},
        {{1, 2}, {10, 11, 12}, 10, 1, 5, 1},  // fewer candidates than asked: each one once
        {{1, 2}, {10, 11, 12}, 4, 9, 4, 2},   // more puzzle strikes than tiled cells
        {{}, {10, 11}, 3, 2, 2, 0},
        {{1, 2, 3}, {}, 2, 0, 2, 0},          // tiled cells still come as plain ones
        {{1, 2}, {10}, 0, 1, 0, 0},
        {{1, 2}, {10}, -3, -1, 0, 0},
        {{}, {}, 10, 1, 0, 0},
    };
    for (const ChoiceCase& c : cases) {
        for (uint32_t seed : {1u, 7u, 12345u}) {
            ovra::core::seed_random(seed);
            const std::vector<int> chosen = ChooseStrikeCells(c.tiled, c.plain, c.total, c.puzzle);
            SCOPED_TRACE("total " + std::to_string(c.total) + ", puzzle " +
                         std::to_string(c.puzzle) + ", seed " + std::to_string(seed));
            ASSERT_EQ(chosen.size(), c.count);
            EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), chosen.size());
            const auto is_tiled = [&](int cell) {
                return std::ranges::find(c.tiled, cell) != c.tiled.end();
            };
            for (size_t i = 0; i < c.tiled_first; ++i)
                EXPECT_TRUE(is_tiled(chosen[i])) << i;
            for (int cell : chosen)
                EXPECT_TRUE(is_tiled(cell) || std::ranges::find(c.plain, cell) != c.plain.end());
        }
    }
}

TEST(StrikeChoice, ATiledCellNotDrawnFirstCanStillBeDrawnWithThePlainOnes)
{
    bool seen = false;
    for (uint32_t seed = 1; seed < 200 && !seen; ++seed) {
        ovra::core::seed_random(seed);
        const std::vector<int> chosen = ChooseStrikeCells({1, 2}, {10}, 2, 1);
        seen = (chosen[1] == 1 || chosen[1] == 2);
    }
    EXPECT_TRUE(seen);
}

// The test's field with puzzle tiles left on some cells.
class TiledSource : public BonusFieldSource {
public:
    using BonusFieldSource::BonusFieldSource;
    bool HasTile(int cell) const override { return tiled.contains(cell); }
    std::set<int> tiled;
};

// 5 x 4 with a frozen chip at 7, a bomb ball at 9 and an empty cell at 11: 17 candidates, of
// which 0, 6 and 12 hold puzzle tiles (and so does the frozen 7).
class RandomStrikes : public BonusFieldTest {
protected:
    void SetUp() override
    {
        BonusFieldTest::SetUp();
        LoadEffects(ovra::test::kTestParticleEffects);
        Load({"1 2 3 4 1", "2 3 4f 1 B", "3 . 1 2 3", "4 1 2 3 4"});
        _tiled.emplace(Chips());
        _tiled->tiled = {0, 6, 7, 12};
    }

    template <class Kind>
    boost::shared_ptr<IBonus> Make(const std::string& element, int type)
    {
        return Kind(Element(element), type).Clone(&*_tiled);
    }

    std::vector<int> HitCells() const
    {
        std::vector<int> cells;
        for (const BonusFieldSource::Hit& hit : _tiled->hits)
            cells.push_back(hit.cell);
        return cells;
    }

    // Updates in frames of 16 ms until the bonus ends (10 s at most).
    void RunOut(IBonus& bonus)
    {
        for (int frames = 0; bonus.IsActive() && frames < 625; ++frames)
            bonus.Update(Advance(16));
        EXPECT_FALSE(bonus.IsActive());
    }

    std::optional<TiledSource> _tiled;
};

TEST_F(RandomStrikes, LightningStrikesItsCountOfCellsOncePuzzleCellsFirst)
{
    const struct Case {
        int total;
        int puzzle;
        size_t hits;
        size_t least_tiled; // puzzle cells among them at least
    } cases[] = {
        {5, 2, 5, 2},
        {5, 9, 5, 3},   // more puzzle strikes than puzzle cells: all three, the rest others
        {4, 0, 4, 0},
        {30, 1, 17, 3}, // more strikes than candidates: each candidate once
    };
    for (const Case& c : cases) {
        for (const uint32_t seed : {3u, 99u}) {
            SCOPED_TRACE(std::to_string(c.total) + " " + std::to_string(c.puzzle) + " seed " +
                         std::to_string(seed));
            ovra::core::seed_random(seed);
            _tiled->hits.clear();
            const boost::shared_ptr<IBonus> lightning = Make<CLightningBonus>(
                "<Lightning expl_alias='spark' start_disperse='0.5' total_kills='" +
                    std::to_string(c.total) + "' puzzle_kills='" + std::to_string(c.puzzle) +
                    "'/>",
                14);
            ASSERT_TRUE(lightning->Apply(-1));
            EXPECT_FALSE(lightning->IsBlocking());
            RunOut(*lightning);
            const std::vector<int> cells = HitCells();
            const std::set<int> distinct(cells.begin(), cells.end());
            EXPECT_EQ(cells.size(), c.hits);
            EXPECT_EQ(distinct.size(), c.hits);
            for (const int never : {7, 9, 11})
                EXPECT_FALSE(distinct.contains(never)) << never;
            EXPECT_GE(std::ranges::count_if(cells, [&](int cell) { return _tiled->tiled.contains(cell); }),
                      static_cast<long>(c.least_tiled));
            for (const BonusFieldSource::Hit& hit : _tiled->hits)
                EXPECT_EQ(hit.power, 1);
        }
    }
}

TEST_F(RandomStrikes, LightningStrikesOverItsDisperseAndEndsWithItsEmitters)
{
    ovra::core::seed_random(5);
    const boost::shared_ptr<IBonus> now =
        Make<CLightningBonus>("<Lightning expl_alias='spark' start_disperse='0' total_kills='6'/>", 14);
    ASSERT_TRUE(now->Apply(-1));
    now->Update(Advance(1));
    EXPECT_EQ(HitCells().size(), 6u);
    EXPECT_TRUE(now->IsActive()); // the emitters of the strikes play on
    RunOut(*now);

    _tiled->hits.clear();
    const boost::shared_ptr<IBonus> spread =
        Make<CLightningBonus>("<Lightning start_disperse='1' total_kills='17'/>", 14);
    ASSERT_TRUE(spread->Apply(-1));
    spread->Update(Advance(500));
    EXPECT_GT(HitCells().size(), 0u);
    EXPECT_LT(HitCells().size(), 17u);
    spread->Update(Advance(500));
    EXPECT_EQ(HitCells().size(), 17u);
    spread->Update(Advance(1)); // strikes without emitter are done after their strike
    EXPECT_FALSE(spread->IsActive());
}

TEST_F(RandomStrikes, LastChanceStrikesItsShapesOnlyOnceTheSplashIsOver)
{
    ovra::core::seed_random(11);
    // The splash "spark" plays half a second; the shape strikes right of each chosen cell and
    // leaves the cell itself.
    const boost::shared_ptr<IBonus> last = Make<CLastChanceBonus>(
        "<LastChance start_disperse='0' total_kills='3' puzzle_kills='3'>"
        "<Splash emitter='spark' offset='100, 100'/>"
        "<Shape><Cell dx='1' dy='0' power='4'/></Shape></LastChance>",
        18);
    ASSERT_TRUE(last->Apply(-1));
    EXPECT_FALSE(last->IsBlocking());
    for (int ms = 0; ms < 400; ms += 50) {
        last->Update(Advance(50));
        ASSERT_TRUE(_tiled->hits.empty()) << ms;
    }
    RunOut(*last);
    // The three puzzle cells 0, 6 and 12 are chosen and struck to their right, where that is a
    // strike cell (7 is frozen).
    std::vector<int> cells = HitCells();
    std::ranges::sort(cells);
    EXPECT_EQ(cells, (std::vector<int>{1, 13}));
    for (const BonusFieldSource::Hit& hit : _tiled->hits)
        EXPECT_EQ(hit.power, 4);
}

TEST_F(RandomStrikes, LastChanceWithoutSplashStrikesAtOnce)
{
    ovra::core::seed_random(11);
    for (const char* splash : {"", "<Splash emitter='no such effect'/>"}) {
        _tiled->hits.clear();
        const boost::shared_ptr<IBonus> last = Make<CLastChanceBonus>(
            std::string("<LastChance start_disperse='0' total_kills='2' puzzle_kills='0'>") +
                splash + "<Shape><Cell power='2'/><Cell dx='0' dy='1' power='1'/></Shape>"
                         "</LastChance>",
            18);
        ASSERT_TRUE(last->Apply(-1));
        last->Update(Advance(1));
        EXPECT_GE(_tiled->hits.size(), 2u) << splash;
        last->Update(Advance(1));
        EXPECT_FALSE(last->IsActive()) << splash;
    }
}

} // namespace
