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

} // namespace
