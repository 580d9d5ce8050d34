#include "field_patterns.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace levelgen {

int Spot::EdgeDistance() const { return std::min({x, y, width - 1 - x, height - 1 - y}); }

namespace {

// Twice the distance from the middle of the field, so that odd and even sizes stay whole.
int TwiceFromMiddleX(const Spot& s) { return std::abs(2 * s.x - (s.width - 1)); }
int TwiceFromMiddleY(const Spot& s) { return std::abs(2 * s.y - (s.height - 1)); }

// ---- Shapes: the cells cut out of the field's rectangle ----

bool Full(const Spot&) { return true; }

// The two lowest cells of the outer columns.
bool Corners(const Spot& s) { return !((s.x == 0 || s.x == s.width - 1) && s.y >= s.height - 2); }

// The four corner cells.
bool Notch(const Spot& s)
{
    return !((s.x == 0 || s.x == s.width - 1) && (s.y == 0 || s.y == s.height - 1));
}

// The corners cut diagonally, three cells at each.
bool Octagon(const Spot& s)
{
    const int dx = std::min(s.x, s.width - 1 - s.x);
    const int dy = std::min(s.y, s.height - 1 - s.y);
    return dx + dy >= 2;
}

// Two-by-two squares out of the corners.
bool Plus(const Spot& s)
{
    const int dx = std::min(s.x, s.width - 1 - s.x);
    const int dy = std::min(s.y, s.height - 1 - s.y);
    return dx >= 2 || dy >= 2;
}

// A hole of one or two cells each way in the middle.
bool Hole(const Spot& s) { return TwiceFromMiddleX(s) > 1 || TwiceFromMiddleY(s) > 1; }

// The middle rows narrowed by a cell on each side.
bool Waist(const Spot& s)
{
    return !((s.x == 0 || s.x == s.width - 1) && TwiceFromMiddleY(s) <= 3);
}

// The top corners cut away in steps, like a bowl.
bool Bowl(const Spot& s)
{
    const int dx = std::min(s.x, s.width - 1 - s.x);
    return s.y >= 2 - dx;
}

// ---- Puzzle patterns ----

// Every cell, doubled in the middle and tripled at its heart.
int All(const Spot& s) { return 1 + (s.EdgeDistance() >= 2) + (s.EdgeDistance() >= 4); }

// The block inside a margin of two cells.
int Middle(const Spot& s) { return s.EdgeDistance() >= 2 ? s.EdgeDistance() - 1 : 0; }

// The lower half, deeper towards the bottom.
int Bottom(const Spot& s)
{
    const int half = s.height / 2;
    return s.y >= half ? 1 + (s.y - half) / 2 : 0;
}

// The ring of cells one and two in from the edge.
int Ring(const Spot& s)
{
    const int d = s.EdgeDistance();
    return d == 1 || d == 2 ? d : 0;
}

// Every other cell, doubled away from the edge.
int Checker(const Spot& s) { return (s.x + s.y) % 2 == 0 ? 1 + (s.EdgeDistance() >= 2) : 0; }

// Both diagonals of the field's square part, doubled where they near the middle.
int Diagonals(const Spot& s)
{
    const bool on = s.x == s.y || s.x == s.width - 1 - s.y || s.x == s.y + s.width - s.height ||
                    s.x == s.height - 1 - s.y;
    return on ? 1 + (s.EdgeDistance() >= 2) : 0;
}

// The middle row and column, doubled where they cross.
int Cross(const Spot& s)
{
    const bool column = TwiceFromMiddleX(s) <= 1;
    const bool row = TwiceFromMiddleY(s) <= 1;
    return column + row;
}

// The outer cells.
int Border(const Spot& s) { return s.EdgeDistance() == 0 ? 1 : 0; }

// Every third column, doubled in its lower half.
int Columns(const Spot& s) { return s.x % 3 == 1 ? 1 + (2 * s.y >= s.height) : 0; }

template <class Rule>
struct Named {
    std::string_view name;
    Rule rule;
};

template <class Rule, std::size_t N>
Rule Find(const Named<Rule> (&list)[N], const std::string& name)
{
    for (const auto& entry : list)
        if (entry.name == name)
            return entry.rule;
    return nullptr;
}

} // namespace

ShapeRule find_shape(const std::string& name)
{
    static const Named<ShapeRule> shapes[] = {
        {"full", Full},   {"corners", Corners}, {"notch", Notch}, {"octagon", Octagon},
        {"plus", Plus},   {"hole", Hole},       {"waist", Waist}, {"bowl", Bowl}};
    return Find(shapes, name);
}

PuzzleRule find_puzzle(const std::string& name)
{
    static const Named<PuzzleRule> puzzles[] = {
        {"all", All},           {"middle", Middle},       {"bottom", Bottom},
        {"ring", Ring},         {"checker", Checker},     {"diagonals", Diagonals},
        {"cross", Cross},       {"border", Border},       {"columns", Columns}};
    return Find(puzzles, name);
}

} // namespace levelgen
