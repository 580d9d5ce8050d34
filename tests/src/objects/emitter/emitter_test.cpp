#include "emitter_draw_fixture.h"

using namespace ovra;
using emitter_test::EmitterDrawTest;

namespace {

TEST_F(EmitterDrawTest, ParticlesLightTheirPixelsAndFadeWithTheirParent)
{
    auto emitter = boost::make_shared<CMagicEmitter>("dot", 100.0f, 100.0f, true);
    ASSERT_TRUE(emitter->IsActive());
    emitter->Update(0.033f);
    EXPECT_EQ(RedAt(*emitter, 100, 100), 255);
    EXPECT_EQ(RedAt(*emitter, 140, 100), 0);

    CGfxObjectContainer parent(0.0f, 0.0f);
    parent.AddChild(emitter);
    parent.SetTransparency(0.5f);
    EXPECT_NEAR(RedAt(*emitter, 100, 100), 128, 3);

    emitter->Stop();
    EXPECT_EQ(RedAt(*emitter, 100, 100), 0);
}

TEST_F(EmitterDrawTest, AnUnknownEffectIsAnObjectThatDrawsNothing)
{
    CMagicEmitter emitter("missing", 100.0f, 100.0f, true);
    EXPECT_TRUE(_log.HasWarning("Particles (magic): emitter missing not found."));
    EXPECT_FALSE(emitter.IsActive());
    EXPECT_FALSE(emitter.GetLoopMode());
    emitter.Update(0.033f);
    EXPECT_EQ(RedAt(emitter, 100, 100), 0);
}

// A plain move changes only where new particles appear; a move as a whole takes the living
// ones along. A container moved as a whole hands its child a plain move.
TEST_F(EmitterDrawTest, OnlyAMoveAsAWholeTakesTheLivingParticlesAlong)
{
    auto emitter = boost::make_shared<CMagicEmitter>("dot", 100.0f, 100.0f, true);
    emitter->Update(0.033f);
    emitter->SetPosition(200.0f, 100.0f);
    EXPECT_EQ(RedAt(*emitter, 100, 100), 255);
    EXPECT_EQ(RedAt(*emitter, 200, 100), 0);
    emitter->SetPositionAsWhole(300.0f, 100.0f);
    EXPECT_EQ(RedAt(*emitter, 100, 100), 0);
    EXPECT_EQ(RedAt(*emitter, 200, 100), 255);

    CGfxObjectContainer parent(0.0f, 0.0f);
    parent.AddChild(emitter);
    parent.SetPositionAsWhole(50.0f, 0.0f);
    EXPECT_EQ(RedAt(*emitter, 200, 100), 255);
    EXPECT_EQ(RedAt(*emitter, 250, 100), 0);
}

// The effect's scale is the mean of the two factors of the signed scale form.
TEST_F(EmitterDrawTest, ParticlesTakeTheMeanOfTheScaleFactors)
{
    const struct {
        float x, y;
        int half; // half the 16-pixel particle's side at that scale
    } cases[] = {{0.0f, 0.0f, 8}, {1.0f, -1.0f, 10}, {1.0f, 1.0f, 16}, {-1.0f, -1.0f, 4}};
    for (const auto& c : cases) {
        CMagicEmitter emitter("dot", 100.0f, 100.0f, true);
        emitter.SetScale(c.x, c.y);
        emitter.Update(0.033f);
        EXPECT_EQ(RedAt(emitter, 100 + c.half - 1, 100), 255) << c.x << "," << c.y;
        EXPECT_EQ(RedAt(emitter, 100 + c.half, 100), 0) << c.x << "," << c.y;
    }
}

TEST_F(EmitterDrawTest, AClonePlaysFromTheStartWhenItsSourceRuns)
{
    auto emitter = boost::make_shared<CMagicEmitter>("dot", 100.0f, 100.0f, true);
    emitter->Update(0.033f);
    emitter->SetPosition(150.0f, 120.0f);
    const boost::shared_ptr<AGfxObject> clone = emitter->Clone();
    auto& copy = dynamic_cast<CMagicEmitter&>(*clone);
    EXPECT_TRUE(copy.IsActive());
    EXPECT_EQ(copy.GetName(), "dot");
    EXPECT_EQ(RedAt(copy, 150, 120), 0); // rewound: no particle yet
    copy.Update(0.033f);
    EXPECT_EQ(RedAt(copy, 150, 120), 255);

    emitter->Stop();
    EXPECT_FALSE(dynamic_cast<CMagicEmitter&>(*emitter->Clone()).IsActive());
}

// Additive types add up; the others blend over what lies below. Types are drawn from the last
// to the first, so the first lies on top.
TEST_F(EmitterDrawTest, TypesBlendByTheirModeAndTheFirstIsDrawnOnTop)
{
    const struct {
        const char* effect;
        int red;
    } cases[] = {{"glow", 255}, {"veil", 191}, {"layers", 255}};
    for (const auto& c : cases) {
        CMagicEmitter emitter(c.effect, 100.0f, 100.0f, true);
        emitter.Update(0.033f);
        EXPECT_NEAR(RedAt(emitter, 100, 100), c.red, 2) << c.effect;
    }
}

// Sprites draw in the default state (1): an added-up effect drawn before must not leave it
// adding, or every opaque sprite after it would shine through to what lies below.
TEST_F(EmitterDrawTest, AnAddedUpEffectLeavesTheSpritesStateBlending)
{
    CMagicEmitter glow("glow", 100.0f, 100.0f, true);
    glow.Update(0.033f);
    for (int frame = 0; frame < 2; ++frame) {
        BeginBlackScene();
        graphics->DrawQuad(Quad(180.0f, 80.0f, 240.0f, 120.0f, 0xFFC0C0C0u, nullptr, 1));
        glow.Render();
        graphics->DrawQuad(Quad(200.0f, 90.0f, 220.0f, 110.0f, 0xFF203040u, nullptr, 1));
        EXPECT_EQ(RgbAt(210, 100), 0x203040u) << "frame " << frame;
        EXPECT_EQ(RgbAt(100, 100) >> 16, 255u) << "the glow still adds up, frame " << frame;
        graphics->EndScene();
    }
}

} // namespace
