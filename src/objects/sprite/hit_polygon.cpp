/*
 * Tests whether a point lies inside a sprite's hit outline. Place maps the stored texel points
 * through flip, texel scale, origin, scale, rotation and offset into _transformed, and Contains
 * reads only _transformed, so Place must run first. Contains walks the outline and sums the octant
 * steps each vertex makes around the point, which counts turns in eighths. A non-zero sum means
 * inside, and a point on a vertex or on an edge also counts as inside.
 */
#include "objects/hit_polygon.h"

#include "objects/sprite_geometry.h"

#include <cmath>

namespace ovra {

namespace {

constexpr float kEpsilon = 0.00001f;
constexpr float kOnEdge = 0.001f;

// These tolerances let points that lie on an octant border fall into a sector instead of between
// sectors.
bool at_least(float a, float b) { return a - b >= -kEpsilon; }
bool not_below_zero(float v) { return v >= -kEpsilon; }
bool at_most_zero(float v) { return v <= kEpsilon; }

// The octant 1..8 of (dx, dy) around the tested point, 0 on the point itself.
int octant(float dx, float dy)
{
    if (dx > dy && not_below_zero(dy))
        return 1;
    if (dx > 0 && at_least(dy, dx))
        return 2;
    if (dx > -dy && at_most_zero(dx))
        return 3;
    if (dy > 0 && at_least(-dx, dy))
        return 4;
    if (dy > dx && at_most_zero(dy))
        return 5;
    if (at_least(dx, dy) && dx < 0)
        return 6;
    if (-dy > dx && not_below_zero(dx))
        return 7;
    if (at_least(dy, -dx) && dy < 0)
        return 8;
    return 0;
}

} // namespace

void SHitPolygon::Place(const SPlacement& placement)
{
    _transformed.resize(_points.size());
    const turn rotation(placement._angle);
    for (size_t i = 0; i < _points.size(); ++i) {
        core::point texel = _points[i];
        // A flipped picture shows each texel mirrored inside the source rectangle.
        if (placement._flip_x)
            texel.x = placement._picture_size.x - texel.x;
        if (placement._flip_y)
            texel.y = placement._picture_size.y - texel.y;
        // The origin is subtracted before scaling and rotation, so both act about the origin.
        core::point q(texel.x * placement._texel_to_local.x - placement._origin.x,
                      texel.y * placement._texel_to_local.y - placement._origin.y);
        q.x *= placement._scale.x;
        q.y *= placement._scale.y;
        _transformed[i] = rotation.Apply(q) + placement._offset;
    }
}

bool SHitPolygon::Contains(float x, float y) const
{
    const size_t count = _transformed.size();
    if (count == 0)
        return false;
    int sum = 0;
    int previous_octant = 0;
    // The walk returns to the first point so that every outline is closed.
    for (size_t i = 0; i <= count; ++i) {
        const core::point& point = _transformed[i % count];
        const int current = octant(point.x - x, point.y - y);
        if (current == 0)
            return true;
        if (i > 0) {
            const core::point& previous = _transformed[i - 1];
            int step = current - previous_octant;
            // A step of 4 jumps to the opposite octant, which leaves the direction unclear. The
            // sign of the cross product tells on which side of the edge the point lies, and a
            // value near zero means the point is on the edge.
            if (std::abs(step) == 4) {
                const float cross = (x - previous.x) * (point.y - previous.y) -
                                    (y - previous.y) * (point.x - previous.x);
                if (std::fabs(cross) < kOnEdge)
                    return true;
                step = cross > 0 ? -4 : 4;
            }
            // Steps wrap into the range -4..4. Example: octant 8 to octant 1 is -7, which becomes
            // +1.
            if (step > 4)
                step -= 8;
            else if (step < -4)
                step += 8;
            sum += step;
        }
        previous_octant = current;
    }
    // A full loop around the point sums to ±8, while an outside point sums to 0.
    return sum != 0;
}

} // namespace ovra
