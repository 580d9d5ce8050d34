/*
 * Tests the memory-card puzzle in two layers: DealCards, which gives each cell of a grid a kind
 * from a list of entries and their pair counts, and CCardsPuzzleWidget, which turns cards up on
 * clicks, removes equal pairs, turns unequal ones back and can solve itself. The CardsPuzzle
 * fixture builds on PuzzleTest by adding solid sprites for the picture, the faces and an animated
 * back, and OpenGrid opens a grid through Open with settings XML. Each test seeds the random
 * source before opening so the deal repeats. ByKind then finds the cards of each kind from the
 * dealt cards, so no test depends on one fixed layout.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/cards_dealing.h"
#include "Scenes/Shop/Puzzles/cards_puzzle_widget.h"

#include "core/random.h"
#include "report_recorder.h"

#include <gtest/gtest.h>

#include <boost/pointer_cast.hpp>

#include <map>

namespace {

using Card = CCardsPuzzleWidget::Card;

// Entry i is named "face" plus i and carries pairs[i] pairs, so {3, 1} gives face0 with 3 pairs
// and face1 with 1; the order of entries fixes the kind numbers that DealCards returns.
std::vector<PuzzleDescription::Card> Entries(const std::vector<int>& pairs)
{
    std::vector<PuzzleDescription::Card> entries;
    for (size_t kind = 0; kind < pairs.size(); ++kind)
        entries.push_back({"face" + std::to_string(kind), pairs[kind]});
    return entries;
}

// The faces "face0" to "face2" in gold, green and grey over a grey cover; the back turns in two
// frames of 0.1 s. At most `pairs` pairs are open at once; an unequal pair shows for `moment`
// seconds (the default when below 0).
std::string Settings(int pairs, float moment)
{
    // A negative moment leaves the attribute out entirely, so the widget falls back to its own
    // default.
    const std::string shown =
        moment < 0.0f ? "" : " wrong_pair_show_time='" + std::to_string(moment) + "'";
    return "<CardsPuzzle max_simultaneous_pairs='" + std::to_string(pairs) + "'" + shown + R"(>
      <Sprites><UnderCard sprite="grey"/><BackCard sprite="back"/><HoverCard sprite="gold"/></Sprites>
    </CardsPuzzle>)";
}

class CardsPuzzle : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        // The picture's 96 x 72 is the size the grid widget takes, and its red shows through
        // wherever a pair has gone.
        AddSolidSprite("picture", 96, 72, kRed);
        AddSolidSprite("face0", 16, 16, kGold);
        AddSolidSprite("face1", 16, 16, kGreen);
        AddSolidSprite("face2", 16, 16, 0x0000FFu);
        // The texture is two frames wide and the sprite plays them at 10 fps; 0x202020 is the
        // colour a face-down card reads at its centre.
        sprites->AddSolidTexture("back", 32, 16, 0xFF202020u);
        sprites->LoadScript("back.xml",
                            R"(<Sprite alias="back" texture="back" rect="0, 0, 16, 16" fps="10" frames="2"/>)");
    }

    boost::shared_ptr<CCardsPuzzleWidget> OpenGrid(int columns, int rows,
                                                   const std::vector<int>& pairs, int open_pairs = 2,
                                                   float moment = -1.0f)
    {
        PuzzleDescription description;
        description.type = "cards";
        description.sprite = "picture";
        description.solved_sprite = "solved";
        description.parts = {columns, rows};
        description.cards.cards = Entries(pairs);
        // The cast gives null when Open refuses the description, which the tests treat as a grid
        // that was not opened.
        return boost::dynamic_pointer_cast<CCardsPuzzleWidget>(
            Open("cards", Settings(open_pairs, moment), description));
    }

    void ClickCard(const CCardsPuzzleWidget& puzzle, int index) { ClickAt(puzzle.CellCentre(index)); }

    uint32_t PixelAt(const CCardsPuzzleWidget& puzzle, int index)
    {
        // The whole host is drawn before sampling, so the pixel shows the state left by the last
        // frame.
        DrawFrame([&] { host->IRenderableRender(); });
        const ovra::core::point at = puzzle.CellCentre(index);
        return FrameRgb(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    static int State(const CCardsPuzzleWidget& puzzle, int index)
    {
        return puzzle.GetCards()[static_cast<size_t>(index)].state;
    }

    // The two cards of each kind, by kind.
    static std::map<unsigned, std::vector<int>> ByKind(const CCardsPuzzleWidget& puzzle)
    {
        // A std::map keeps kinds in ascending order, so loops over it handle kind 0 first.
        std::map<unsigned, std::vector<int>> cards;
        for (size_t i = 0; i < puzzle.GetCards().size(); ++i)
            cards[puzzle.GetCards()[i].kind].push_back(static_cast<int>(i));
        return cards;
    }
};

TEST(CardsDealing, KindsComeInTurnEachUpToItsPairs)
{
    struct Case {
        int columns, rows;
        std::vector<int> pairs;
        std::vector<int> cells_of_kind; // empty: refused
    };
    // Example for {3, 1, 2} on 4 x 3: 12 cells need 6 pairs; dealing 0, 1, 2, 0, 2, 0 gives 3, 1
    // and 2 pairs, so 6, 2 and 4 cells.
    const Case cases[] = {
        {4, 3, {2, 2, 2}, {4, 4, 4}},  // 0, 1, 2, 0, 1, 2
        {4, 3, {5, 5, 5}, {4, 4, 4}},  // more pairs than the grid needs
        {4, 3, {3, 1, 2}, {6, 2, 4}},  // 0, 1, 2, 0, 2, 0: a spent kind is passed over
        {4, 3, {0, 6}, {0, 12}},       // an entry without pairs is never dealt
        {2, 1, {1}, {2}},
        {0, 3, {1}, {0}},              // no cells, nothing to deal
        {3, 3, {5}, {}},               // odd
        {4, 3, {1, 1, 1}, {}},         // too few pairs
        {4, 3, {}, {}},                // no entries
        {4, 3, {0, 0}, {}},
    };
    for (const Case& c : cases)
        for (uint32_t seed : {1u, 7u, 42u}) {
            ovra::core::seed_random(seed);
            // The third argument is the cell count, so the 0 x 3 case asks for 0 cells and gets an
            // empty deal, not a refusal.
            const auto kinds = DealCards(Entries(c.pairs), c.columns, c.columns * c.rows);
            ASSERT_EQ(kinds.has_value(), !c.cells_of_kind.empty()) << c.columns << " x " << c.rows;
            if (!kinds)
                continue;
            // at() throws on a kind beyond the entries, so a stray kind fails the test instead of
            // writing out of range.
            std::vector<int> cells(c.pairs.size(), 0);
            for (const unsigned kind : *kinds)
                ++cells.at(kind);
            EXPECT_EQ(cells, c.cells_of_kind) << c.columns << " x " << c.rows << " seed " << seed;
        }
}

TEST_F(CardsPuzzle, AGridThatCannotBeDealtIsRefusedAndAnEmptyOneIsSolvedAtOnce)
{
    // An odd cell count, no entries at all, and one pair for twelve cells: each must be refused
    // with a warning.
    for (const auto& [columns, rows, pairs] :
         {std::tuple{3, 3, std::vector<int>{5}}, std::tuple{4, 3, std::vector<int>{}},
          std::tuple{4, 3, std::vector<int>{1}}}) {
        ReportRecorder reports;
        EXPECT_FALSE(OpenGrid(columns, rows, pairs)) << columns << " x " << rows;
        EXPECT_TRUE(reports.Has(ovra::core::report_warning, "cannot be dealt"));
    }
    // A grid with no cells opens and reports solved then finished on its first frame.
    const auto empty = OpenGrid(0, 3, {1});
    ASSERT_TRUE(empty);
    Frame(*host);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
}

TEST_F(CardsPuzzle, ASeededGridIsSolvedPairByPairAndUncoversThePicture)
{
    ovra::core::seed_random(4);
    const auto puzzle = OpenGrid(4, 3, {2, 2, 2});
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->GetSize(), ovra::core::point(96, 72));
    const auto kinds = ByKind(*puzzle);
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(PixelAt(*puzzle, 0), 0x202020u) << "face down";
    // Hovering over a card and running a frame puts the gold HoverCard sprite over it.
    input->MoveTo(static_cast<int>(puzzle->CellCentre(0).x), static_cast<int>(puzzle->CellCentre(0).y));
    Frame(*host);
    EXPECT_TRUE(puzzle->IsHoverVisible());
    EXPECT_EQ(PixelAt(*puzzle, 0), kGold) << "the highlight";

    for (const auto& [kind, cards] : kinds)
        for (size_t pair = 0; pair < cards.size(); pair += 2) {
            ClickCard(*puzzle, cards[pair]);
            ClickCard(*puzzle, cards[pair + 1]);
            // Each pair is clicked twice then frames run until its first card is gone, so pairs
            // are solved one at a time.
            ASSERT_TRUE(RunUntil([&] { return State(*puzzle, cards[pair]) == CCardsPuzzleWidget::CARD_GONE; }));
            if (kind == 0 && pair == 0) {
                EXPECT_EQ(PixelAt(*puzzle, cards[pair]), kRed) << "the picture under the pair";
            }
        }
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"solved", "finished"}));
    EXPECT_FALSE(puzzle->IsAutoSolving());
    // Solved by the player, not by Solve, so auto-solving stays false while the solved picture
    // shows.
    EXPECT_EQ(PixelAt(*puzzle, 5), kGreen) << "the solved picture";
}

TEST_F(CardsPuzzle, AnUnequalPairTurnsBackAndTheWaitingCardCanBeTurnedBack)
{
    ovra::core::seed_random(9);
    const auto puzzle = OpenGrid(4, 3, {2, 2, 2});
    const auto kinds = ByKind(*puzzle);
    // Different kinds, so a and b form an unequal pair.
    const int a = kinds.at(0)[0], b = kinds.at(1)[0];
    ClickCard(*puzzle, a);
    ClickCard(*puzzle, b);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetOpenCards().empty(); }));
    EXPECT_EQ(State(*puzzle, a), CCardsPuzzleWidget::CARD_DOWN);
    EXPECT_EQ(State(*puzzle, b), CCardsPuzzleWidget::CARD_DOWN);

    // A single open card with no partner can be clicked again to turn it back down.
    ClickCard(*puzzle, a);
    ASSERT_TRUE(RunUntil([&] { return State(*puzzle, a) == CCardsPuzzleWidget::CARD_UP; }));
    EXPECT_EQ(PixelAt(*puzzle, a), kGold) << "its face";
    ClickCard(*puzzle, a);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetOpenCards().empty(); }));
    EXPECT_EQ(State(*puzzle, a), CCardsPuzzleWidget::CARD_DOWN);
}

// A wrong pair lies face up for its moment, both faces in view, so that the player can remember
// them; only then does it turn back.
TEST_F(CardsPuzzle, AnUnequalPairShowsBothFacesForItsMomentBeforeTurningBack)
{
    constexpr float frame = 0.05f;
    for (const float moment : {-1.0f, 0.5f}) { // the default of about a second, and half of it
        SCOPED_TRACE(moment);
        ovra::core::seed_random(9);
        const auto puzzle = OpenGrid(4, 3, {2, 2, 2}, 2, moment);
        const auto kinds = ByKind(*puzzle);
        const int a = kinds.at(0)[0], b = kinds.at(1)[0];
        ClickCard(*puzzle, a);
        ClickCard(*puzzle, b);
        // Keeps the hover highlight off the cells so the sampled pixels are the faces.
        input->MoveTo(500, 500); // no highlight over the cards
        const auto both_up = [&] {
            return State(*puzzle, a) == CCardsPuzzleWidget::CARD_UP &&
                   State(*puzzle, b) == CCardsPuzzleWidget::CARD_UP;
        };
        ASSERT_TRUE(RunUntil(both_up));
        const float shown = moment < 0.0f ? 1.0f : moment;
        // For a moment of 0.5 this checks 9 frames of 0.05 s, 0.45 s in all, staying just inside
        // the moment.
        for (int held = 1; held < static_cast<int>(shown / frame); ++held) {
            Frame(*host, frame);
            ASSERT_TRUE(both_up()) << "turned back after " << held << " frames";
        }
        EXPECT_EQ(PixelAt(*puzzle, a), kGold) << "the first face at the end of the moment";
        EXPECT_EQ(PixelAt(*puzzle, b), kGreen) << "the second face at the end of the moment";
        // The turn back must begin within 3 frames of the moment's end.
        EXPECT_TRUE(RunUntil([&] { return State(*puzzle, a) == CCardsPuzzleWidget::CARD_TURNING_DOWN; }, 3));
        ASSERT_TRUE(RunUntil([&] { return puzzle->GetOpenCards().empty(); }));
        EXPECT_EQ(PixelAt(*puzzle, b), 0x202020u) << "face down again";
        // Removes the grid so the next moment starts from a fresh one.
        puzzle->RemoveFromParent();
    }
}

TEST_F(CardsPuzzle, NoMoreCardsTurnThanThePairsThatMayBeOpen)
{
    struct Case {
        int setting;
        size_t open;
    };
    // A setting of 0 or below behaves like 1 pair (2 cards); 2 allows 4 open cards.
    for (const Case c : {Case{0, 2}, Case{-3, 2}, Case{1, 2}, Case{2, 4}}) {
        ovra::core::seed_random(3);
        const auto puzzle = OpenGrid(4, 3, {2, 2, 2}, c.setting);
        // OnLeftDown is called directly without frames between, so no card turns back in the
        // meantime.
        for (int card = 0; card < 6; ++card) { // all in one frame: nothing turns back between
            const ovra::core::point at = puzzle->CellCentre(card);
            input->MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
            puzzle->OnLeftDown();
        }
        EXPECT_EQ(puzzle->GetOpenCards().size(), c.open) << "max_simultaneous_pairs " << c.setting;
        EXPECT_FALSE(puzzle->IsHoverVisible()) << "no highlight while the list is full";
        puzzle->RemoveFromParent();
    }
}

TEST_F(CardsPuzzle, SolveWhileCardsTurnWaitsThenEveryPairMatches)
{
    ovra::core::seed_random(12);
    const auto puzzle = OpenGrid(4, 3, {2, 2, 2});
    const auto kinds = ByKind(*puzzle);
    input->MoveTo(static_cast<int>(puzzle->CellCentre(kinds.at(0)[0]).x),
                  static_cast<int>(puzzle->CellCentre(kinds.at(0)[0]).y));
    // A press and release over two short frames starts the card turning up without finishing the
    // turn.
    input->SetButton(0, true);
    Frame(*host, 0.01f);
    input->SetButton(0, false);
    Frame(*host, 0.01f);
    ASSERT_EQ(State(*puzzle, kinds.at(0)[0]), CCardsPuzzleWidget::CARD_TURNING_UP);
    // Solve during a turn only marks the solve as pending; it proceeds after the turn, turns up
    // all 12 cards, then removes every pair.
    puzzle->Solve();
    EXPECT_EQ(puzzle->GetPuzzleState(), PUZZLE_SOLVE_PENDING);
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_AUTO_SOLVED; }));
    EXPECT_EQ(puzzle->GetOpenCards().size(), 12u) << "every card turned up";
    ASSERT_TRUE(RunUntil([&] { return puzzle->GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_TRUE(puzzle->IsAutoSolving());
    for (const Card& card : puzzle->GetCards())
        EXPECT_EQ(card.state, CCardsPuzzleWidget::CARD_GONE);
}

} // namespace
