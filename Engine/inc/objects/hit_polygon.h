#pragma once

#include "core/geometry.h"

#include <vector>

namespace ovra {

// An outline for pointer tests: points in texels of the sprite's source rectangle, placed on
// the screen the way the sprite's picture is.
struct SHitPolygon {
    std::vector<core::point> _points;
    std::vector<core::point> _transformed; // screen points, same count

    struct SPlacement {
        core::point _picture_size;   // the source rectangle's size in texels
        core::point _texel_to_local; // texels to unscaled sprite units
        core::point _origin;         // hot spot, unscaled sprite units
        core::point _scale;          // unscaled sprite units to screen units
        float _angle = 0.0f;         // degrees
        core::point _offset;         // the sprite's position
        bool _flip_x = false;
        bool _flip_y = false;
    };

    void Place(const SPlacement& placement);
    // A winding test over the closed outline; points on an edge or a vertex are inside.
    bool Contains(float x, float y) const;
};

} // namespace ovra
