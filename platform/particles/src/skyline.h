#pragma once

#include <optional>
#include <vector>

namespace particles {

struct Spot {
    int x = 0;
    int y = 0;
};

// Bottom-left skyline packing of rectangles into one area: each rectangle goes where its top
// edge is lowest (nearest y = 0), then leftmost.
class Skyline {
public:
    Skyline(int width, int height);

    // Claims a width by height rectangle; nothing when none fits.
    std::optional<Spot> insert(int width, int height);

private:
    struct Segment {
        int x;
        int y; // the lowest free row above this stretch
        int width;
    };

    // The row a rectangle of this width would rest on when its left edge starts segment i.
    int rest_row(std::size_t i, int width) const;
    void claim(std::size_t i, int width, int bottom);

    int _width;
    int _height;
    std::vector<Segment> _segments;
};

} // namespace particles
