/*
 * Tests the search puzzle widget by opening it over four solid 8 x 8 item sprites, clicking item
 * centres and sampling drawn colours. Each test seeds the random generator before opening, so the
 * layout and the pair it shows repeat from run to run. OpenSearch builds the description and runs
 * one frame, after which the player may select. ClickView and ViewRgb both find a shown item by
 * its index in GetShownItems and add 4, 4 to reach its centre. The tests follow the search state
 * from selecting to matching and on to either the next stage or the last fade.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/search_puzzle_widget.h"

#include "core/random.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "report_recorder.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

namespace {

using Search = CSearchPuzzleWidget;

// Six places for 8 x 8 items on the 96 x 64 picture at (20, 20), the pair at least 30 apart.
// Marks are "dot"s, appearing and vanishing items play "spark"; a verdict takes 0.2 s.
const char* const search_layouts = R"(<Layouts>
    <Layout min_pair_distance="30">
      <Place pos="4, 4"/><Place pos="44, 4"/><Place pos="84, 4"/>
      <Place pos="4, 44"/><Place pos="44, 44"/><Place pos="84, 44"/>
    </Layout></Layouts>)";

// The layouts text is appended inside the SearchPuzzle element, so a test can swap in its own;
// passing "" leaves no Layouts element at all.
std::string SearchSettings(const std::string& layouts = search_layouts)
{
    // The 0.2 s item_matching_duration is the pending verdict that the RunUntil calls in the tests
    // wait through.
    return R"(<SearchPuzzle left="20" top="20">
  <Emitters item_select="dot" item_select_offset="4, 4" item_appear="spark"/>
  <Settings item_appear_delay="0.1" item_appear_duration="0.1" item_matching_duration="0.2"
            item_disappear_duration="0.1"/>
  <SolvedEffect><ColorPicture appear_delay="0" appear_duration="0"/></SolvedEffect>)" +
           layouts + "</SearchPuzzle>";
}

// SetUp registers four sprites, find0 to find3, and OpenSearch names item i "find" + i, so at most
// four items can be asked for.
class SearchPuzzle : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        AddSolidSprite("find0", 8, 8, kGold);
        AddSolidSprite("find1", 8, 8, kGreen);
        AddSolidSprite("find2", 8, 8, kGrey);
        AddSolidSprite("find3", 8, 8, 0x0000FFu);
    }

    // Returns null when Open refuses the description or settings, or when the widget is not a
    // search puzzle; the refusal test relies on that null.
    boost::shared_ptr<Search> OpenSearch(int stages, int items,
                                         const std::string& settings = SearchSettings())
    {
        PuzzleDescription description;
        description.type = "search";
        description.sprite = "plan";
        description.solved_sprite = "solved";
        description.stages = stages;
        for (int i = 0; i < items; ++i)
            description.search_items.push_back({"find" + std::to_string(i), {}});
        description.search_disappears = {{"spark", {}}};
        auto puzzle = boost::dynamic_pointer_cast<Search>(Open("search", settings, description));
        // One frame only when the puzzle opened, so a refused open is returned untouched.
        if (puzzle)
            Frame(*host); // fully shown: the player may select
        return puzzle;
    }

    // The view must be below the number of shown items. The 4, 4 offset hits the middle of the 8 x
    // 8 sprite, for example a sprite at (24, 24) is clicked at (28, 28).
    void ClickView(const Search& puzzle, int view)
    {
        ClickAt(puzzle.GetShownItems()[static_cast<size_t>(view)].sprite->GetPosition() +
                ovra::core::point{4, 4});
    }

    uint32_t ViewRgb(const Search& puzzle, int view)
    {
        // A full render comes first, so the colour is the one on screen, not one stored on the
        // item.
        DrawFrame([&] { host->IRenderableRender(); });
        const ovra::core::point at =
            puzzle.GetShownItems()[static_cast<size_t>(view)].sprite->GetPosition();
        return FrameRgb(static_cast<int>(at.x) + 4, static_cast<int>(at.y) + 4);
    }
};

// With seed 21 and three stages, views 0 and 1 are the pair in every stage and views 2 to 4 differ
// from it; a matched pair raises the stage by one.
TEST_F(SearchPuzzle, ThreeStagesAreWonByClickingEachLayoutsPair)
{
    ovra::core::seed_random(21);
    const auto puzzle = OpenSearch(3, 4);
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->GetSize(), ovra::core::point(96, 64));
    std::vector<uint32_t> pairs;
    for (unsigned stage = 0; stage < 3; ++stage) {
        ASSERT_EQ(puzzle->GetSearchState(), Search::SEARCH_SELECTING) << stage;
        EXPECT_EQ(puzzle->GetShownItems().size(), 5u) << "the pair and the three others";
        const uint32_t pair = ViewRgb(*puzzle, 0);
        EXPECT_EQ(ViewRgb(*puzzle, 1), pair);
        for (int other = 2; other < 5; ++other)
            EXPECT_NE(ViewRgb(*puzzle, other), pair);
        // Each stage's pair colour is kept, and a count of zero means no colour is used for the
        // pair twice across the three stages.
        EXPECT_EQ(std::count(pairs.begin(), pairs.end(), pair), 0) << "a new pair each stage";
        pairs.push_back(pair);

        ClickView(*puzzle, 1);
        ClickView(*puzzle, 0);
        EXPECT_EQ(puzzle->GetSearchState(), Search::SEARCH_MATCHING);
        ASSERT_TRUE(RunUntil([&] { return puzzle->GetSearchState() != Search::SEARCH_MATCHING; }));
        EXPECT_EQ(puzzle->GetStage(), stage + 1);
        // After the third pair the puzzle does not return to selecting, so waiting for it would
        // time out; the next state is checked after the loop.
        if (stage < 2) {
            ASSERT_TRUE(RunUntil([&] { return puzzle->GetSearchState() == Search::SEARCH_SELECTING; }));
        }
    }
    EXPECT_EQ(puzzle->GetSearchState(), Search::SEARCH_LAST_FADE);
    EXPECT_TRUE(listener.heard.empty()) << "the last layout fades out first";
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
    DrawFrame([&] { host->IRenderableRender(); });
    // (30, 30) lies 10 pixels inside the picture placed at (20, 20), where the solved picture is
    // drawn on top.
    EXPECT_EQ(FrameRgb(30, 30), kGreen) << "the solved picture over the picture";
}

TEST_F(SearchPuzzle, AWrongPairIsRejectedAfterTheDelayAndSelectionsCanBeTakenBack)
{
    ovra::core::seed_random(5);
    const auto puzzle = OpenSearch(1, 4);
    // Screen (50, 50) is (30, 30) on the picture; the places at 4 and 44 hold 8-wide items ending
    // at 12, so nothing is hit.
    ClickAt({50, 50}); // between the places: no item
    EXPECT_EQ(puzzle->GetFirstSelection(), -1);
    ClickView(*puzzle, 0);
    EXPECT_EQ(puzzle->GetFirstSelection(), 0);
    ClickView(*puzzle, 0);
    EXPECT_EQ(puzzle->GetFirstSelection(), -1) << "clicked again: taken back";

    // Two different items move the puzzle to matching even when they are no pair; the verdict
    // comes only after the delay.
    ClickView(*puzzle, 2);
    ClickView(*puzzle, 0);
    ASSERT_EQ(puzzle->GetSearchState(), Search::SEARCH_MATCHING);
    EXPECT_EQ(puzzle->GetSecondSelection(), 0);
    ClickView(*puzzle, 1); // no third choice while the verdict is pending
    EXPECT_EQ(puzzle->GetSecondSelection(), 0);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetSearchState() != Search::SEARCH_MATCHING; }));
    EXPECT_EQ(puzzle->GetSearchState(), Search::SEARCH_SELECTING) << "a mismatch";
    EXPECT_EQ(puzzle->GetFirstSelection(), -1);
    EXPECT_EQ(puzzle->GetStage(), 0u);
    EXPECT_EQ(puzzle->GetShownItems().size(), 5u) << "the layout stays";
}

// Solve during a pending mismatch of views 0 and 3 only marks the solve pending; once the verdict
// passes, the widget picks views 0 and 1 itself and finishes all three stages.
TEST_F(SearchPuzzle, SolveDuringAPendingVerdictWaitsThenChoosesThePairItself)
{
    ovra::core::seed_random(11);
    const auto puzzle = OpenSearch(3, 4);
    ClickView(*puzzle, 0);
    ClickView(*puzzle, 3);
    puzzle->Solve();
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_SOLVE_PENDING);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_AUTO_SOLVED; }));
    EXPECT_EQ(puzzle->GetFirstSelection(), 0);
    EXPECT_EQ(puzzle->GetSecondSelection(), 1);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
    EXPECT_EQ(puzzle->GetStage(), 3u) << "one found pair ends it";
}

TEST_F(SearchPuzzle, DescriptionsAndSettingsWithNothingToFindAreRefused)
{
    // Each case pairs a stage and item count and a layouts text with the warning it must raise.
    struct Case {
        int stages, items;
        std::string layouts, warning;
    };
    const std::string one_place_second = R"(<Layouts>
        <Layout><Place pos="4, 4"/><Place pos="84, 44"/></Layout>
        <Layout><Place pos="4, 4"/></Layout></Layouts>)";
    // Cases in order: three stages but two items, no stages and no items, no items, no Layouts
    // element, an empty one, and a second layout with a single place, which the warning counts
    // from 1.
    const Case cases[] = {
        {3, 2, search_layouts, "need as many items"},
        {0, 0, search_layouts, "need as many items"},
        {1, 0, search_layouts, "need as many items"},
        {1, 2, "", "no layouts"},
        {1, 2, "<Layouts/>", "no layouts"},
        {1, 2, one_place_second, "layout 2 has fewer than two places"},
    };
    for (const Case& c : cases) {
        // A recorder made per case keeps each case's warnings apart from those of earlier cases.
        ReportRecorder reports;
        EXPECT_FALSE(OpenSearch(c.stages, c.items, SearchSettings(c.layouts)))
            << c.stages << " stages, " << c.items << " items, " << c.layouts;
        EXPECT_TRUE(reports.Has(ovra::core::report_warning, c.warning)) << c.warning;
    }
    // No refused puzzle may report solved or finished to the listener.
    EXPECT_TRUE(listener.heard.empty());
}

} // namespace
