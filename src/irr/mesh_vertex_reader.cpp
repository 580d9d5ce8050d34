/*
 * Copies triangles from raw library vertex and index arrays into engine vertices, reading each
 * index at its own width and each vertex at its own type's stride.
 */
#include "irr/mesh_vertex_reader.h"

namespace irr::video {

bool SMeshVertexReader::ReadTriangle(u32 triangle, SMeshVertex* out) const
{
    u32 corners[3];
    for (u32 i = 0; i < 3; ++i) {
        // Triangle t uses index positions 3t to 3t+2 (triangle 2 reads 6, 7 and 8); all three are
        // checked before out is touched.
        corners[i] = IndexAt(triangle * 3 + i);
        if (corners[i] >= _vertex_count)
            return false;
    }
    for (u32 i = 0; i < 3; ++i) {
        const S3DVertex& vertex = VertexAt(corners[i]);
        out[i] = {vertex.Pos.X,    vertex.Pos.Y,    vertex.Pos.Z,    vertex.Normal.X,
                  vertex.Normal.Y, vertex.Normal.Z, vertex.TCoords.X, vertex.TCoords.Y};
    }
    return true;
}

u32 SMeshVertexReader::IndexAt(u32 position) const
{
    if (_index_type == EIT_32BIT)
        return static_cast<const u32*>(_indices)[position];
    return static_cast<const u16*>(_indices)[position];
}

const S3DVertex& SMeshVertexReader::VertexAt(u32 index) const
{
    switch (_vertex_type) {
    // Indexing as the derived vertex type keeps that type's stride; the result is its S3DVertex
    // base part.
    case EVT_2TCOORDS: return static_cast<const S3DVertex2TCoords*>(_vertices)[index];
    case EVT_TANGENTS: return static_cast<const S3DVertexTangents*>(_vertices)[index];
    default: return static_cast<const S3DVertex*>(_vertices)[index];
    }
}

} // namespace irr::video
