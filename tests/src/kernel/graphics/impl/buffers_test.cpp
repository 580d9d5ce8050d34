#include "graphics_fixture.h"

#include <cstring>

namespace ovra::kernel_impl {
namespace {

using BuffersTest = GraphicsFixture;

TEST_F(BuffersTest, LocksStartAtTheirFirstElement)
{
    core::ref_ptr<IVertexBuffer> vertices =
        graphics->CreateVertexBuffer(100, 24, 0, FVF_XYZ | FVF_DIFFUSE | FVF_TEX1, POOL_DEFAULT);
    EXPECT_EQ(vertices->GetCount(), 100);
    EXPECT_EQ(vertices->GetStride(), 24);
    auto* whole = static_cast<uint8_t*>(vertices->Lock(0, 0, 0));
    ASSERT_NE(whole, nullptr);
    vertices->Unlock();
    EXPECT_EQ(static_cast<uint8_t*>(vertices->Lock(10, 10, 0)), whole + 240);
    vertices->Unlock();
    EXPECT_EQ(vertices->GetLastResult(), 0);

    struct Case {
        int first, count;
    };
    for (const Case c : {Case{95, 10}, Case{-1, 5}, Case{100, 1}, Case{0, -3}}) {
        EXPECT_EQ(vertices->Lock(c.first, c.count, 0), nullptr) << c.first << "+" << c.count;
        EXPECT_NE(vertices->GetLastResult(), 0);
    }

    core::ref_ptr<IIndexBuffer> indices = graphics->CreateIndexBuffer(30, 0, POOL_MANAGED);
    auto* first = static_cast<uint8_t*>(indices->Lock(0, 0, 0));
    ASSERT_NE(first, nullptr);
    indices->Unlock();
    EXPECT_EQ(static_cast<uint8_t*>(indices->Lock(29, 0, 0)), first + 58);
    indices->Unlock();
    EXPECT_EQ(graphics->CreateVertexBuffer(4, 0, 0, 0, POOL_DEFAULT)->GetStride(), 1);
}

TEST_F(BuffersTest, ResetEmptiesDefaultPoolBuffersOnly)
{
    core::ref_ptr<IVertexBuffer> dynamic = graphics->CreateVertexBuffer(4, 4, 0, 0, POOL_DEFAULT);
    core::ref_ptr<IVertexBuffer> managed = graphics->CreateVertexBuffer(4, 4, 0, 0, POOL_MANAGED);
    for (auto* buffer : {dynamic.get(), managed.get()}) {
        std::memset(buffer->Lock(0, 0, 0), 0xAB, 16);
        buffer->Unlock();
    }
    graphics->SimulateDeviceLoss();
    const auto* rebuilt = static_cast<const uint8_t*>(dynamic->Lock(0, 0, 0));
    EXPECT_EQ(rebuilt[5], 0);
    dynamic->Unlock();
    const auto* kept = static_cast<const uint8_t*>(managed->Lock(0, 0, 0));
    EXPECT_EQ(kept[5], 0xAB);
    managed->Unlock();

    graphics_manager->Destroy();
    EXPECT_EQ(dynamic->Lock(0, 0, 0), nullptr);
    EXPECT_EQ(managed->Lock(0, 0, 0), nullptr);
}

TEST_F(BuffersTest, MeshesDrawFromTheirBuffers)
{
    core::ref_ptr<IVertexBuffer> vertices =
        graphics->CreateVertexBuffer(4, 24, 0, FVF_XYZ | FVF_DIFFUSE | FVF_TEX1, POOL_MANAGED);
    const SSpriteQuad quad = Quad(100, 100, 120, 110, 0xFF0000FFu);
    std::memcpy(vertices->Lock(0, 0, 0), quad._vertices, sizeof quad._vertices);
    vertices->Unlock();
    SMeshDesc mesh;
    mesh._vertex_buffer = vertices;
    mesh._primitive = PRIMITIVE_QUADS;
    mesh._count = 1;

    graphics->BeginScene(nullptr);
    graphics->Clear(0xFF000000u, CLEAR_COLOR);
    graphics->DrawMesh(mesh);
    graphics->DrawQuad(Quad(0, 0, 10, 10, 0xFF00FF00u));
    EXPECT_EQ(PixelAt(110, 105) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(PixelAt(5, 5) & 0xFFFFFF, 0x00FF00u);
    graphics->EndScene();
}

} // namespace
} // namespace ovra::kernel_impl
