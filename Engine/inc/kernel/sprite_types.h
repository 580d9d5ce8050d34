#pragma once

#include "core/ref_ptr.h"
#include "kernel/buffers.h"
#include "kernel/texture.h"

#include <cstdint>
#include <vector>

namespace ovra {

// The device's one vertex format for 2D drawing (24 bytes).
struct SSpriteVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t color = 0xFFFFFFFFu; // ARGB
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(SSpriteVertex) == 24);

// A line; both ends take z and the colour.
struct SLine {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, z = 0.0f;
    uint32_t color = 0xFFFFFFFFu;
};

// _render_state 0 keeps the current state.
struct STriangle {
    SSpriteVertex _vertices[3];
    core::ref_ptr<ITexture> _texture;
    int32_t _render_state = 0;
};

// Drawn as the triangles 0-1-2 and 2-3-0.
struct SSpriteQuad {
    SSpriteVertex _vertices[4];
    core::ref_ptr<ITexture> _texture;
    int32_t _render_state = 0;
};

// A run of quads: four vertices per quad, _count quads drawn.
struct SQuadBatch {
    std::vector<SSpriteVertex> _vertices;
    int32_t _count = 0;
    core::ref_ptr<ITexture> _texture;
    int32_t _render_state = 0;
};

enum EPrimitiveKind : int {
    PRIMITIVE_LINES = 0,
    PRIMITIVE_TRIANGLES = 1,
    PRIMITIVE_QUADS = 2,
};

// A mesh drawn at once from the caller's buffers. A null index buffer means the device's
// quad indices (quad k: 4k, 4k+1, 4k+2, 4k+2, 4k+3, 4k).
struct SMeshDesc {
    core::ref_ptr<IVertexBuffer> _vertex_buffer;
    core::ref_ptr<IIndexBuffer> _index_buffer;
    int32_t _primitive = PRIMITIVE_TRIANGLES;
    int32_t _first_quad = 0;
    int32_t _count = 0;
    core::ref_ptr<ITexture> _texture;
    core::ref_ptr<ITexture> _texture2;
    int32_t _render_state = 0;
};

struct SColorValue {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

enum ELightType : int { LIGHT_POINT = 1, LIGHT_SPOT = 2, LIGHT_DIRECTIONAL = 3 };

// Angles are half-angles in degrees.
struct SLightDesc {
    SColorValue _ambient;
    SColorValue _diffuse;
    SColorValue _specular;
    float _attenuation0 = 0.0f;
    float _attenuation1 = 0.0f;
    float _attenuation2 = 0.0f;
    float _outer_cone = 0.0f;
    float _inner_cone = 0.0f;
    float _falloff = 0.0f;
    float _position[3] = {0.0f, 0.0f, 0.0f};
    float _direction[3] = {0.0f, 0.0f, 0.0f};
    float _range = 0.0f;
    int32_t _type = LIGHT_POINT;
};

// 4 x 4 matrix for row vectors (v' = v M), stored row by row.
struct SMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

} // namespace ovra
