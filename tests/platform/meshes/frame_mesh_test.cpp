/*
 * Tests the text parser for frame meshes. A well-formed file yields parts with their uv pairs,
 * their triangle indices and one position set per frame, plus bounds taken over every frame. A
 * broken file yields no mesh and an error naming the line and the token found there.
 */
#include "meshes/frame_mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace meshes {
namespace {

// The square of the format's example: two frames, the second folded back on its right side.
const std::string folding_square = R"(ovm 1   # version
frames 2
part 4 2
uv 0 1  0 0  1 0  1 1
triangles 0 1 2  0 2 3
frame -1 -1 0  -1 1 0  1 1 0  1 -1 0
frame -1 -1 0  -1 1 0  1 1 -1  1 -1 -1
)";

TEST(FrameMeshFile, ReadsPartsFramesAndBounds)
{
    // The second part follows on the same line as its uv, triangles and frames, so tokens need not
    // start lines. Its one vertex, at z 7 and then -2, is what pushes the bounds past the square.
    const ParseResult result = parse_frame_mesh(folding_square + "part 1 1 uv 0 0 triangles 0 0 0"
                                                                 " frame 5 6 7 frame 5 6 -2\n");
    ASSERT_TRUE(result.mesh) << result.error;
    const FrameMesh& mesh = *result.mesh;
    EXPECT_EQ(mesh.frame_count, 2u);
    ASSERT_EQ(mesh.parts.size(), 2u);
    const MeshPart& square = mesh.parts[0];
    EXPECT_EQ(square.vertex_count, 4u);
    EXPECT_EQ(square.uv, (std::vector<float>{0, 1, 0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(square.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // Positions are stored as x, y, z for each vertex, so vertex 2's z sits at index 2 * 3 + 2 =
    // 8.
    EXPECT_EQ(square.frame_positions(1)[8], -1.0f); // third vertex's z in the second frame
    const Bounds box = mesh.bounds();
    EXPECT_EQ((std::vector<float>{box.min[0], box.min[1], box.min[2]}),
              (std::vector<float>{-1, -1, -2}));
    EXPECT_EQ((std::vector<float>{box.max[0], box.max[1], box.max[2]}),
              (std::vector<float>{5, 6, 7}));
}

TEST(FrameMeshFile, RefusesBrokenFilesWithTheLineOfTheFault)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string head = "ovm 1\nframes 1\npart 3 1\nuv 0 0 1 0 1 1\n";
    // The cases show the limits: 1 to 4096 frames and 1 to 65536 vertices per part. 4096 frames ×
    // 65536 vertices × 3 = 805306368 position numbers, which passes the cap of 16777216. A missing
    // token is reported as found ''. A negative index fails as not a whole number before any range
    // check. A frame beyond the declared count is read where the next part was expected.
    const Case cases[] = {
        {"", "line 1: expected 'ovm', found ''"},
        {"ovm 2", "line 1: expected '1', found '2'"},
        {"ovm 1\nframes 0", "line 2: 0 is outside 1 to 4096"},
        {"ovm 1\nframes 1\npart 70000 1", "line 3: 70000 is outside 1 to 65536"},
        {"ovm 1\nframes 4096\npart 65536 1", "line 3: the part has more than 16777216 position numbers"},
        {"ovm 1\nframes 1\npart 3 1\nuv 0 0 1", "line 4: expected a finite number, found ''"},
        {"ovm 1\nframes 1\npart 3 1\nuv 0 0 1 nan 1 1", "line 4: expected a finite number, found 'nan'"},
        {head + "triangles 0 1 3", "line 5: 3 is outside 0 to 2"},
        {head + "triangles 0 1 -1", "line 5: expected a whole number, found '-1'"},
        {head + "triangles 0 1 2\nframe 0 0 0 1 0 0 1 1", "line 6: expected a finite number, found ''"},
        {head + "triangles 0 1 2\nframe 0 0 0 1 0 0 1 1 1e999", "line 6: expected a finite number, found '1e999'"},
        {head + "triangles 0 1 2\nframe 0 0 0 1 0 0 1 1 0\nframe", "line 7: expected 'part', found 'frame'"},
    };
    for (const Case& c : cases) {
        const ParseResult result = parse_frame_mesh(c.text);
        EXPECT_FALSE(result.mesh) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
    }
}

} // namespace
} // namespace meshes
