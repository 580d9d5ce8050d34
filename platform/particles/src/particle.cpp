/*
 * Gives a particle's four quad corners in world space: the half extents in order around the quad,
 * rotated by the angle unless it is zero, then added to the position.
 */
#include "particles/particle.h"

namespace particles {

std::array<Vec2, 4> Particle::corners() const
{
    const float hx = half_extent.x, hy = half_extent.y;
    const std::array<Vec2, 4> local{Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}};
    std::array<Vec2, 4> out;
    for (std::size_t i = 0; i < local.size(); ++i)
        out[i] = position + (angle == 0.0f ? local[i] : rotated(local[i], angle));
    return out;
}

} // namespace particles
