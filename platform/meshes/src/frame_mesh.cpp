/*
 * Parses the text mesh format into a FrameMesh and computes its bounding box. parse_frame_mesh
 * gives a WordReader to read_mesh, which reads the header and then each part through read_part and
 * read_numbers. Every helper returns false at the first failure, and the reader keeps that
 * failure's message, so a failed parse yields no mesh and the first error found.
 */
#include "meshes/frame_mesh.h"

#include "word_reader.h"

#include <algorithm>

namespace meshes {
namespace {

constexpr std::size_t max_frames = 4096;
constexpr std::size_t max_vertices = 65536;
constexpr std::size_t max_triangles = 1048576;
constexpr std::size_t max_parts = 64;
constexpr std::size_t max_part_positions = 16777216;

bool read_numbers(WordReader& reader, std::size_t count, std::vector<float>& out)
{
    for (std::size_t i = 0; i < count; ++i) {
        float value = 0;
        if (!reader.finite(value))
            return false;
        out.push_back(value);
    }
    return true;
}

bool read_part(WordReader& reader, std::size_t frames, MeshPart& part)
{
    std::size_t triangles = 0;
    if (!reader.count(1, max_vertices, part.vertex_count) ||
        !reader.count(1, max_triangles, triangles))
        return false;
    // The product cannot overflow: at most 65536 * 3 * 4096 = 805306368. For example, 1000
    // vertices over 10 frames make 30000 position numbers, well inside the limit.
    if (part.vertex_count * 3 * frames > max_part_positions)
        return reader.fail("the part has more than " + std::to_string(max_part_positions) +
                           " position numbers");
    if (!reader.expect("uv") || !read_numbers(reader, part.vertex_count * 2, part.uv) ||
        !reader.expect("triangles"))
        return false;
    part.indices.resize(triangles * 3);
    for (std::uint32_t& index : part.indices) {
        std::size_t value = 0;
        // Each index must name an existing vertex. vertex_count is at least 1 here, so
        // vertex_count - 1 cannot wrap around.
        if (!reader.count(0, part.vertex_count - 1, value))
            return false;
        index = static_cast<std::uint32_t>(value);
    }
    // Frames are appended back to back, which is the layout frame_positions relies on. Frame f
    // starts at f * vertex_count * 3, so with 4 vertices frame 2 starts at float 24.
    part.positions.reserve(part.vertex_count * 3 * frames);
    for (std::size_t frame = 0; frame < frames; ++frame)
        if (!reader.expect("frame") ||
            !read_numbers(reader, part.vertex_count * 3, part.positions))
            return false;
    return true;
}

bool read_mesh(WordReader& reader, FrameMesh& mesh)
{
    if (!reader.expect("ovm") || !reader.expect("1") || !reader.expect("frames") ||
        !reader.count(1, max_frames, mesh.frame_count))
        return false;
    // The do-while requires at least one part. Parts are then read until only white space and
    // comments remain.
    do {
        // Checked before emplace_back, so the 65th part fails before it is read.
        if (mesh.parts.size() == max_parts)
            return reader.fail("more than " + std::to_string(max_parts) + " parts");
        if (!reader.expect("part") || !read_part(reader, mesh.frame_count, mesh.parts.emplace_back()))
            return false;
    } while (!reader.at_end());
    return true;
}

} // namespace

Bounds FrameMesh::bounds() const
{
    // A mesh with no positions gives this all-zero box.
    Bounds box{{0, 0, 0}, {0, 0, 0}};
    bool first = true;
    for (const MeshPart& part : parts)
        for (std::size_t i = 0; i + 2 < part.positions.size(); i += 3)
            for (int axis = 0; axis < 3; ++axis) {
                const float value = part.positions[i + static_cast<std::size_t>(axis)];
                box.min[axis] = first ? value : std::min(box.min[axis], value);
                box.max[axis] = first ? value : std::max(box.max[axis], value);
                // first stays true through axes 0 and 1 and turns false after axis 2. So the first
                // position sets all three axes of both corners before any min or max comparison.
                first = first && axis < 2;
            }
    return box;
}

ParseResult parse_frame_mesh(std::string_view text)
{
    WordReader reader(text);
    FrameMesh mesh;
    if (!read_mesh(reader, mesh))
        return {std::nullopt, reader.error()};
    return {std::move(mesh), {}};
}

} // namespace meshes
