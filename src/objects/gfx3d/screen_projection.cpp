/*
 * Projects one point through a view-style matrix and a projection matrix into a screen rectangle.
 */
#include "objects/gfx3d/screen_projection.h"

namespace ovra::gfx3d_impl {

bool ProjectToRect(const float* m, const float* p, float x, float y, float z,
                   const SScreenRect& rect, SScreenPoint& out)
{
    // The matrices are read column-major, with elements 12 to 14 as the translation.
    const float vx = x * m[0] + y * m[4] + z * m[8] + m[12];
    const float vy = x * m[1] + y * m[5] + z * m[9] + m[13];
    const float vz = x * m[2] + y * m[6] + z * m[10] + m[14];
    const float vw = x * m[3] + y * m[7] + z * m[11] + m[15];
    if (-vz == 0.0f)
        return false;
    // The division uses the view-space depth −vz, not the projected w.
    const float k = 1.0f / -vz;
    const float px = p[0] * vx + p[4] * vy + p[8] * vz + p[12] * vw;
    const float py = p[1] * vx + p[5] * vy + p[9] * vz + p[13] * vw;
    const float pz = p[2] * vx + p[6] * vy + p[10] * vz + p[14] * vw;
    // The normalized −1 to 1 range maps onto the rectangle: −1 lands on rect.x and 1 on rect.x +
    // width.
    out.x = (k * px * 0.5f + 0.5f) * static_cast<float>(rect.width) + static_cast<float>(rect.x);
    out.y = (k * py * 0.5f + 0.5f) * static_cast<float>(rect.height) + static_cast<float>(rect.y);
    // The normalized depth is mapped from −1 to 1 onto 0 to 1.
    out.depth = (k * pz + 1.0f) * 0.5f;
    return true;
}

} // namespace ovra::gfx3d_impl
