/*
 * Packs rectangles into a fixed area by keeping a skyline: a left-to-right run of segments, each
 * with the lowest free row above its stretch. insert tries each start segment, and rest_row finds
 * the highest row among the segments that width would span. claim then puts one segment at the
 * rectangle's bottom edge in place of those it covers and merges equal neighbours.
 */
#include "skyline.h"

#include <algorithm>
#include <climits>

namespace particles {

Skyline::Skyline(int width, int height) : _width(width), _height(height)
{
    _segments.push_back({0, 0, width});
}

int Skyline::rest_row(std::size_t i, int width) const
{
    int row = 0;
    // The caller stops before any start where x + width passes the area width, and the segments
    // always span the whole width, so the loop stays in range.
    for (int covered = 0; covered < width; ++i) {
        row = std::max(row, _segments[i].y);
        covered += _segments[i].width;
    }
    return row;
}

std::optional<Spot> Skyline::insert(int width, int height)
{
    if (width <= 0 || height <= 0 || width > _width || height > _height)
        return std::nullopt;
    int best_row = INT_MAX;
    std::size_t best = 0;
    for (std::size_t i = 0; i < _segments.size() && _segments[i].x + width <= _width; ++i) {
        const int row = rest_row(i, width);
        // Strict < keeps the leftmost of equal rows; rows 3, 1, 1 pick the second start.
        if (row + height <= _height && row < best_row) {
            best_row = row;
            best = i;
        }
    }
    if (best_row == INT_MAX)
        return std::nullopt;
    const Spot spot{_segments[best].x, best_row};
    claim(best, width, best_row + height);
    return spot;
}

void Skyline::claim(std::size_t i, int width, int bottom)
{
    const int left = _segments[i].x;
    const int right = left + width;
    // Drop or trim every segment under the new one, then put it in their place.
    std::size_t j = i;
    while (j < _segments.size() && _segments[j].x < right) {
        Segment& s = _segments[j];
        if (s.x + s.width <= right) {
            ++j;
            continue;
        }
        // A segment at x 4 with width 6, under a claim ending at 7, becomes x 7 with width 3.
        s.width -= right - s.x;
        s.x = right;
        break;
    }
    _segments.erase(_segments.begin() + static_cast<std::ptrdiff_t>(i),
                    _segments.begin() + static_cast<std::ptrdiff_t>(j));
    _segments.insert(_segments.begin() + static_cast<std::ptrdiff_t>(i), Segment{left, bottom, width});
    // Neighbours at the same row become one segment.
    for (std::size_t k = 0; k + 1 < _segments.size();) {
        if (_segments[k].y == _segments[k + 1].y) {
            _segments[k].width += _segments[k + 1].width;
            _segments.erase(_segments.begin() + static_cast<std::ptrdiff_t>(k + 1));
        } else {
            ++k;
        }
    }
}

} // namespace particles
