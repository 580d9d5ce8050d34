/*
 * Collects lines, triangles and quads into one sprite batch and sends it to the device in Flush,
 * while meshes draw straight from their own vertex and index buffers. BeginAppend runs before
 * every batched append and flushes whenever the primitive kind, render state or texture changes or
 * the batch is full, so each draw call covers one kind under one state and texture. DrawMesh
 * flushes the batch and enters mesh mode, which the next batched append leaves. Each draw feeds
 * its kind, count, vertex bytes or buffer ids and the device state into the _drawn digest. The
 * transform, matrix and clip setters flush first, then rebuild the base matrices and send either
 * those or the custom set.
 */
#include "kernel/graphics/impl/dx9_buffers.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "kernel/graphics/impl/dx9_texture.h"
#include "kernel/graphics/impl/matrix_math.h"

#include "core/color.h"

#include <algorithm>
#include <cmath>

namespace ovra::kernel_impl {
namespace {

// Indexed by _kind in Flush, so the batch kinds are 0, 1 and 2 in this order.
constexpr int batch_vertices_per[] = {2, 3, 4}; // lines, triangles, quads
// Per-batch limits: 2000 lines and 1000 quads are 4000 vertices each, and 1332 triangles are 3996.
constexpr int max_lines = 2000;
constexpr int max_triangles = 1332;
constexpr int max_quads = 1000;
// A batch of more than this many primitives gets one extra primitive in Flush, with zero color and
// all its vertices at one point.
constexpr int drawless_threshold = 200;

} // namespace

// World y grows downwards; a quad with whole-unit edges covers whole pixels.
SMatrix CDx9Graphics::WorldProjection(int width, int height) const
{
    // Trace with height 600: world y 0 becomes -0 + 600 = 600, the top of the ortho range, and y
    // 600 becomes 0, its bottom.
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return Multiply(Multiply(Scaling(1, -1, 1), Translation(0, h, 0)),
                    OrthoOffCenter(0, w, 0, h, 0, 1));
}

SMatrix CDx9Graphics::FitMatrix() const
{
    // A render target uses world units as they are; the screen gets the fit scale, then the fit
    // offset.
    if (_target)
        return SMatrix{};
    return Multiply(Scaling(_fit->_sx, _fit->_sy, 1), Translation(_fit->_ox, _fit->_oy, 0));
}

void CDx9Graphics::SendMatrices()
{
    // The custom set stays in use from the first SetMatrix until SetTransform or SetClipRect
    // clears _custom_active.
    const SMatrix* set = _custom_active ? _custom : _base;
    _device->SetMatrices(set[WORLD], set[VIEW], set[PROJECTION]);
}

core::ipoint CDx9Graphics::TargetSize() const
{
    if (_target)
        return _target->GetTexture()->GetSize();
    return {_present->_width, _present->_height};
}

void CDx9Graphics::SetFullViewport()
{
    const core::ipoint size = TargetSize();
    _device->SetViewport(0, 0, size.x, size.y, size.y);
}

void CDx9Graphics::LeaveMeshMode()
{
    // Clearing the cached buffers makes the next DrawMesh bind them again, and vertex color comes
    // back on because DrawMesh turns it off for formats without a diffuse color.
    _mesh_vertices = nullptr;
    _mesh_indices = nullptr;
    _mesh_first_quad = -1;
    _mesh_mode = false;
    if (_device)
        _device->SetVertexColor(true);
}

void CDx9Graphics::BindTexture(int stage, ITexture* texture)
{
    // A texture of another implementation binds nothing to the stage.
    auto* own = dynamic_cast<CDx9IncTexture*>(texture);
    _device->SetTexture(stage, own ? own->GetGlTexture() : nullptr);
}

// Steps 1 to 6 of every append; run is the quad count of a run, 0 for a single primitive.
// False when the primitive is dropped.
bool CDx9Graphics::BeginAppend(int kind, int run, int state_id,
                               const core::ref_ptr<ITexture>* texture)
{
    // With no open scene or no batch the primitive is dropped before any state changes.
    if (!_scene_open || !_batch)
        return false;
    if (_mesh_mode)
        LeaveMeshMode();
    // One batch holds one kind, so a change draws what is pending first.
    if (kind != _kind) {
        Flush();
        _kind = kind;
    }
    // A run of quads goes out first when it would fill the batch to the brim.
    const bool full = kind == BATCH_LINES       ? _count >= max_lines
                      : kind == BATCH_TRIANGLES ? _count > max_triangles
                      : run > 0                 ? _count + run >= max_quads
                                                : _count >= max_quads;
    // Example for a run: with 10 quads held and a run of 990, 10 + 990 reaches 1000 and the 10 go
    // out first; a single quad flushes only once 1000 are held.
    if (full)
        Flush();
    // Lines always draw under state 1; for other kinds a state of 0 keeps the current one.
    if (kind == BATCH_LINES) {
        if (_current_state != 1)
            SetRenderState(1);
    } else if (state_id != 0 && state_id != _current_state) {
        SetRenderState(state_id);
    }
    // A null texture pointer means untextured; either change flushes first so pending primitives
    // keep the texture they were added with.
    if (!texture) {
        if (_texture) {
            Flush();
            _texture = nullptr;
            BindTexture(0, nullptr);
        }
    } else if (*texture != _texture) {
        Flush();
        _texture = *texture;
        BindTexture(0, _texture.get());
    }
    return true;
}

void CDx9Graphics::AppendVertices(const SSpriteVertex* vertices, int count)
{
    // Writes at _cursor with no bound check, relying on BeginAppend having flushed a full batch.
    SSpriteVertex* out = _batch->Vertices() + _cursor;
    std::copy(vertices, vertices + count, out);
    // The global alpha is baked into each vertex color here, so SetAlpha needs no flush.
    if (_alpha != 1.0f)
        for (int i = 0; i < count; ++i)
            out[i].color = core::scale_alpha(out[i].color, _alpha);
    _cursor += count;
}

void CDx9Graphics::Flush()
{
    if (!_scene_open || !_batch)
        return;
    // The extra primitive counts in _count, so the draw call below covers it too.
    if (_count > drawless_threshold) {
        SSpriteVertex drawless;
        drawless.x = 1.0f - _cx;
        drawless.y = 1.0f - _cy;
        drawless.z = 0.5f;
        drawless.color = 0;
        std::fill_n(_batch->Vertices() + _cursor, batch_vertices_per[_kind], drawless);
        _cursor += batch_vertices_per[_kind];
        ++_count;
    }
    // An empty batch draws nothing but still resets the counters below.
    if (_count != 0) {
        AddBatchTo(_drawn);
        NoteUnclearedDraw();
        const int first = _batch->Upload(_cursor);
        const GLuint vertex_array = _batch->GetVertexArray();
        // Lines take 2 vertices and triangles 3 per primitive; quads take 6 indices each, two
        // triangles from the batch's quad index buffer, starting at the vertex Upload returned.
        if (_kind == BATCH_LINES)
            _device->Draw(vertex_array, GL_LINES, first, _count * 2);
        else if (_kind == BATCH_TRIANGLES)
            _device->Draw(vertex_array, GL_TRIANGLES, first, _count * 3);
        else
            _device->DrawIndexed(vertex_array, GL_TRIANGLES, _count * 6, first);
    }
    _count = 0;
    _cursor = 0;
}

void CDx9Graphics::AddBatchTo(frame_digest& digest) const
{
    // Kind in the high 32 bits, count in the low: kind 2 with 5 primitives adds
    // 0x0000000200000005; then come the vertex bytes written so far and the device state.
    digest.Add(static_cast<uint64_t>(_kind) << 32 | static_cast<uint32_t>(_count));
    digest.AddBytes(_batch->Vertices(), static_cast<size_t>(_cursor) * sizeof(SSpriteVertex));
    _device->AddStateTo(digest);
}

// What lay in a framebuffer that was not cleared shows through what is drawn over it, and no
// digest knows it.
void CDx9Graphics::NoteUnclearedDraw()
{
    if (!_scene_cleared)
        NoteNewContent();
}

void CDx9Graphics::DrawLine(const SLine& line)
{
    // Lines take no texture and state 1.
    if (!BeginAppend(BATCH_LINES, 0, 1, nullptr))
        return;
    SSpriteVertex ends[2];
    ends[0].x = line.x0;
    ends[0].y = line.y0;
    ends[1].x = line.x1;
    ends[1].y = line.y1;
    for (auto& end : ends) {
        end.z = line.z;
        end.color = line.color;
    }
    AppendVertices(ends, 2);
    ++_count;
}

void CDx9Graphics::DrawTriangle(const STriangle& triangle)
{
    if (!BeginAppend(BATCH_TRIANGLES, 0, triangle._render_state, &triangle._texture))
        return;
    AppendVertices(triangle._vertices, 3);
    ++_count;
}

void CDx9Graphics::DrawQuad(const SSpriteQuad& quad)
{
    if (!BeginAppend(BATCH_QUADS, 0, quad._render_state, &quad._texture))
        return;
    AppendVertices(quad._vertices, 4);
    ++_count;
}

// Runs longer than the batch holds go out in pieces.
void CDx9Graphics::DrawQuads(const SQuadBatch& batch)
{
    // Only whole quads the vector holds are drawn: 10 vertices with _count 5 give 2 quads.
    const int available = static_cast<int>(batch._vertices.size() / 4);
    int remaining = std::min(batch._count, available);
    const SSpriteVertex* vertices = batch._vertices.data();
    // Runs go out 1000 quads at most: 2500 quads append 1000, 1000, then 500, and BeginAppend
    // flushes before each run that would reach the limit.
    while (remaining > 0) {
        const int run = std::min(remaining, max_quads);
        if (!BeginAppend(BATCH_QUADS, run, batch._render_state, &batch._texture))
            return;
        AppendVertices(vertices, run * 4);
        _count += run;
        vertices += run * 4;
        remaining -= run;
    }
}

void CDx9Graphics::DrawMesh(const SMeshDesc& mesh)
{
    if (!_scene_open || !_batch)
        return;
    // Entering mesh mode draws the pending batch, since mesh draws bypass it.
    if (!_mesh_mode) {
        Flush();
        _mesh_mode = true;
    }
    // The mesh vertex array is bound on every call; the buffers behind it are rebound only when
    // the mesh names different ones.
    glBindVertexArray(_mesh_vertex_array);
    if (mesh._vertex_buffer != _mesh_vertices) {
        _mesh_vertices = mesh._vertex_buffer;
        auto* vertices = dynamic_cast<CDx9VertexBuffer*>(_mesh_vertices.get());
        // A buffer of another implementation or without device storage clears the cache and skips
        // the draw, so the next call tries it again.
        if (!vertices || !vertices->Storage().HasDeviceBuffer()) {
            _mesh_vertices = nullptr;
            return;
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertices->Storage().GetId());
        DescribeVertexFormat(vertices->GetFormat(), vertices->GetStride());
        // Vertex color follows the format's diffuse bit.
        _device->SetVertexColor((vertices->GetFormat() & FVF_DIFFUSE) != 0);
    }
    if (mesh._index_buffer != _mesh_indices || mesh._first_quad != _mesh_first_quad) {
        _mesh_indices = mesh._index_buffer;
        _mesh_first_quad = mesh._first_quad;
        // Without an index buffer of its own the mesh uses the batch's shared quad indices.
        GLuint indices = _batch->GetQuadIndices();
        if (_mesh_indices) {
            auto* own = dynamic_cast<CDx9IndexBuffer*>(_mesh_indices.get());
            if (!own || !own->Storage().HasDeviceBuffer()) {
                _mesh_indices = nullptr;
                _mesh_first_quad = -1;
                return;
            }
            indices = own->Storage().GetId();
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    }
    // Reached with no vertex buffer when the mesh names none and none is cached.
    if (!_mesh_vertices)
        return;
    if (mesh._render_state != 0 && mesh._render_state != _current_state)
        SetRenderState(mesh._render_state);
    // No flush is needed here, since the batch was drawn when mesh mode began; stage 1 is bound
    // again on every call.
    if (mesh._texture != _texture) {
        _texture = mesh._texture;
        BindTexture(0, _texture.get());
    }
    BindTexture(1, mesh._texture2.get());

    // The count is capped by what the bound buffers hold; zero or less draws nothing.
    const int count = std::min(mesh._count, MeshPrimitivesHeld(mesh._primitive));
    if (count <= 0)
        return;
    // Buffer id in the high half and its write count in the low, so rewriting a buffer changes the
    // digest.
    const auto buffer_content = [](CBufferStorage& storage) {
        return static_cast<uint64_t>(storage.GetId()) << 32 | storage.GetWrites();
    };
    _drawn.Add(static_cast<uint64_t>(mesh._primitive) << 32 | static_cast<uint32_t>(count));
    _drawn.Add(buffer_content(static_cast<CDx9VertexBuffer*>(_mesh_vertices.get())->Storage()));
    _drawn.Add(_mesh_indices
                   ? buffer_content(static_cast<CDx9IndexBuffer*>(_mesh_indices.get())->Storage())
                   : 0);
    _device->AddStateTo(_drawn);
    NoteUnclearedDraw();
    // Meshes draw from vertex 0; a primitive kind outside the three draws nothing, though it is
    // already in the digest.
    switch (mesh._primitive) {
    case PRIMITIVE_LINES:
        _device->Draw(_mesh_vertex_array, GL_LINES, 0, count * 2);
        break;
    case PRIMITIVE_TRIANGLES:
        _device->Draw(_mesh_vertex_array, GL_TRIANGLES, 0, count * 3);
        break;
    case PRIMITIVE_QUADS:
        _device->DrawIndexed(_mesh_vertex_array, GL_TRIANGLES, count * 6, 0);
        break;
    default: break;
    }
}

// A count past the bound buffers would have GL read outside them.
int CDx9Graphics::MeshPrimitivesHeld(int primitive) const
{
    // Called only with a vertex buffer bound. Example: 10 vertices hold 5 lines or 3 triangles;
    // quads without an index buffer are also capped by the shared index buffer's quad capacity.
    const int vertices = _mesh_vertices->GetCount();
    switch (primitive) {
    case PRIMITIVE_LINES: return vertices / 2;
    case PRIMITIVE_TRIANGLES: return vertices / 3;
    case PRIMITIVE_QUADS:
        return _mesh_indices ? _mesh_indices->GetCount() / 6
                             : std::min(vertices / 4, CSpriteBatch::quad_capacity);
    default: return 0;
    }
}

void CDx9Graphics::SetTransform(float x, float y, float cx, float cy, float angle, float sx,
                                float sy)
{
    if (!HasDevice())
        return;
    // Pending primitives draw under the old matrices.
    Flush();
    // A zero scale gives the identity view and no center offset.
    if (sx == 0.0f || sy == 0.0f) {
        _base[VIEW] = SMatrix{};
        _cx = _cy = 0.0f;
    } else {
        // Applied left to right as in WorldProjection: (x, y) moves to the origin, is scaled,
        // rotated by -angle and moved to (x + cx, y + cy); so with no rotation and scale 1 every
        // point shifts by (cx, cy).
        _base[VIEW] = Multiply(Multiply(Translation(-x, -y, 0), Scaling(sx, sy, 1)),
                               Multiply(RotationZ(-angle), Translation(x + cx, y + cy, 0)));
        // Flush places its extra primitive's vertices using these.
        _cx = cx;
        _cy = cy;
    }
    // A new transform drops any custom matrices.
    _custom_active = false;
    SendMatrices();
}

void CDx9Graphics::SetMatrix(int kind, const SMatrix& matrix)
{
    if (!HasDevice())
        return;
    Flush();
    // Only the view and projection matrices can be set here, stored at kind - 1.
    if (kind < MATRIX_VIEW || kind > MATRIX_PROJECTION)
        return;
    // The first custom change copies the whole base set, so the matrices not set keep their base
    // values.
    if (!_custom_active) {
        std::copy(std::begin(_base), std::end(_base), std::begin(_custom));
        _custom_active = true;
    }
    _custom[kind - 1] = matrix;
    SendMatrices();
}

void CDx9Graphics::SetClipRect(int x, int y, int width, int height)
{
    if (!HasDevice())
        return;
    Flush();
    // On the screen, clip rectangles are in world units and go through the fit; on a target they
    // are in pixels.
    const bool to_screen = _target == nullptr;
    const core::ipoint pixels = TargetSize();
    const core::ipoint logical = to_screen ? core::ipoint{_world_width, _world_height} : pixels;
    // A zero width or height restores the full viewport, the world projection and the fit.
    if (width == 0 || height == 0) {
        _device->SetViewport(0, 0, pixels.x, pixels.y, pixels.y);
        _base[PROJECTION] = WorldProjection(logical.x, logical.y);
        _base[WORLD] = FitMatrix();
    } else {
        const core::irect clipped = ClipToArea(x, y, width, height, logical);
        // The viewport is the clipped area mapped to pixels, so the world matrix stays identity.
        const core::irect viewport =
            ClipViewport(clipped, to_screen ? *_fit : SViewportTransform{}, pixels, logical);
        _device->SetViewport(viewport.left, viewport.top, viewport.GetWidth(),
                             viewport.GetHeight(), pixels.y);
        const auto left = static_cast<float>(clipped.left), top = static_cast<float>(clipped.top);
        // Maps the clipped rectangle onto the viewport: for left 10, top 20, width 100, height 50
        // the range is x 10 to 110 and y -70 to -20, and world y 20 flips to -20, the top edge.
        _base[PROJECTION] = Multiply(
            Scaling(1, -1, 1),
            OrthoOffCenter(left, left + static_cast<float>(clipped.GetWidth()),
                           -(top + static_cast<float>(clipped.GetHeight())), -top, 0, 1));
        _base[WORLD] = SMatrix{};
    }
    _custom_active = false;
    SendMatrices();
}

// Clamped to 0..1; only vertices appended afterwards take it.
void CDx9Graphics::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

void CDx9Graphics::SetLight(const SLightDesc& light, int index)
{
    if (!HasDevice())
        return;
    // Setting a light also enables it.
    _device->SetLight(index, light);
    _device->EnableLight(index, true);
}

void CDx9Graphics::DisableLight(int index)
{
    if (HasDevice())
        _device->EnableLight(index, false);
}

} // namespace ovra::kernel_impl
