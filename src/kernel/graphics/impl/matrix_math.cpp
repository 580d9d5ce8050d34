/*
 * Builds 4 x 4 matrices for row vectors, where a point is (x, y, z, 1) times the matrix and the
 * translation sits in row 3.
 */
#include "kernel/graphics/impl/matrix_math.h"

#include <cmath>

namespace ovra::kernel_impl {

SMatrix Multiply(const SMatrix& a, const SMatrix& b)
{
    SMatrix result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row][k] * b.m[k][col];
            result.m[row][col] = sum;
        }
    return result;
}

SMatrix Translation(float x, float y, float z)
{
    SMatrix result;
    result.m[3][0] = x;
    result.m[3][1] = y;
    result.m[3][2] = z;
    return result;
}

SMatrix Scaling(float x, float y, float z)
{
    SMatrix result;
    result.m[0][0] = x;
    result.m[1][1] = y;
    result.m[2][2] = z;
    return result;
}

SMatrix RotationZ(float angle)
{
    SMatrix result;
    const float c = std::cos(angle), s = std::sin(angle);
    result.m[0][0] = c;
    result.m[0][1] = s;
    // For a row vector, (1, 0) lands on (c, s), so a positive angle turns x toward y.
    result.m[1][0] = -s;
    result.m[1][1] = c;
    return result;
}

SMatrix OrthoOffCenter(float left, float right, float bottom, float top, float near, float far)
{
    SMatrix result;
    // Example: left 0, right 640 gives m00 = 2/640 and m30 = 640 / -640 = -1, so x 0 maps to -1
    // and x 640 to 1; depth becomes (z - near) / (far - near), near to 0 and far to 1.
    result.m[0][0] = 2.0f / (right - left);
    result.m[1][1] = 2.0f / (top - bottom);
    result.m[2][2] = 1.0f / (far - near);
    result.m[3][0] = (left + right) / (left - right);
    result.m[3][1] = (top + bottom) / (bottom - top);
    result.m[3][2] = near / (near - far);
    return result;
}

void TransformPoint(const SMatrix& m, float& x, float& y, float& z)
{
    const float in[4] = {x, y, z, 1.0f};
    float out[4] = {};
    for (int col = 0; col < 4; ++col)
        for (int k = 0; k < 4; ++k)
            out[col] += in[k] * m.m[k][col];
    // A w of 0 is treated as 1, so such a point comes back undivided instead of infinite.
    const float w = out[3] != 0.0f ? out[3] : 1.0f;
    x = out[0] / w;
    y = out[1] / w;
    z = out[2] / w;
}

} // namespace ovra::kernel_impl
