/*
 * Reads a "Puzzle" element into a `PuzzleDescription`: first the fields every kind shares, then
 * the one section that its "type" selects. A type other than "cards", "jigsaw", "circles" or
 * "search" (including an empty one) reads only the shared fields. List sections go through
 * `ReadList`, which resizes the vector to the number of elements found, so reading again replaces
 * earlier entries. Every lookup supplies its own default, so a missing attribute gives an empty
 * string, zero, false or the origin.
 */
#include "Scenes/Shop/puzzle_description.h"

#include "core/parsers.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <algorithm>

namespace {

// A default-built point, the fallback for every missing point attribute.
const ovra::core::point origin;

// Every element below `parent` selected by `path`, each read into a list entry in document order.
template <class Item, class ReadItem>
void ReadList(const ovra::CXmlNode& parent, const char* path, std::vector<Item>& out,
              ReadItem read_item)
{
    const ovra::CXmlNodeList nodes = parent.SelectNodes(path);
    // The list gets exactly one default item per selected element; no match gives an empty list.
    out.assign(nodes.GetCount(), Item{});
    for (unsigned i = 0; i < nodes.GetCount(); ++i)
        read_item(nodes.GetItem(i), out[i]);
}

void ReadCards(const ovra::CXmlNode& cards_node, PuzzleDescription::CardsSettings& cards)
{
    cards.grid_sprite = cards_node.GetString("grid_sprite");
    cards.grid_offset = cards_node.GetPoint("grid_offset", origin);
    cards.card_size_mod = cards_node.GetPoint("card_size_mod", origin);
    cards.card_step_mod = cards_node.GetPoint("card_step_mod", origin);
    cards.card_offset = cards_node.GetPoint("card_offset", origin);
    const ovra::CXmlNode emitter = cards_node.SelectNode("CardsMatchEmitter");
    cards.match_emitter = emitter.GetString("alias");
    cards.match_emitter_offset = emitter.GetPoint("offset", origin);
    cards.match_emitter_scale = emitter.GetFloat("scale", 0.0f);
    ReadList(cards_node, "Card", cards.cards, [](const ovra::CXmlNode& node, auto& card) {
        card.sprite = node.GetString("sprite");
        card.pairs_count = node.GetInt("pairs_count", 0);
    });
}

void ReadJigsaw(const ovra::CXmlNode& items, PuzzleDescription& out)
{
    out.rotation = items.GetBool("rotation", false);
    ReadList(items, "Item", out.jigsaw_items, [](const ovra::CXmlNode& node, auto& item) {
        item.sprite = node.GetString("sprite");
        item.initial_pos = node.GetPoint("initial_pos", origin);
        item.dest_pos = node.GetPoint("dest_pos", origin);
        item.emitter = node.GetString("emitter");
        item.emitter_offset = node.GetPoint("emitter_offset", origin);
    });
}

void ReadCircles(const ovra::CXmlNode& circles, PuzzleDescription& out)
{
    // An absent "min_angle" reads as 30, not as the struct's 0.
    out.min_angle = circles.GetFloat("min_angle", 30.0f);
    ReadList(circles, "Item", out.circles_items, [](const ovra::CXmlNode& node, auto& item) {
        item.sprite = node.GetString("sprite");
        item.emitter = node.GetString("emitter");
        item.emitter_offset = node.GetPoint("emitter_offset", origin);
        item.fixed = node.GetBool("fixed", false);
    });
}

void ReadSearch(const ovra::CXmlNode& puzzle, PuzzleDescription& out)
{
    out.stages = puzzle.GetInt("stages", 0);
    const ovra::CXmlNode items = puzzle.SelectNode("Items");
    // Search items are read from "Items", and their disappear effects from "Items/Disappears".
    ReadList(items, "Item", out.search_items, [](const ovra::CXmlNode& node, auto& item) {
        item.sprite = node.GetString("sprite");
        item.offset = node.GetPoint("offset", origin);
    });
    ReadList(items.SelectNode("Disappears"), "Disappear", out.search_disappears,
             [](const ovra::CXmlNode& node, auto& disappear) {
                 disappear.emitter = node.GetString("emitter");
                 disappear.offset = node.GetPoint("offset", origin);
             });
}

} // namespace

void ReadPuzzleDescription(const ovra::CXmlNode& puzzle, const std::string& default_parts,
                           PuzzleDescription& out)
{
    out.type = puzzle.GetString("type");
    out.score = puzzle.GetInt("score", 0);
    out.sprite = puzzle.GetString("sprite");
    out.solved_sprite = puzzle.GetString("solved_sprite");
    out.offset = puzzle.GetPoint("offset", origin);
    // Example: with `default_parts` "4, 3" and no own "parts", the grid is (4, 3); text without
    // two numbers gives (0, 0).
    out.parts = puzzle.GetIntPoint("parts", ovra::core::parse_ipoint(default_parts, {0, 0}));
    out.active_area_offset = puzzle.GetPoint("active_area_offset", origin);
    const ovra::CXmlNode emitter = puzzle.SelectNode("SolvedEffect").SelectNode("Emitter");
    out.over_picture = emitter.GetString("over_picture");
    out.over_picture_offset = emitter.GetPoint("over_picture_offset", origin);

    // Only the matching kind's fields are written; the other kinds' fields keep whatever `out`
    // held before.
    if (out.type == "cards")
        ReadCards(puzzle.SelectNode("Cards"), out.cards);
    else if (out.type == "jigsaw")
        ReadJigsaw(puzzle.SelectNode("Items"), out);
    else if (out.type == "circles")
        ReadCircles(puzzle.SelectNode("Circles"), out);
    else if (out.type == "search")
        ReadSearch(puzzle, out);
}

size_t SearchPairsToFind(const PuzzleDescription& description)
{
    // A stage count of 0 or below still asks for one pair; 3 asks for 3.
    return static_cast<size_t>(std::max(1, description.stages));
}
