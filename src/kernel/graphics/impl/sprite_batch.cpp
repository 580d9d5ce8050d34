/*
 * Streams sprite vertices through one GPU buffer with room for 16 full batches, next to a fixed
 * index buffer of quads. Callers fill Vertices(), then Upload copies the first count of them
 * behind the previous batch and returns their first vertex for the draw; when they no longer fit,
 * the store is replaced and writing starts again at 0.
 */
#include "kernel/graphics/impl/sprite_batch.h"

#include <cstdint>
#include <cstring>

namespace ovra::kernel_impl {

CSpriteBatch::CSpriteBatch() : _vertices(vertex_capacity)
{
    glGenVertexArrays(1, &_vertex_array);
    glBindVertexArray(_vertex_array);
    glGenBuffers(1, &_vertex_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(SSpriteVertex) * stream_capacity, nullptr,
                 GL_STREAM_DRAW);
    // Called while the vertex array and buffer are bound, so the array records these attribute
    // pointers.
    DescribeVertexFormat(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1, sizeof(SSpriteVertex));

    std::vector<uint16_t> indices;
    indices.reserve(quad_capacity * 6);
    for (int quad = 0; quad < quad_capacity; ++quad) {
        const auto base = static_cast<uint16_t>(quad * 4);
        // Two triangles sharing corners 0 and 2 per quad: quad 3 uses vertices 12 to 15, and the
        // largest index, 4003, fits in 16 bits.
        for (int corner : {0, 1, 2, 2, 3, 0})
            indices.push_back(static_cast<uint16_t>(base + corner));
    }
    glGenBuffers(1, &_quad_indices);
    // An element buffer bound while a vertex array is bound is stored in that array, which is why
    // the array is unbound only afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quad_indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

CSpriteBatch::~CSpriteBatch()
{
    glDeleteVertexArrays(1, &_vertex_array);
    glDeleteBuffers(1, &_vertex_buffer);
    glDeleteBuffers(1, &_quad_indices);
}

int CSpriteBatch::Upload(int count)
{
    glBindBuffer(GL_ARRAY_BUFFER, _vertex_buffer);
    // Example: stream_capacity is 64064 vertices; with the cursor at 64000, a batch of 100 would
    // end at 64100, so the store is replaced and the batch goes at 0. count is read from
    // _vertices, so it may not exceed vertex_capacity.
    if (_stream_cursor + count > stream_capacity) {
        // A fresh store: the draws still reading the old one never wait for the new writes.
        glBufferData(GL_ARRAY_BUFFER, sizeof(SSpriteVertex) * stream_capacity, nullptr,
                     GL_STREAM_DRAW);
        _stream_cursor = 0;
    }
    const int first = _stream_cursor;
    const auto offset = static_cast<GLintptr>(sizeof(SSpriteVertex)) * first;
    const auto bytes = static_cast<GLsizeiptr>(sizeof(SSpriteVertex)) * count;
    // Nothing drawn since the last fresh store reads this range, so no wait is needed.
    void* range = glMapBufferRange(GL_ARRAY_BUFFER, offset, bytes,
                                   GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT |
                                       GL_MAP_UNSYNCHRONIZED_BIT);
    if (range) {
        std::memcpy(range, _vertices.data(), static_cast<size_t>(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        // When mapping fails, the same bytes go through glBufferSubData.
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, _vertices.data());
    }
    _stream_cursor += count;
    return first;
}

void DescribeVertexFormat(int format, int stride)
{
    // Offsets into the bound GL_ARRAY_BUFFER are passed as pointers, as glVertexAttribPointer
    // takes them.
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    size_t offset = 0;
    // Locations match the sprite vertex shader: 0 position, 1 colour, 2 uv, 3 normal.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offset));
    offset += 3 * sizeof(float);
    if (format & FVF_NORMAL) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offset));
        offset += 3 * sizeof(float);
    } else {
        glDisableVertexAttribArray(3);
        // A format without normals gets the constant normal (0, 0, 1).
        glVertexAttrib3f(3, 0.0f, 0.0f, 1.0f);
    }
    if (format & FVF_DIFFUSE) {
        glEnableVertexAttribArray(1);
        // Size GL_BGRA reads the four colour bytes blue first and hands them to the shader as rgba
        // normalised to 0..1.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offset));
        offset += 4;
    } else {
        glDisableVertexAttribArray(1);
        glVertexAttrib4f(1, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (format & FVF_TEX1) {
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offset));
    } else {
        glDisableVertexAttribArray(2);
        glVertexAttrib2f(2, 0.0f, 0.0f);
    }
}

} // namespace ovra::kernel_impl
