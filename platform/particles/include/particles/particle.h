#pragma once

#include "particles/vec2.h"

#include <array>
#include <cstdint>

namespace particles {

// One living particle. The engine reads colour, frame and corners to draw it as a quad.
struct Particle {
    Vec2 position;
    Vec2 velocity; // pixels per second
    float age = 0.0f; // milliseconds
    float life = 0.0f; // milliseconds
    float angle = 0.0f; // turn of the quad, degrees
    float spin = 0.0f; // degrees per second
    float size_factor = 1.0f; // picked at birth
    Vec2 half_extent; // half width and height of the quad as last updated
    uint32_t argb = 0xFFFFFFFFu;
    int frame = 0; // index into its type's frames

    // Left-top, right-top, right-bottom, left-bottom of the unturned quad, turned about the
    // particle's position.
    std::array<Vec2, 4> corners() const;
};

} // namespace particles
