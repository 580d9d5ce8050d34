#pragma once

#include <cmath>

namespace particles {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float f) const { return {x * f, y * f}; }
    Vec2& operator+=(const Vec2& o) { x += o.x, y += o.y; return *this; }
    bool operator==(const Vec2&) const = default;
};

// Degrees; a positive angle turns from +x towards +y (clockwise on a y-down screen).
inline Vec2 rotated(const Vec2& v, float degrees)
{
    const float rad = degrees * 0.017453292519943295f;
    const float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace particles
