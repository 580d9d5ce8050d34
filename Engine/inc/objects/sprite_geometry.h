#pragma once

#include "core/geometry.h"

#include <cmath>

namespace ovra {

// A turn by an angle in degrees, positive from +x towards +y (clockwise on the screen).
struct turn {
    float _cos = 1.0f;
    float _sin = 0.0f;

    explicit turn(float degrees)
    {
        // Degrees to radians in single precision.
        constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
        const float radians = degrees * kDegreesToRadians;
        _cos = std::cos(radians);
        _sin = std::sin(radians);
    }

    core::point Apply(const core::point& p) const
    {
        return {p.x * _cos - p.y * _sin, p.x * _sin + p.y * _cos};
    }
};

} // namespace ovra
