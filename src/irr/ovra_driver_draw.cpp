/*
 * Draws vertex and index lists with the engine's graphics by copying triangles into one shared
 * engine vertex buffer. drawMeshBuffer and drawVertexPrimitiveList check and count the request,
 * DrawTriangles splits it into parts that fit the buffer, and DrawBufferPart sends each filled
 * part with the current render state and first texture. Each part is written to the buffer and
 * drawn before the next part reuses the buffer, so the buffer's contents change between draws.
 */
#include "irr/ovra_driver.h"

#include "irr/mesh_vertex_reader.h"

namespace irr::video {

void COvraDriver::drawVertexPrimitiveList(const void* vertices, u32 vertexCount,
                                          const void* indexList, u32 primCount,
                                          E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                          E_INDEX_TYPE iType)
{
    // A list over the limit is logged and dropped whole; it is not split or counted.
    if (primCount > getMaximalPrimitiveCount()) {
        if (_logger)
            _logger->log("Too many primitives in one draw; the list is refused.", ELL_ERROR);
        return;
    }
    // Counted before the checks below, so lists that are then skipped still count as drawn.
    _primitives_drawn += primCount;
    if (vertexCount == 0 || primCount == 0 || !Prepare3dStates(vType))
        return;
    // Only indexed triangle lists reach the engine; other primitive types are dropped without a
    // message.
    if (pType != scene::EPT_TRIANGLES || !vertices || !indexList)
        return;
    DrawTriangles(vertices, vertexCount, indexList, primCount, vType, iType);
}

void COvraDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return;
    // The mesh buffer is always drawn as a triangle list, so 9 indices give 3 triangles and any
    // leftover index is ignored.
    drawVertexPrimitiveList(mb->getVertices(), mb->getVertexCount(), mb->getIndices(),
                            mb->getIndexCount() / 3, mb->getVertexType(), scene::EPT_TRIANGLES,
                            mb->getIndexType());
}

void COvraDriver::DrawTriangles(const void* vertices, u32 vertex_count, const void* indices,
                                u32 count, E_VERTEX_TYPE vertex_type, E_INDEX_TYPE index_type)
{
    // Each triangle takes three vertices of the engine buffer, so long lists go out in parts.
    constexpr u32 part_triangles = buffer_vertices / 3;
    const SMeshVertexReader reader{vertices, vertex_count, vertex_type, indices, index_type};
    // With 3000 buffer vertices a part holds 1000 triangles, so 2500 triangles go out as 1000,
    // 1000 and 500.
    for (u32 first = 0; first < count; first += part_triangles) {
        const u32 part = core::min_(part_triangles, count - first);
        auto* out = static_cast<SMeshVertex*>(
            _vertex_buffer ? _vertex_buffer->Lock(0, static_cast<int>(part * 3), 0) : nullptr);
        // If the buffer can't be locked, this part and every later part are left undrawn.
        if (!out)
            return;
        u32 written = 0;
        // Triangles the reader rejects are skipped, and the rest are packed together, so written
        // may be smaller than part.
        for (u32 triangle = first; triangle < first + part; ++triangle)
            if (reader.ReadTriangle(triangle, out + written * 3))
                ++written;
        _vertex_buffer->Unlock();
        DrawBufferPart(written);
    }
}

void COvraDriver::DrawBufferPart(u32 triangles)
{
    if (triangles == 0)
        return;
    ovra::SMeshDesc mesh;
    mesh._vertex_buffer = _vertex_buffer;
    mesh._primitive = ovra::PRIMITIVE_TRIANGLES;
    mesh._count = static_cast<int>(triangles);
    // The texture is set only when the first current texture is an engine texture wrapper;
    // otherwise the mesh keeps its default texture.
    if (const auto* wrapper = dynamic_cast<const ovra::ITextureWrapper*>(_current_textures[0]))
        mesh._texture = wrapper->GetTexture();
    // The render state is applied again before each part because parts may follow other draws.
    _graphics.ApplyRenderState(_render_state);
    _graphics.DrawMesh(mesh);
}

} // namespace irr::video
