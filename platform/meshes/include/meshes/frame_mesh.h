#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meshes {

// One material's share of a mesh: fixed triangles and texture coordinates, positions per
// frame.
struct MeshPart {
    std::size_t vertex_count = 0;
    std::vector<float> uv;             // u, v per vertex
    std::vector<std::uint32_t> indices; // three per triangle
    std::vector<float> positions;      // x, y, z per vertex, frame after frame

    const float* frame_positions(std::size_t frame) const
    {
        return positions.data() + frame * vertex_count * 3;
    }
};

struct Bounds {
    float min[3];
    float max[3];
};

struct FrameMesh {
    std::size_t frame_count = 0;
    std::vector<MeshPart> parts;

    // The box around every position of every frame.
    Bounds bounds() const;
};

struct ParseResult {
    std::optional<FrameMesh> mesh;
    std::string error; // "line N: reason" when mesh is empty
};

ParseResult parse_frame_mesh(std::string_view text);

} // namespace meshes
