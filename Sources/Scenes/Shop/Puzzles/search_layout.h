#pragma once

#include "core/geometry.h"

#include <vector>

namespace ovra {
class CXmlNode;
}

// Where the search puzzle may show its items: places relative to the background picture, each
// jittered by up to pos_deviation per axis, and how far apart the pair's two places must lie.
struct SearchLayout {
    std::vector<ovra::core::point> places;
    ovra::core::point pos_deviation;
    float min_pair_x_diff = 0.0f;
    float min_pair_y_diff = 0.0f;
    float min_pair_distance = 0.0f;

    // Whether the pair may stand at places a and b.
    bool IsPairApart(const ovra::core::point& a, const ovra::core::point& b) const;
    // Whether there are places for both items of the pair.
    bool HasRoomForPair() const { return places.size() >= 2; }
};

// Every "Layout" child of the node, in document order.
std::vector<SearchLayout> ReadSearchLayouts(const ovra::CXmlNode& layouts);
