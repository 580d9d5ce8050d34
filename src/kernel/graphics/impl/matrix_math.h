#pragma once

#include "kernel/sprite_types.h"

namespace ovra::kernel_impl {

// Matrices for row vectors: Multiply(a, b) applies a first, then b.
SMatrix Multiply(const SMatrix& a, const SMatrix& b);
SMatrix Translation(float x, float y, float z);
SMatrix Scaling(float x, float y, float z);
SMatrix RotationZ(float angle);
// Left-handed orthographic projection onto depth 0 to 1.
SMatrix OrthoOffCenter(float left, float right, float bottom, float top, float near, float far);
// Where a row vector lands: (x, y, z, 1) times m, divided by w.
void TransformPoint(const SMatrix& m, float& x, float& y, float& z);

} // namespace ovra::kernel_impl
