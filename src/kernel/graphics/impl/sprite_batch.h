#pragma once

#include "kernel/graphics/impl/gl_api.h"
#include "kernel/sprite_types.h"

#include <vector>

namespace ovra::kernel_impl {

// The batch vertex buffer and the quad index buffer that all 2D drawing goes through. Each
// batch is appended to the GPU buffer behind the ones before it, so a frame of many small
// batches (a texture change every few quads) costs one small write each; the buffer gets a fresh
// store only when a batch no longer fits behind the others.
class CSpriteBatch {
public:
    static constexpr int quad_capacity = 1001;
    static constexpr int vertex_capacity = quad_capacity * 4;
    static constexpr int stream_capacity = vertex_capacity * 16;

    CSpriteBatch();
    ~CSpriteBatch();
    CSpriteBatch(const CSpriteBatch&) = delete;
    CSpriteBatch& operator=(const CSpriteBatch&) = delete;

    SSpriteVertex* Vertices() { return _vertices.data(); }
    GLuint GetVertexArray() const { return _vertex_array; }
    GLuint GetQuadIndices() const { return _quad_indices; }
    // Sends the first count vertices to the GPU; returns where the first of them is in the
    // GPU buffer, for the draw.
    int Upload(int count);

private:
    std::vector<SSpriteVertex> _vertices;
    GLuint _vertex_array = 0;
    GLuint _vertex_buffer = 0;
    GLuint _quad_indices = 0;
    // Where the next batch goes in the GPU buffer.
    int _stream_cursor = 0;
};

// Points the attributes of the bound vertex array at a buffer of vertices in a flexible vertex
// format (position, normal, diffuse colour, one texture coordinate pair, in that order).
void DescribeVertexFormat(int format, int stride);

} // namespace ovra::kernel_impl
