/*
 * Tests the device's vertex and index buffers: where a lock points, which locks and sizes are
 * refused, what a device loss and destroying the graphics do to buffer contents, and how meshes
 * drawn from the buffers reach the screen. Each test makes its own buffers and fills them between
 * Lock and Unlock. It then checks lock pointers and GetLastResult, or pixels read with RgbAt or
 * PixelAt inside a scene opened by BeginBlackScene and closed by EndScene.
 */
#include "core/report.h"
#include "graphics_fixture.h"

#include <climits>
#include <cstring>
#include <string>

namespace ovra::kernel_impl {
namespace {

class GraphicsBuffersTest : public GraphicsFixture {
protected:
    // A managed vertex buffer holding one blue quad from (100, 100) to (120, 110).
    core::ref_ptr<IVertexBuffer> BlueQuadVertices()
    {
        // Four vertices of 24 bytes, filled whole through Lock(0, 0, 0) as the first test shows it
        // opens the buffer at element 0; the managed pool keeps the contents through a device
        // loss.
        core::ref_ptr<IVertexBuffer> vertices =
            graphics->CreateVertexBuffer(4, 24, 0, FVF_XYZ | FVF_DIFFUSE | FVF_TEX1, POOL_MANAGED);
        // The colour reads back through RgbAt as 0x0000FF, the blue the mesh tests look for at
        // (110, 105).
        const SSpriteQuad quad = Quad(100, 100, 120, 110, 0xFF0000FFu);
        std::memcpy(vertices->Lock(0, 0, 0), quad._vertices, sizeof quad._vertices);
        vertices->Unlock();
        return vertices;
    }
};

TEST_F(GraphicsBuffersTest, LocksStartAtTheirFirstElement)
{
    core::ref_ptr<IVertexBuffer> vertices =
        graphics->CreateVertexBuffer(100, 24, 0, FVF_XYZ | FVF_DIFFUSE | FVF_TEX1, POOL_DEFAULT);
    EXPECT_EQ(vertices->GetCount(), 100);
    EXPECT_EQ(vertices->GetStride(), 24);
    auto* whole = static_cast<uint8_t*>(vertices->Lock(0, 0, 0));
    ASSERT_NE(whole, nullptr);
    vertices->Unlock();
    // Element 10 at a stride of 24 lies 10 * 24 = 240 bytes past the start the whole-buffer lock
    // returned.
    EXPECT_EQ(static_cast<uint8_t*>(vertices->Lock(10, 10, 0)), whole + 240);
    vertices->Unlock();
    EXPECT_EQ(vertices->GetLastResult(), 0);

    struct Case {
        int first, count;
    };
    // In a buffer of 100 elements, 95 + 10 runs past the end, -1 starts before it, 100 is one past
    // the last element and -3 is a negative count; each lock returns null and leaves a non-zero
    // last result.
    for (const Case c : {Case{95, 10}, Case{-1, 5}, Case{100, 1}, Case{0, -3}}) {
        EXPECT_EQ(vertices->Lock(c.first, c.count, 0), nullptr) << c.first << "+" << c.count;
        EXPECT_NE(vertices->GetLastResult(), 0);
    }

    core::ref_ptr<IIndexBuffer> indices = graphics->CreateIndexBuffer(30, 0, POOL_MANAGED);
    auto* first = static_cast<uint8_t*>(indices->Lock(0, 0, 0));
    ASSERT_NE(first, nullptr);
    indices->Unlock();
    // Element 29 lies 58 bytes in, so index elements are 2 bytes wide: 29 * 2 = 58.
    EXPECT_EQ(static_cast<uint8_t*>(indices->Lock(29, 0, 0)), first + 58);
    indices->Unlock();
    // A stride of 0 is stored as 1.
    EXPECT_EQ(graphics->CreateVertexBuffer(4, 0, 0, 0, POOL_DEFAULT)->GetStride(), 1);
}

// Buffers of no elements, or of more bytes than int offsets reach, end the program with the
// creation crash report instead of an allocation failure or a wrapped size.
TEST_F(GraphicsBuffersTest, BuffersOfNoOrTooManyBytesAreCrashReports)
{
    // Runs the create call and returns the crash message, or "no crash" when nothing is thrown, so
    // a missing crash fails as a string mismatch.
    const auto crash_text = [](const auto& create) {
        try {
            create();
        } catch (const core::crush_exception& crash) {
            return std::string(crash.what());
        }
        return std::string("no crash");
    };
    const std::string vertex_text = "Can't create OpenGL vertex buffer (error code 8876086C)";
    const std::string index_text = "Can't create OpenGL index buffer (error code 8876086C)";
    EXPECT_EQ(crash_text([&] { graphics->CreateVertexBuffer(0, 24, 0, 0, POOL_DEFAULT); }),
              vertex_text);
    EXPECT_EQ(crash_text([&] {
                  // INT_MAX / 8 elements of 24 bytes come to about three times INT_MAX bytes, past
                  // what an int offset reaches.
                  graphics->CreateVertexBuffer(INT_MAX / 8, 24, 0, 0, POOL_DEFAULT);
              }),
              vertex_text);
    EXPECT_EQ(crash_text([&] { graphics->CreateIndexBuffer(-4, 0, POOL_DEFAULT); }), index_text);
    // INT_MAX / 2 + 1 indices of 2 bytes each make INT_MAX + 1 bytes, one byte too many.
    EXPECT_EQ(
        crash_text([&] { graphics->CreateIndexBuffer(INT_MAX / 2 + 1, 0, POOL_DEFAULT); }),
        index_text);
}

TEST_F(GraphicsBuffersTest, ResetEmptiesDefaultPoolBuffersOnly)
{
    // Four elements of stride 4 make the 16 bytes the memset below fills.
    core::ref_ptr<IVertexBuffer> dynamic = graphics->CreateVertexBuffer(4, 4, 0, 0, POOL_DEFAULT);
    core::ref_ptr<IVertexBuffer> managed = graphics->CreateVertexBuffer(4, 4, 0, 0, POOL_MANAGED);
    for (auto* buffer : {dynamic.get(), managed.get()}) {
        std::memset(buffer->Lock(0, 0, 0), 0xAB, 16);
        buffer->Unlock();
    }
    // After the loss the default-pool buffer comes back zeroed, while the managed one keeps its
    // 0xAB bytes.
    graphics->SimulateDeviceLoss();
    const auto* rebuilt = static_cast<const uint8_t*>(dynamic->Lock(0, 0, 0));
    EXPECT_EQ(rebuilt[5], 0);
    dynamic->Unlock();
    const auto* kept = static_cast<const uint8_t*>(managed->Lock(0, 0, 0));
    EXPECT_EQ(kept[5], 0xAB);
    managed->Unlock();

    // Once the graphics are destroyed, both buffers refuse locks, even though the test still holds
    // references to them.
    screen->DestroyGraphics();
    EXPECT_EQ(dynamic->Lock(0, 0, 0), nullptr);
    EXPECT_EQ(managed->Lock(0, 0, 0), nullptr);
}

TEST_F(GraphicsBuffersTest, MeshesDrawFromTheirBuffers)
{
    core::ref_ptr<IVertexBuffer> vertices = BlueQuadVertices();
    SMeshDesc mesh;
    mesh._vertex_buffer = vertices;
    mesh._primitive = PRIMITIVE_QUADS;
    mesh._count = 1;

    BeginBlackScene();
    graphics->DrawMesh(mesh);
    // A second draw after the mesh in the same scene; seeing both colours shows the mesh draw did
    // not stop later draws.
    graphics->DrawQuad(Quad(0, 0, 10, 10, 0xFF00FF00u));
    EXPECT_EQ(RgbAt(110, 105), 0x0000FFu);
    EXPECT_EQ(RgbAt(5, 5), 0x00FF00u);
    graphics->EndScene();
}

// Counts past what the buffers hold draw only what they hold: one quad's vertices asked for as
// many quads, triangles or lines, through the quad indices or an index buffer of one quad.
TEST_F(GraphicsBuffersTest, MeshCountsPastTheirBuffersDrawWhatTheyHold)
{
    core::ref_ptr<IVertexBuffer> vertices = BlueQuadVertices();
    core::ref_ptr<IIndexBuffer> one_quad = graphics->CreateIndexBuffer(6, 0, POOL_MANAGED);
    // Two triangles, 0-1-2 and 2-3-0, that cover the quad's four corners.
    const uint16_t corners[6] = {0, 1, 2, 2, 3, 0};
    std::memcpy(one_quad->Lock(0, 0, 0), corners, sizeof corners);
    one_quad->Unlock();

    struct Case {
        const char* name;
        int primitive;
        core::ref_ptr<IIndexBuffer> indices;
        int count;
        int draws;
    };
    // Each count asks for 5000 primitives from four vertices; the draw is still expected to make
    // exactly one call, and a negative count none.
    const Case cases[] = {{"quads", PRIMITIVE_QUADS, nullptr, 5000, 1},
                          {"indexed quads", PRIMITIVE_QUADS, one_quad, 5000, 1},
                          {"triangles", PRIMITIVE_TRIANGLES, nullptr, 5000, 1},
                          {"lines", PRIMITIVE_LINES, nullptr, 5000, 1},
                          {"negative count", PRIMITIVE_QUADS, nullptr, -1, 0}};
    for (const Case& c : cases) {
        SMeshDesc mesh;
        mesh._vertex_buffer = vertices;
        mesh._index_buffer = c.indices;
        mesh._primitive = c.primitive;
        mesh._count = c.count;
        BeginBlackScene();
        graphics->DrawMesh(mesh);
        EXPECT_EQ(graphics->GetSceneDrawCalls(), c.draws) << c.name;
        // The blue pixel is checked only for quad cases that drew.
        if (c.primitive == PRIMITIVE_QUADS && c.draws) {
            EXPECT_EQ(RgbAt(110, 105), 0x0000FFu) << c.name;
        }
        // (5, 5) lies outside the quad, so black there in every case shows nothing was drawn past
        // the buffer's vertices.
        EXPECT_EQ(RgbAt(5, 5), 0u) << c.name;
        graphics->EndScene();
    }
}

// Vertices with normals lit by a directional light: a face turned to the light takes the
// material's colour times the light's, a face turned away stays dark.
TEST_F(GraphicsBuffersTest, LitMeshesTakeTheirColourFromMaterialAndLights)
{
    // Position, normal and texture coordinate as eight floats, so the stride is 32 bytes for
    // FVF_XYZ | FVF_NORMAL | FVF_TEX1.
    struct LitVertex {
        float x, y, z, nx, ny, nz, u, v;
    };
    core::ref_ptr<IVertexBuffer> vertices =
        graphics->CreateVertexBuffer(12, sizeof(LitVertex), 0, FVF_XYZ | FVF_NORMAL | FVF_TEX1,
                                     POOL_MANAGED);
    auto* out = static_cast<LitVertex*>(vertices->Lock(0, 0, 0));
    // The first quad's normal points along -z, the second's along +z.
    const float facing[2] = {-1.0f, 1.0f};
    for (int quad = 0; quad < 2; ++quad) {
        // The quads span x 50..90 and 100..140, both over y 50..90, so (70, 70) falls in the first
        // and (120, 70) in the second.
        const float left = 50.0f + 50.0f * static_cast<float>(quad);
        const float corners[6][2] = {{left, 50}, {left + 40, 50}, {left + 40, 90},
                                     {left + 40, 90}, {left, 90}, {left, 50}};
        for (int i = 0; i < 6; ++i)
            out[quad * 6 + i] = {corners[i][0], corners[i][1], 0.5f, 0, 0, facing[quad], 0, 0};
    }
    vertices->Unlock();

    SRenderState lit;
    lit._use_3d = true;
    lit._lighting = true;
    lit._diffuse = 0xFF808080u;
    SLightDesc light;
    light._type = LIGHT_DIRECTIONAL;
    light._diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
    // The light points along +z, so the first quad, whose normal is -z, faces it and the second
    // faces away.
    light._direction[2] = 1.0f;
    SMeshDesc mesh;
    mesh._vertex_buffer = vertices;
    mesh._primitive = PRIMITIVE_TRIANGLES;
    // Four triangles use all 12 vertices: two for each quad.
    mesh._count = 4;

    BeginBlackScene();
    graphics->SetLight(light, 0);
    graphics->ApplyRenderState(lit);
    graphics->DrawMesh(mesh);
    // Back to state 1 so the white quad draws unlit.
    graphics->SetRenderState(1);
    graphics->DrawQuad(Quad(0, 0, 10, 10, 0xFFFFFFFFu));
    const uint32_t toward = PixelAt(70, 70), away = PixelAt(120, 70);
    // Grey 0x80 material times a light of red 1, green 0 and blue 0 gives red near 128 and no
    // green or blue.
    EXPECT_NEAR(static_cast<int>((toward >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(toward & 0xFFFF, 0u);
    EXPECT_EQ(away & 0xFFFFFF, 0u);
    EXPECT_EQ(RgbAt(5, 5), 0xFFFFFFu);
    graphics->EndScene();
}

} // namespace
} // namespace ovra::kernel_impl
