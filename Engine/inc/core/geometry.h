/*
 * Float and integer 2D values for positions, sizes and rectangles. point and rect carry the
 * arithmetic; ipoint and irect hold int32_t coordinates with only equality, size and validity. A
 * rect stores its four edges rather than a position and a size, so the size is always derived as
 * right minus left, bottom minus top, and the position-and-size constructor converts once.
 * invalid_point and invalid_rect are the shared markers for unset values.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace ovra::core {

struct point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr point() = default;
    constexpr point(float x_, float y_) : x(x_), y(y_) {}

    void Set(float x_, float y_) { x = x_, y = y_; }
    point operator+(const point& o) const { return {x + o.x, y + o.y}; }
    point operator-(const point& o) const { return {x - o.x, y - o.y}; }
    point& operator+=(const point& o) { x += o.x, y += o.y; return *this; }
    point& operator-=(const point& o) { x -= o.x, y -= o.y; return *this; }
    point operator*(float factor) const { return {x * factor, y * factor}; }
    // Exact comparison with no tolerance: values reached by different arithmetic can differ in the
    // last bit and compare unequal.
    bool operator==(const point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const point& o) const { return !(*this == o); }
    float Distance(const point& o) const
    {
        const float dx = x - o.x, dy = y - o.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    static float Distance(const point& a, const point& b) { return a.Distance(b); }
    // Plain sum of the coordinates, not a length: (3, 4) gives 7.
    float GetSum() const { return x + y; }
};

inline point operator*(float factor, const point& p) { return p * factor; }

struct ipoint {
    int32_t x = 0;
    int32_t y = 0;

    ipoint() = default;
    ipoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    bool operator==(const ipoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const ipoint& o) const { return !(*this == o); }
};

// Right and bottom are the far edges: width = right - left.
struct rect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr rect() = default;
    constexpr rect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    // From a position and a size.
    rect(const point& pos, const point& size)
        : left(pos.x), top(pos.y), right(pos.x + size.x), bottom(pos.y + size.y)
    {
    }

    void Set(float l, float t, float r, float b) { left = l, top = t, right = r, bottom = b; }
    float GetWidth() const { return right - left; }
    float GetHeight() const { return bottom - top; }
    // For (0, 0, 10, 4) this is (5, 2).
    point GetCenter() const { return {(left + right) / 2, (top + bottom) / 2}; }
    point GetSize() const { return {GetWidth(), GetHeight()}; }
    // Twice the centre, with no division: (0, 0, 10, 4) gives (10, 4).
    point GetCornerSum() const { return {left + right, top + bottom}; }
    point GetTopLeft() const { return {left, top}; }
    // Edges count as inside.
    bool Contains(const point& p) const
    {
        return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
    }
    // w and h are the total growth, split evenly between opposite edges: Inflate(4, 2) on (0, 0,
    // 10, 10) gives (-2, -1, 12, 11), so the width grows by 4. Negative values shrink the rect.
    void Inflate(float w, float h)
    {
        left -= w / 2, top -= h / 2, right += w / 2, bottom += h / 2;
    }
    rect& operator+=(const point& p)
    {
        left += p.x, right += p.x, top += p.y, bottom += p.y;
        return *this;
    }
    rect operator+(const point& p) const
    {
        rect moved = *this;
        return moved += p;
    }
    void Unite(const rect& o)
    {
        // A default rect of all zeros is not neutral here: uniting it with (5, 5, 8, 8) gives (0,
        // 0, 8, 8). If one operand is NaN, fmin and fmax return the other.
        left = std::fmin(left, o.left), top = std::fmin(top, o.top);
        right = std::fmax(right, o.right), bottom = std::fmax(bottom, o.bottom);
    }
    // Zero width or height counts as invalid, so invalid_rect and every LeftEdgeOffset result fail
    // this test.
    bool IsValid() const { return right > left && bottom > top; }
    // The left edge moved by the offset, as a rectangle of zero width.
    rect LeftEdgeOffset(const point& offset) const
    {
        // For (10, 20, 50, 60) and offset (5, 1) this gives (15, 21, 15, 61).
        return {left + offset.x, top + offset.y, left + offset.x, bottom + offset.y};
    }
    static rect LeftEdgeOffset(const rect& r, const point& offset)
    {
        return r.LeftEdgeOffset(offset);
    }
    bool operator==(const rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const rect& o) const { return !(*this == o); }
};

// Marks a point that was never set, and what geometry getters answer when they have no
// target. Far outside any screen, yet finite, so that arithmetic on it stays defined.
inline constexpr point invalid_point{-1.0e8f, -1.0e8f};
// Zero size at invalid_point, so IsValid() is false and Contains matches only that one point.
inline constexpr rect invalid_rect{invalid_point.x, invalid_point.y, invalid_point.x,
                                   invalid_point.y};

struct irect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    irect() = default;
    irect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    // Plain int32_t subtraction; edges near the type's limits can overflow.
    int32_t GetWidth() const { return right - left; }
    int32_t GetHeight() const { return bottom - top; }
    // Zero-area rects are invalid here too.
    bool IsValid() const { return right > left && bottom > top; }
    bool operator==(const irect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const irect& o) const { return !(*this == o); }
};

} // namespace ovra::core
