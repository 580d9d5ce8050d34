#include "graphics_fixture.h"

namespace ovra::kernel_impl {
namespace {

using BatchingTest = GraphicsFixture;

struct TextureRun {
    const char* name;
    std::vector<int> textures; // index into {A, B}, one quad each
    int draws;
};

TEST_F(BatchingTest, QuadsSharingTextureAndStateGoInOneDraw)
{
    core::ref_ptr<ITexture> textures[2] = {SolidTexture(2, 2, 0xFFFFFFFFu),
                                           SolidTexture(2, 2, 0xFFFFFFFFu)};
    const TextureRun runs[] = {
        {"one texture", std::vector<int>(1000, 0), 1},
        {"A B A", {0, 1, 0}, 3},
        {"A A B B", {0, 0, 1, 1}, 2},
        {"1001 quads", std::vector<int>(1001, 0), 2},
    };
    for (const auto& run : runs) {
        graphics->BeginScene(nullptr);
        for (size_t i = 0; i < run.textures.size(); ++i) {
            const auto x = static_cast<float>(i % 100);
            graphics->DrawQuad(Quad(x, 0, x + 1, 1, 0xFFFFFFFFu, textures[run.textures[i]]));
        }
        graphics->EndScene();
        EXPECT_EQ(graphics->GetLastSceneDrawCalls(), run.draws) << run.name;
    }
}

TEST_F(BatchingTest, KindStateAndTransformChangesFlush)
{
    SRenderState additive;
    additive._dest_blend = BLEND_ONE;
    const int state = graphics->RegisterRenderState(additive);
    graphics->BeginScene(nullptr);
    graphics->DrawQuad(Quad(0, 0, 1, 1, 0xFFFFFFFFu));
    STriangle triangle;
    graphics->DrawTriangle(triangle);
    graphics->DrawQuad(Quad(0, 0, 1, 1, 0xFFFFFFFFu, nullptr, state));
    graphics->DrawQuad(Quad(0, 0, 1, 1, 0xFFFFFFFFu, nullptr, state));
    graphics->SetTransform(0, 0, 5, 5, 0, 1, 1);
    graphics->DrawQuad(Quad(0, 0, 1, 1, 0xFFFFFFFFu, nullptr, state));
    graphics->EndScene();
    EXPECT_EQ(graphics->GetLastSceneDrawCalls(), 4);
}

// A single quad goes out when the batch holds 1000; a run, even of one quad, when it would
// bring the batch to 1000.
TEST_F(BatchingTest, RunsFlushOneQuadBeforeSingleQuads)
{
    SQuadBatch one;
    one._count = 1;
    const SSpriteQuad quad = Quad(0, 0, 1, 1, 0xFFFFFFFFu);
    one._vertices.assign(std::begin(quad._vertices), std::end(quad._vertices));
    for (const bool as_run : {false, true}) {
        graphics->BeginScene(nullptr);
        for (int i = 0; i < 999; ++i)
            graphics->DrawQuad(quad);
        as_run ? graphics->DrawQuads(one) : graphics->DrawQuad(quad);
        graphics->EndScene();
        EXPECT_EQ(graphics->GetLastSceneDrawCalls(), as_run ? 2 : 1) << as_run;
    }
}

// A label's run may be longer than the batch: it is drawn in pieces, every quad of it.
TEST_F(BatchingTest, LongRunIsSplitAndFullyDrawn)
{
    SQuadBatch run;
    run._count = 2500;
    for (int i = 0; i < run._count; ++i) {
        const auto x = static_cast<float>(i % 50) * 2, y = static_cast<float>(i / 50) * 2;
        const SSpriteQuad quad = Quad(x, y, x + 2, y + 2, 0xFF00FF00u);
        run._vertices.insert(run._vertices.end(), std::begin(quad._vertices),
                             std::end(quad._vertices));
    }
    BeginBlackScene();
    graphics->DrawQuads(run);
    EXPECT_EQ(RgbAt(1, 1), 0x00FF00u);
    EXPECT_EQ(RgbAt(99, 99), 0x00FF00u);
    EXPECT_EQ(RgbAt(101, 1), 0u);
    EXPECT_EQ(graphics->GetSceneDrawCalls(), 3);
    graphics->EndScene();

    // A count beyond the vertices given draws only what is there.
    run._count = 5000;
    graphics->BeginScene(nullptr);
    graphics->DrawQuads(run);
    graphics->EndScene();
    EXPECT_EQ(graphics->GetLastSceneDrawCalls(), 3);
}

// Batches go one behind the other into the device's vertex buffer, which starts afresh when a
// batch no longer fits: every batch draws its own quads, before and after that turn, and in the
// frames that follow.
TEST_F(BatchingTest, BatchesAppendedAcrossTheBufferTurnDrawTheirOwnQuads)
{
    const core::ref_ptr<ITexture> textures[2] = {SolidTexture(1, 1, 0xFFFF0000u),
                                                 SolidTexture(1, 1, 0xFF00FF00u)};
    constexpr int batches = 20, quads_per_batch = 1000, row = 500;
    for (int frame = 0; frame < 2; ++frame) {
        BeginBlackScene();
        for (int b = 0; b < batches; ++b) {
            for (int i = 0; i < quads_per_batch; ++i) {
                const auto x = static_cast<float>(i % row);
                const auto y = static_cast<float>(2 * b + i / row);
                graphics->DrawQuad(Quad(x, y, x + 1, y + 1, 0xFFFFFFFFu, textures[b % 2]));
            }
        }
        for (int b = 0; b < batches; ++b) {
            const uint32_t expected = b % 2 ? 0x00FF00u : 0xFF0000u;
            ASSERT_EQ(RgbAt(0, 2 * b), expected) << "frame " << frame << ", batch " << b;
            ASSERT_EQ(RgbAt(row - 1, 2 * b + 1), expected) << "frame " << frame << ", batch " << b;
        }
        graphics->EndScene();
        EXPECT_EQ(graphics->GetLastSceneDrawCalls(), batches);
    }
}

} // namespace
} // namespace ovra::kernel_impl
