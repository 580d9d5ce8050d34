#pragma once

#include "core/geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// The mini-puzzle that wins a construction's plan, as the epochs file describes it. A plain
// value: the puzzle widget keeps its own copy of it at each start.
struct PuzzleDescription {
    struct JigsawItem {
        std::string sprite;
        ovra::core::point initial_pos;
        ovra::core::point dest_pos;
        std::string emitter;
        ovra::core::point emitter_offset;
    };

    // One ring of the circles puzzle.
    struct CirclesItem {
        std::string sprite;
        std::string emitter;
        ovra::core::point emitter_offset;
        bool fixed = false;
    };

    struct Card {
        std::string sprite;
        int pairs_count = 0;
    };

    struct CardsSettings {
        std::vector<Card> cards;
        std::string match_emitter;
        ovra::core::point match_emitter_offset;
        float match_emitter_scale = 0.0f;
        std::string grid_sprite;
        ovra::core::point grid_offset;
        ovra::core::point card_offset;
        ovra::core::point card_size_mod;
        ovra::core::point card_step_mod;
    };

    struct SearchItem {
        std::string sprite;
        ovra::core::point offset;
    };

    struct SearchDisappear {
        std::string emitter;
        ovra::core::point offset;
    };

    std::string type; // "move" (also when empty), "cards", "jigsaw", "circles", "search"
    std::string sprite;
    std::string solved_sprite;
    ovra::core::point offset;
    ovra::core::point active_area_offset;
    ovra::core::ipoint parts; // columns, rows
    int score = 0;
    // The solved emitter; when set it replaces the kind's own, offset included.
    std::string over_picture;
    ovra::core::point over_picture_offset;
    std::vector<JigsawItem> jigsaw_items;
    bool rotation = false;
    std::vector<CirclesItem> circles_items;
    float min_angle = 0.0f; // degrees
    CardsSettings cards;
    int stages = 0;
    std::vector<SearchDisappear> search_disappears;
    std::vector<SearchItem> search_items;
};

// Fills the description from a "Puzzle" element. `default_parts` ("columns, rows") is the grid
// of a description without its own "parts"; a text without two numbers gives (0, 0).
void ReadPuzzleDescription(const ovra::CXmlNode& puzzle, const std::string& default_parts,
                           PuzzleDescription& out);

// How many pairs the search puzzle has the player find: its stages, at least one. Each stage's
// pair is an item not yet used as a pair, so a description needs as many items.
size_t SearchPairsToFind(const PuzzleDescription& description);
