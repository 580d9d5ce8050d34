/*
 * Checks what the 3D device draws through the bridge by reading pixels back and comparing them
 * with kRed and kBlack. One test draws a cube mesh through the scene manager inside a viewport.
 * The grid tests send a 50 x 40 grid of red triangles covering all of clip space, with each vertex
 * and index type, with other primitive types, and with bad counts or indices. The depth test draws
 * a near quad and then a far one, with and without a depth buffer.
 */
#include "bridge_fixture.h"
#include "test_rgb.h"

#include <vector>

namespace {

using namespace irr;
using ovra::kernel_impl::BridgeFixture;
constexpr int clear_all = ovra::CLEAR_COLOR | ovra::CLEAR_DEPTH;

using BridgeDrawingTest = BridgeFixture;

// The viewport spans x 200 to 400 and y 150 to 300. Points 2 or 3 pixels inside its edges must be
// red, and points 4 pixels outside must stay black even though the face is larger than the view.
TEST_F(BridgeDrawingTest, CubeMeshDrawsOnlyInsideItsRectangle)
{
    scene::ISceneManager* scene = device->getSceneManager();
    scene::IAnimatedMesh* mesh = scene->getMesh(OVRA_TEST_DATA_DIR "/irr/cube.obj");
    ASSERT_NE(mesh, nullptr);
    scene::IAnimatedMeshSceneNode* node = scene->addAnimatedMeshSceneNode(mesh);
    node->getMaterial(0) = Unlit(SolidTexture("red", 0xFFFF0000u));
    // The front face fills more than the camera sees.
    scene::ICameraSceneNode* camera =
        scene->addCameraSceneNode(nullptr, core::vector3df(0, 0, -3), core::vector3df(0, 0, 0));
    camera->setFOV(0.6f);
    camera->setAspectRatio(4.0f / 3.0f);

    driver->setViewPort(core::rect<s32>(200, 150, 400, 300));
    scene->drawAll();

    struct Case {
        int x, y;
        uint32_t rgb;
    };
    for (const Case c : {Case{300, 225, kRed}, Case{202, 152, kRed}, Case{397, 297, kRed},
                         Case{202, 297, kRed}, Case{196, 225, kBlack}, Case{404, 225, kBlack},
                         Case{300, 146, kBlack}, Case{300, 304, kBlack}, Case{50, 50, kBlack}})
        EXPECT_EQ(RgbAt(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

// A grid of columns x rows cells over the whole clip space, two triangles a cell, row by row
// from the top; the last rows come from the end of the list.
template <class Vertex>
std::vector<Vertex> GridVertices(int columns, int rows)
{
    // Builds (columns+1) x (rows+1) vertices, with x running from -1 to 1 and y from 1 down to -1.
    // For 50 x 40 that is 2091 vertices, small enough for 16-bit indices.
    std::vector<Vertex> vertices;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            Vertex vertex;
            vertex.Pos.set(-1.0f + 2.0f * column / columns, 1.0f - 2.0f * row / rows, 0.5f);
            vertex.Normal.set(0, 0, -1);
            vertex.TCoords.set(0.5f, 0.5f);
            vertices.push_back(vertex);
        }
    return vertices;
}

template <class Index>
std::vector<Index> GridIndices(int columns, int rows)
{
    std::vector<Index> indices;
    // Row-major index of a grid vertex, e.g. with 50 columns at(0, 1) is 51.
    const auto at = [columns](int column, int row) {
        return static_cast<Index>(row * (columns + 1) + column);
    };
    // Each cell gives two triangles, so 50 x 40 cells give 12000 indices.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (const Index index :
                 {at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row),
                  at(column + 1, row + 1), at(column, row + 1)})
                indices.push_back(index);
    return indices;
}

constexpr int grid_columns = 50;
constexpr int grid_rows = 40; // 4000 triangles

// Draws the grid through the driver with vertices of type Vertex and indices of type Index.
template <class Vertex, class Index>
void DrawGrid(video::IVideoDriver* driver, video::E_VERTEX_TYPE vertex_type,
              scene::E_PRIMITIVE_TYPE primitive, u32 count = grid_columns * grid_rows * 2)
{
    const std::vector<Vertex> vertices = GridVertices<Vertex>(grid_columns, grid_rows);
    const std::vector<Index> indices = GridIndices<Index>(grid_columns, grid_rows);
    // count is in primitives, not indices; the index type follows the size of Index.
    driver->drawVertexPrimitiveList(vertices.data(), vertices.size(), indices.data(), count,
                                    vertex_type, primitive,
                                    sizeof(Index) == 4 ? video::EIT_32BIT : video::EIT_16BIT);
}

class BridgeGridTest : public BridgeFixture {
protected:
    // Clip space is mapped onto the screen and a red unlit material is set before any test draws.
    void SetUp() override
    {
        BridgeFixture::SetUp();
        MapClipSpaceToScreen();
        driver->setMaterial(Unlit(SolidTexture("red", 0xFFFF0000u)));
    }

    // The colour at the middle of every grid row (top row first).
    std::vector<uint32_t> RowColours()
    {
        std::vector<uint32_t> colours;
        for (int row = 0; row < grid_rows; ++row)
            colours.push_back(RgbAt(400 + 3, row * 600 / grid_rows + 600 / grid_rows / 2));
        return colours;
    }
};

TEST_F(BridgeGridTest, LongListsOfEveryVertexAndIndexTypeDrawWhole)
{
    using Draw = void (*)(video::IVideoDriver*);
    constexpr auto list = scene::EPT_TRIANGLES;
    // The lambdas capture nothing, so each one converts to the plain function pointer Draw.
    const std::pair<const char*, Draw> cases[] = {
        {"standard, 16-bit",
         [](video::IVideoDriver* d) {
             DrawGrid<video::S3DVertex, u16>(d, video::EVT_STANDARD, list);
         }},
        {"two coordinates, 16-bit",
         [](video::IVideoDriver* d) {
             DrawGrid<video::S3DVertex2TCoords, u16>(d, video::EVT_2TCOORDS, list);
         }},
        {"tangents, 16-bit",
         [](video::IVideoDriver* d) {
             DrawGrid<video::S3DVertexTangents, u16>(d, video::EVT_TANGENTS, list);
         }},
        {"standard, 32-bit",
         [](video::IVideoDriver* d) {
             DrawGrid<video::S3DVertex, u32>(d, video::EVT_STANDARD, list);
         }},
        {"tangents, 32-bit",
         [](video::IVideoDriver* d) {
             DrawGrid<video::S3DVertexTangents, u32>(d, video::EVT_TANGENTS, list);
         }},
    };
    for (const auto& [name, draw] : cases) {
        // Clearing before each type means a row left red by the previous type cannot hide a
        // failure.
        graphics->Clear(0xFF000000u, clear_all);
        draw(driver);
        EXPECT_EQ(RowColours(), std::vector<uint32_t>(grid_rows, kRed)) << name;
    }
}

// Strips, fans, lines and points must leave every row black. A triangle list of 100 triangles,
// which is 50 cells or the whole top row, then reaches pixel (3, 3).
TEST_F(BridgeGridTest, OnlyTriangleListsDraw)
{
    for (const auto primitive : {scene::EPT_TRIANGLE_STRIP, scene::EPT_TRIANGLE_FAN,
                                 scene::EPT_LINES, scene::EPT_POINTS})
        DrawGrid<video::S3DVertex, u16>(driver, video::EVT_STANDARD, primitive, 100);
    EXPECT_EQ(RowColours(), std::vector<uint32_t>(grid_rows, kBlack));
    DrawGrid<video::S3DVertex, u16>(driver, video::EVT_STANDARD, scene::EPT_TRIANGLES, 100);
    EXPECT_EQ(RgbAt(3, 3), kRed);
}

TEST_F(BridgeGridTest, ListsOverTheLimitAreRefusedAndBadIndicesSkipped)
{
    // 4001 triangles is one more than the grid's 12000 indices hold, so the whole call must draw
    // nothing.
    DrawGrid<video::S3DVertex, u16>(driver, video::EVT_STANDARD, scene::EPT_TRIANGLES, 4001);
    EXPECT_EQ(RgbAt(3, 3), kBlack);

    // The first cell's second triangle points past the vertices; the first still draws.
    std::vector<video::S3DVertex> vertices = GridVertices<video::S3DVertex>(1, 1);
    const u16 indices[] = {0, 1, 3, 0, 3, 9};
    driver->drawVertexPrimitiveList(vertices.data(), vertices.size(), indices, 2);
    EXPECT_EQ(RgbAt(790, 10), kRed);
    EXPECT_EQ(RgbAt(10, 590), kBlack);
}

// A quad over the whole clip space at depth z.
void DrawQuadAt(video::IVideoDriver* driver, f32 z)
{
    // Corners run clockwise from the top-left, and the six indices split the quad into two
    // triangles.
    video::S3DVertex vertices[4];
    const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].Pos.set(corners[i][0], corners[i][1], z);
        vertices[i].Normal.set(0, 0, -1);
        vertices[i].TCoords.set(0.5f, 0.5f);
    }
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    driver->drawVertexPrimitiveList(vertices, 4, indices, 2, video::EVT_STANDARD,
                                    scene::EPT_TRIANGLES, video::EIT_16BIT);
}

class BridgeDepthTest : public BridgeFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The fixture is constructed before SetUp runs, so setting the flag here decides whether the
    // screen gets a depth buffer.
    BridgeDepthTest() { with_depth_buffer = GetParam(); }
};

// The near quad is drawn first, the far one over it with the depth test asked for: a device
// with a depth buffer keeps the near one; one without has nothing to test against and draws
// in order.
TEST_P(BridgeDepthTest, DepthTestOnlyWithADepthBuffer)
{
    MapClipSpaceToScreen();
    video::SMaterial near_material = Unlit(SolidTexture("red", 0xFFFF0000u));
    video::SMaterial far_material = Unlit(SolidTexture("blue", 0xFF0000FFu));
    for (video::SMaterial* material : {&near_material, &far_material}) {
        // Both quads test and write depth, so the far quad at 0.8 fails against the near one at
        // 0.2 only when a depth buffer exists.
        material->ZBuffer = video::ECFN_LESSEQUAL;
        material->ZWriteEnable = true;
    }
    driver->setMaterial(near_material);
    DrawQuadAt(driver, 0.2f);
    driver->setMaterial(far_material);
    DrawQuadAt(driver, 0.8f);
    // Without a depth buffer, the far quad is drawn over the near one, so the pixel reads pure
    // blue, 0x0000FF.
    EXPECT_EQ(RgbAt(400, 300), GetParam() ? kRed : 0x0000FFu);
}

// Runs the depth test once without a depth buffer and once with one.
INSTANTIATE_TEST_SUITE_P(WithAndWithout, BridgeDepthTest, ::testing::Bool());

} // namespace
