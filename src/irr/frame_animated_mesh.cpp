/*
 * Builds an animated mesh whose vertex positions and normals are blended between two frames of a
 * parsed frame mesh. Prepare computes normals for every frame of every part once and packs them,
 * the mesh and its bounding box into a shared read-only SFrames. BuildBuffers makes one buffer per
 * part with fixed texture coordinates, white vertex colour and 16-bit indices. getMesh turns the
 * library's frame request into a frame pair and a weight, and Blend rewrites positions and normals
 * only when that triple changes; copies share the SFrames but own their buffers.
 */
#include "irr/frame_animated_mesh.h"

#include <utility>

namespace irr::scene {
namespace {

// Area-weighted vertex normals of one frame of a part.
std::vector<f32> FrameNormals(const meshes::MeshPart& part, size_t frame)
{
    // Positions hold x, y, z per vertex, so at(index) reads three consecutive floats.
    const f32* positions = part.frame_positions(frame);
    std::vector<core::vector3df> sums(part.vertex_count);
    const auto at = [positions](u32 index) {
        return core::vector3df(positions[index * 3], positions[index * 3 + 1],
                               positions[index * 3 + 2]);
    };
    // The i + 2 bound stops at the last whole triangle, so one or two trailing indices are
    // ignored.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const u32 a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points at the viewer.
        const core::vector3df normal = (at(b) - at(a)).crossProduct(at(c) - at(a));
        // The cross product is not normalized, and its length is twice the triangle's area, so
        // larger faces weigh more in each corner's sum; a vertex no triangle uses keeps a zero
        // sum.
        sums[a] += normal;
        sums[b] += normal;
        sums[c] += normal;
    }
    std::vector<f32> normals;
    normals.reserve(part.vertex_count * 3);
    for (core::vector3df& sum : sums) {
        sum.normalize();
        normals.insert(normals.end(), {sum.X, sum.Y, sum.Z});
    }
    return normals;
}

} // namespace

// Part p's normals are stored frame after frame, so frame f starts at f * vertex_count * 3, which
// Blend relies on; with 100 vertices, frame 2 starts at index 600.
std::shared_ptr<const CFrameAnimatedMesh::SFrames>
CFrameAnimatedMesh::Prepare(meshes::FrameMesh mesh)
{
    auto frames = std::make_shared<SFrames>();
    for (const meshes::MeshPart& part : mesh.parts) {
        std::vector<f32>& normals = frames->normals.emplace_back();
        for (size_t frame = 0; frame < mesh.frame_count; ++frame) {
            const std::vector<f32> one = FrameNormals(part, frame);
            normals.insert(normals.end(), one.begin(), one.end());
        }
    }
    const meshes::Bounds bounds = mesh.bounds();
    frames->box = core::aabbox3df(bounds.min[0], bounds.min[1], bounds.min[2], bounds.max[0],
                                  bounds.max[1], bounds.max[2]);
    // The mesh is moved only after the normals and bounds have been read from it.
    frames->mesh = std::move(mesh);
    return frames;
}

CFrameAnimatedMesh::CFrameAnimatedMesh(meshes::FrameMesh mesh)
    : CFrameAnimatedMesh(Prepare(std::move(mesh)))
{
}

CFrameAnimatedMesh::CFrameAnimatedMesh(std::shared_ptr<const SFrames> frames)
    : _frames(std::move(frames)), _buffers(new SMesh)
{
    BuildBuffers();
    // Shows frame 0 before any getMesh call; the -1 shown values make sure this first Blend is not
    // skipped.
    Blend(0, 0, 0.0f);
}

CFrameAnimatedMesh::~CFrameAnimatedMesh()
{
    // The added buffers were dropped in BuildBuffers, so releasing the SMesh releases them too.
    _buffers->drop();
}

CFrameAnimatedMesh* CFrameAnimatedMesh::Copy() const
{
    // The new mesh builds its own buffers from the shared frames and shows frame 0, then takes
    // this mesh's speed, texture coordinates and materials; buffer counts match because both use
    // the same parts.
    auto* copy = new CFrameAnimatedMesh(_frames);
    copy->_frames_per_second = _frames_per_second;
    for (u32 i = 0; i < _buffers->getMeshBufferCount(); ++i) {
        const IMeshBuffer* from = _buffers->getMeshBuffer(i);
        IMeshBuffer* to = copy->_buffers->getMeshBuffer(i);
        for (u32 v = 0; v < from->getVertexCount(); ++v)
            to->getTCoords(v) = from->getTCoords(v);
        to->getMaterial() = from->getMaterial();
    }
    return copy;
}

void CFrameAnimatedMesh::BuildBuffers()
{
    for (const meshes::MeshPart& part : _frames->mesh.parts) {
        auto* buffer = new SMeshBuffer;
        // Only colour and texture coordinates are set here; positions and normals come from Blend.
        buffer->Vertices.set_used(static_cast<u32>(part.vertex_count));
        for (u32 v = 0; v < part.vertex_count; ++v) {
            video::S3DVertex& vertex = buffer->Vertices[v];
            vertex.Color = video::SColor(0xFFFFFFFFu);
            vertex.TCoords.set(part.uv[v * 2], part.uv[v * 2 + 1]);
        }
        buffer->Indices.set_used(static_cast<u32>(part.indices.size()));
        for (u32 i = 0; i < part.indices.size(); ++i)
            buffer->Indices[i] = static_cast<u16>(part.indices[i]);
        // Every buffer gets the whole mesh's box, not its own part's, and blending never
        // recomputes it.
        buffer->BoundingBox = _frames->box;
        _buffers->addMeshBuffer(buffer);
        // The SMesh grabbed the buffer, so this drop leaves it the only owner.
        buffer->drop();
    }
    _buffers->BoundingBox = _frames->box;
}

u32 CFrameAnimatedMesh::getFrameCount() const
{
    return static_cast<u32>(_frames->mesh.frame_count);
}

IMesh* CFrameAnimatedMesh::getMesh(s32 frame, s32 detailLevel, s32 startFrameLoop,
                                   s32 endFrameLoop)
{
    // Example: count 10, start 2, end 5, frame 7, detailLevel 250 gives first 2, last 5, current
    // 5, next 2 (the loop wraps) and weight 0.25. An out-of-range start becomes 0, an end below
    // first or past the count becomes count - 1, and detailLevel outside 1..999 gives weight 0.
    const s32 count = static_cast<s32>(getFrameCount());
    const s32 first = startFrameLoop >= 0 && startFrameLoop < count ? startFrameLoop : 0;
    const s32 last =
        endFrameLoop >= first && endFrameLoop < count ? endFrameLoop : count - 1;
    const s32 current = core::clamp(frame, first, last);
    const s32 next = current == last ? first : current + 1;
    const f32 weight = detailLevel > 0 && detailLevel < 1000 ? detailLevel / 1000.0f : 0.0f;
    Blend(static_cast<u32>(current), static_cast<u32>(next), weight);
    return this;
}

void CFrameAnimatedMesh::Blend(u32 frame, u32 next, f32 weight)
{
    // Repeating the shown pose returns at once, without rewriting vertices or marking buffers
    // dirty.
    if (static_cast<s32>(frame) == _shown_frame && static_cast<s32>(next) == _shown_next &&
        weight == _shown_weight)
        return;
    _shown_frame = static_cast<s32>(frame);
    _shown_next = static_cast<s32>(next);
    _shown_weight = weight;
    for (u32 p = 0; p < _frames->mesh.parts.size(); ++p) {
        const meshes::MeshPart& part = _frames->mesh.parts[p];
        const f32* from = part.frame_positions(frame);
        const f32* to = part.frame_positions(next);
        // Offsets follow the per-part, frame-after-frame layout built by Prepare.
        const f32* from_normals = _frames->normals[p].data() + frame * part.vertex_count * 3;
        const f32* to_normals = _frames->normals[p].data() + next * part.vertex_count * 3;
        auto& vertices = static_cast<SMeshBuffer*>(_buffers->getMeshBuffer(p))->Vertices;
        for (u32 v = 0; v < part.vertex_count; ++v) {
            const u32 i = v * 3;
            vertices[v].Pos.set(core::lerp(from[i], to[i], weight),
                                core::lerp(from[i + 1], to[i + 1], weight),
                                core::lerp(from[i + 2], to[i + 2], weight));
            vertices[v].Normal.set(core::lerp(from_normals[i], to_normals[i], weight),
                                   core::lerp(from_normals[i + 1], to_normals[i + 1], weight),
                                   core::lerp(from_normals[i + 2], to_normals[i + 2], weight));
            // Interpolated unit vectors come out shorter, e.g. halfway between (1,0,0) and (0,1,0)
            // is (0.5,0.5,0) with length about 0.707.
            vertices[v].Normal.normalize();
        }
    }
    // Only vertex data changes; indices stay as built.
    _buffers->setDirty(EBT_VERTEX);
}

} // namespace irr::scene
