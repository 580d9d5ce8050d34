#pragma once

#include "irr/irrlicht_api.h"

namespace irr::video {

// A vertex of the engine buffer: position, normal and one texture coordinate pair.
struct SMeshVertex {
    f32 x, y, z;
    f32 nx, ny, nz;
    f32 u, v;
};
static_assert(sizeof(SMeshVertex) == 32);

// Reads the triangles of an indexed list, each vertex by its own type and each index by its
// own width.
struct SMeshVertexReader {
    const void* _vertices;
    u32 _vertex_count;
    E_VERTEX_TYPE _vertex_type;
    const void* _indices;
    E_INDEX_TYPE _index_type;

    // Writes the three vertices of the triangle; false (nothing written) when an index points
    // past the vertices.
    bool ReadTriangle(u32 triangle, SMeshVertex* out) const;

private:
    u32 IndexAt(u32 position) const;
    const S3DVertex& VertexAt(u32 index) const;
};

} // namespace irr::video
