#pragma once

#include <compare>
#include <memory>
#include <set>

// A move the hint may show: the swap of two neighbouring cells and how far the nearer of them
// lies from the cell the search started at. Ordered by distance, then by the cells, so a move
// found from both of its cells is held once.
struct MoveRecord {
    int distance = 0;
    int lower = 0;
    int higher = 0;

    auto operator<=>(const MoveRecord&) const = default;
};

using MoveCandidates = std::set<MoveRecord>;
using SharedMoveCandidates = std::shared_ptr<MoveCandidates>;

// The candidate search stops widening once it holds this many moves.
inline constexpr unsigned kMaxMoveCandidates = 10;
