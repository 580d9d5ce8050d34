#pragma once

namespace ovra::gfx3d_impl {

struct SScreenPoint {
    float x, y, depth;
};

struct SScreenRect {
    int x, y, width, height;
};

// Projects (x, y, z) through the combined matrix m and the projection matrix p (16 floats
// each, the 3D library's storage order) into the rectangle; y is not flipped. False for a
// point at depth 0 in front of the camera, which has no projection.
bool ProjectToRect(const float* m, const float* p, float x, float y, float z,
                   const SScreenRect& rect, SScreenPoint& out);

} // namespace ovra::gfx3d_impl
