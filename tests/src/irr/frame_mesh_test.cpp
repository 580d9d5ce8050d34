/*
 * Tests a text frame-mesh format loaded through the scene manager. Load wraps the text in a memory
 * read file, asks the scene manager for a mesh and then drops the file. The tests cover three
 * things: how positions, normals and texture coordinates blend between frames; copying an animated
 * mesh of this format or of an OBJ cube and scaling the copy's texture coordinates; and the logged
 * reason for a refused file.
 */
#include "bridge_fixture.h"
#include "irr/object_mesh.h"

#include <string>

namespace {

using namespace irr;
using ovra::kernel_impl::BridgeFixture;

// One triangle facing the camera that moves 4 units right and folds back from frame 0 to 1.
const std::string moving_triangle = R"(ovm 1
frames 2
part 3 1
uv 0 1  0 0  1 0
triangles 0 1 2
frame 0 0 0  0 1 0  1 1 0
frame 4 0 0  4 1 0  5 1 -1
)";

class FrameMeshTest : public BridgeFixture {
protected:
    scene::IAnimatedMesh* Load(const std::string& name, std::string text)
    {
        // The memory file is made with its last argument false, so it borrows these bytes and does
        // not free them on drop. The text is therefore kept in a member that outlives the file.
        _text = std::move(text);
        io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(
            _text.data(), static_cast<s32>(_text.size()), name.c_str(), false);
        scene::IAnimatedMesh* mesh = device->getSceneManager()->getMesh(file);
        // Only the file is dropped here. The mesh comes from the scene manager's getMesh and is
        // not dropped by the tests.
        file->drop();
        return mesh;
    }

    std::string _text;
};

TEST_F(FrameMeshTest, BlendsPositionsAndNormalsBetweenFrames)
{
    scene::IAnimatedMesh* mesh = Load("triangle.ovm", moving_triangle);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getFrameCount(), 2u);
    // The box spans the vertices of both frames: x from 0 to 5, y from 0 to 1, z from -1 (vertex 2
    // in frame 1) to 0.
    EXPECT_EQ(mesh->getBoundingBox(), core::aabbox3df(0, 0, -1, 5, 1, 0));
    // A quarter of the way (250 thousandths, as the scene node passes it) from frame 0 to 1.
    const scene::IMeshBuffer* buffer = mesh->getMesh(0, 250, 0, 1)->getMeshBuffer(0);
    // Blend 0.25: vertex 0 goes from (0,0,0) to (4,0,0), giving (1,0,0). Vertex 2 goes from
    // (1,1,0) to (5,1,-1), giving (2,1,-0.25).
    EXPECT_EQ(buffer->getPosition(0), core::vector3df(1, 0, 0));
    EXPECT_EQ(buffer->getPosition(2), core::vector3df(2, 1, -0.25f));
    // Texture coordinates are not blended; vertex 1 keeps its uv of (0,0).
    EXPECT_EQ(buffer->getTCoords(1), core::vector2df(0, 0));
    // The flat first frame faces the camera (towards -z).
    EXPECT_EQ(mesh->getMesh(0, 0, 0, 1)->getMeshBuffer(0)->getNormal(0), core::vector3df(0, 0, -1));
    // Past the last frame the blend goes on to the loop's first.
    EXPECT_EQ(mesh->getMesh(1, 500, 0, 1)->getMeshBuffer(0)->getPosition(0),
              core::vector3df(2, 0, 0));
}

TEST_F(FrameMeshTest, CopiesScaleTheirTextureCoordinatesAlone)
{
    scene::IAnimatedMesh* mesh = Load("triangle.ovm", moving_triangle);
    ASSERT_NE(mesh, nullptr);
    const scene::IMeshManipulator& manipulator = *device->getSceneManager()->getMeshManipulator();
    scene::IAnimatedMesh* copy = scene::CopyAnimatedMesh(mesh, manipulator);
    scene::ScaleTextureCoordinates(copy, core::vector2df(0.5f, 0.25f), manipulator);
    // Vertex 0 has uv (0,1); scaling by (0.5,0.25) gives (0,0.25). Its frame-1 position (4,0,0) is
    // left as it was.
    EXPECT_EQ(copy->getMesh(1, 0, 0, 1)->getMeshBuffer(0)->getTCoords(0), core::vector2df(0, 0.25f));
    EXPECT_EQ(copy->getMesh(1, 0, 0, 1)->getMeshBuffer(0)->getPosition(0), core::vector3df(4, 0, 0));
    // The original still reads (0,1), so scaling the copy did not change the loaded mesh.
    EXPECT_EQ(mesh->getMesh(0, 0, 0, 1)->getMeshBuffer(0)->getTCoords(0), core::vector2df(0, 1));
    // The copy belongs to the test, unlike the mesh kept by the scene manager.
    copy->drop();

    // A mesh of another format is copied frame by frame.
    scene::IAnimatedMesh* cube = device->getSceneManager()->getMesh(OVRA_TEST_DATA_DIR "/irr/cube.obj");
    ASSERT_NE(cube, nullptr);
    scene::IAnimatedMesh* cube_copy = scene::CopyAnimatedMesh(cube, manipulator);
    scene::ScaleTextureCoordinates(cube_copy, core::vector2df(2, 2), manipulator);
    const scene::IMeshBuffer* original = cube->getMesh(0)->getMeshBuffer(0);
    const scene::IMeshBuffer* scaled = cube_copy->getMesh(0)->getMeshBuffer(0);
    ASSERT_EQ(scaled->getVertexCount(), original->getVertexCount());
    for (u32 v = 0; v < original->getVertexCount(); ++v)
        EXPECT_EQ(scaled->getTCoords(v), original->getTCoords(v) * 2) << v;
    // Checks that vertex 1 or 2 has nonzero coordinates, so the doubling check above compares
    // something other than zeros.
    EXPECT_EQ(original->getTCoords(2).getLength() > 0 || original->getTCoords(1).getLength() > 0,
              true);
    cube_copy->drop();
}

TEST_F(FrameMeshTest, RefusedFileIsLoggedWithItsReason)
{
    EXPECT_EQ(Load("bent.ovm", "ovm 1\nframes 1\npart 3 1\nuv 0 0 1 0 1 1\ntriangles 0 1 7"),
              nullptr);
    EXPECT_TRUE(log.Saw("Frame mesh refused: bent.ovm: line 5: 7 is outside 0 to 2")) << log.texts.back();
}

} // namespace
