/*
 * Tests ReadPuzzleDescription, which fills a PuzzleDescription from a Puzzle element and a
 * fallback text for the parts. The tests cover the attributes every kind shares, the solved
 * emitter, how the parts fall back, and how each type reads only its own child block while
 * ignoring the blocks of other types.
 */
#include "Scenes/Shop/puzzle_description.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

// Every test that leaves default_parts out falls back to "3, 3".
PuzzleDescription ReadPuzzle(const std::string& puzzle, const std::string& default_parts = "3, 3")
{
    PuzzleDescription description;
    ReadPuzzleDescription(XmlElement(puzzle, "Puzzle"), default_parts, description);
    return description;
}

TEST(PuzzleDescription, CommonFieldsAndTheSolvedEmitter)
{
    // The parts are written "4 2" and active_area_offset "1,2", so both a space and a comma
    // without a space are read as separators.
    const PuzzleDescription move =
        ReadPuzzle("<Puzzle type='move' sprite='p' solved_sprite='s' offset='10, 20' score='150' "
                   "parts='4 2' active_area_offset='1,2'>"
                   "<SolvedEffect><Emitter over_picture='glow'/></SolvedEffect></Puzzle>");
    EXPECT_EQ(move.type, "move");
    EXPECT_EQ(move.sprite, "p");
    EXPECT_EQ(move.solved_sprite, "s");
    EXPECT_EQ(move.offset, ovra::core::point(10, 20));
    EXPECT_EQ(move.active_area_offset, ovra::core::point(1, 2));
    EXPECT_EQ(move.parts, ovra::core::ipoint(4, 2));
    EXPECT_EQ(move.score, 150);
    // The emitter comes with its offset, (0, 0) when the description gives none.
    EXPECT_EQ(move.over_picture, "glow");
    EXPECT_EQ(move.over_picture_offset, ovra::core::point(0, 0));
    // min_angle stays 0 for any type other than circles.
    EXPECT_EQ(move.min_angle, 0.0f);
}

// "<Puzzle/>" has no parts of its own, so the second argument decides. A pair parses with a comma
// or a space, while a single number or an empty text gives (0, 0).
TEST(PuzzleDescription, PartsFallBackToTheCallersTextThenToNothing)
{
    const struct {
        const char* default_parts;
        ovra::core::ipoint parts;
    } cases[] = {{"5, 4", {5, 4}}, {"6 2", {6, 2}}, {"7", {0, 0}}, {"", {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadPuzzle("<Puzzle/>", c.default_parts).parts, c.parts)
            << "default '" << c.default_parts << "'";
}

// For cards, the Items and Circles blocks are ignored, so min_angle stays 0 despite
// min_angle='10', and a Card without pairs_count reads 0.
TEST(PuzzleDescription, EachKindReadsOnlyItsOwnBlock)
{
    const PuzzleDescription cards = ReadPuzzle(
        "<Puzzle type='cards'><Cards grid_sprite='g' grid_offset='1,1' card_offset='2,2' "
        "card_size_mod='3,3' card_step_mod='4,4'>"
        "<CardsMatchEmitter alias='m' offset='5,5' scale='0.5'/>"
        "<Card sprite='a' pairs_count='2'/><Card sprite='b'/></Cards>"
        "<Items><Item sprite='x'/></Items><Circles min_angle='10'/></Puzzle>");
    ASSERT_EQ(cards.cards.cards.size(), 2u);
    EXPECT_EQ(cards.cards.cards[0].pairs_count, 2);
    EXPECT_EQ(cards.cards.cards[1].sprite, "b");
    EXPECT_EQ(cards.cards.cards[1].pairs_count, 0);
    EXPECT_EQ(cards.cards.match_emitter, "m");
    EXPECT_EQ(cards.cards.match_emitter_scale, 0.5f);
    EXPECT_EQ(cards.cards.card_step_mod, ovra::core::point(4, 4));
    EXPECT_TRUE(cards.jigsaw_items.empty());
    EXPECT_TRUE(cards.search_items.empty());
    EXPECT_EQ(cards.min_angle, 0.0f);

    // rotation is read from the Items element itself, not from any one Item.
    const PuzzleDescription jigsaw = ReadPuzzle(
        "<Puzzle type='jigsaw'><Items rotation='true'>"
        "<Item sprite='j1' initial_pos='1,2' dest_pos='3,4' emitter='e' emitter_offset='5,6'/>"
        "<Item sprite='j2'/></Items></Puzzle>");
    ASSERT_EQ(jigsaw.jigsaw_items.size(), 2u);
    EXPECT_TRUE(jigsaw.rotation);
    EXPECT_EQ(jigsaw.jigsaw_items[0].dest_pos, ovra::core::point(3, 4));
    EXPECT_EQ(jigsaw.jigsaw_items[0].emitter_offset, ovra::core::point(5, 6));
    EXPECT_EQ(jigsaw.jigsaw_items[1].sprite, "j2");

    // Without a min_angle attribute the circles type gets 30, and an Item without fixed reads
    // false.
    const PuzzleDescription circles = ReadPuzzle(
        "<Puzzle type='circles'><Circles><Item sprite='c' fixed='1'/><Item/></Circles></Puzzle>");
    EXPECT_EQ(circles.min_angle, 30.0f);
    ASSERT_EQ(circles.circles_items.size(), 2u);
    EXPECT_TRUE(circles.circles_items[0].fixed);
    EXPECT_FALSE(circles.circles_items[1].fixed);

    // For search, Disappears is read from inside Items, next to the Item elements.
    const PuzzleDescription search = ReadPuzzle(
        "<Puzzle type='search' stages='3'><Items><Item sprite='s1' offset='1,1'/>"
        "<Disappears><Disappear emitter='d' offset='2,2'/></Disappears></Items></Puzzle>");
    EXPECT_EQ(search.stages, 3);
    ASSERT_EQ(search.search_items.size(), 1u);
    EXPECT_EQ(search.search_items[0].offset, ovra::core::point(1, 1));
    ASSERT_EQ(search.search_disappears.size(), 1u);
    EXPECT_EQ(search.search_disappears[0].emitter, "d");

    // A search without an Items block still reads its stages and leaves both lists empty.
    const PuzzleDescription bare_search = ReadPuzzle("<Puzzle type='search' stages='2'/>");
    EXPECT_EQ(bare_search.stages, 2);
    EXPECT_TRUE(bare_search.search_items.empty());
    EXPECT_TRUE(bare_search.search_disappears.empty());
}

} // namespace
