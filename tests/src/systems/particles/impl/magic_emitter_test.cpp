/*
 * Tests the magic emitter's stepping of time, its play states, the end of a one-shot effect and
 * its position modes. The fixture loads two effects: a 200 ms effect stepped every 33 ms, and a
 * 100 ms one with particles that live 50 ms. Emitters come from the magic system and are cast to
 * the concrete type to reach the library emitter's state.
 */
#include "particles_fixture.h"

#include <memory>

using namespace ovra;
using engine_impl::CMagicEmitterImpl;

namespace {

class MagicEmitterTest : public MagicSystemTest {
protected:
    MagicEmitterTest()
    {
        Write("fx.ptc", Effect("spark", "p.png", 4, 4, "duration=\"200\" step=\"33\""));
        Write("short.ptc", "<ParticleEffects version=\"1\"><Emitter name=\"short\" "
                           "duration=\"100\"><SubEmitter><ParticleType burst=\"1\">"
                           "<Life min=\"50\"/><Frame image=\"p.png\" width=\"2\" height=\"2\"/>"
                           "</ParticleType></SubEmitter></Emitter></ParticleEffects>");
        WriteScript("particles.xml", {"fx.ptc", "short.ptc"});
        Magic().Load("particles.xml");
    }

    // The caller owns the emitter; the cast takes the system's result to be the concrete type.
    std::unique_ptr<CMagicEmitterImpl> Make(const char* name = "spark")
    {
        return std::unique_ptr<CMagicEmitterImpl>(
            static_cast<CMagicEmitterImpl*>(Magic().CreateEmitter(name)));
    }
};

// Time gathers towards whole steps; a slow frame catches up, at most a capped number of steps.
TEST_F(MagicEmitterTest, UpdatesAdvanceInWholeStepsAndCatchUpWithACap)
{
    auto emitter = Make();
    ASSERT_TRUE(emitter);
    emitter->Start(false);
    // With 20 ms updates: 20 gathers; 40 makes one step and leaves 7; 27 makes none; 47 makes one
    // and leaves 14; 34 makes one and leaves 1.
    const double expected[] = {0, 33, 33, 66, 99};
    for (double time : expected) {
        emitter->Update(0.020);
        EXPECT_DOUBLE_EQ(emitter->GetLibraryEmitter().time(), time);
    }
    const double before = emitter->GetLibraryEmitter().time();
    emitter->Update(0.1); // 1 ms gathered + 100: three steps
    // 101 ms makes three steps (99 ms) and leaves 2; fmod wraps the time because the 200 ms effect
    // loops.
    EXPECT_NEAR(emitter->GetLibraryEmitter().time(), std::fmod(before + 99, 200.0), 1e-6);
    const double start = emitter->GetLibraryEmitter().time();
    emitter->Update(10.0); // a long stall: the capped steps only
    // However long the stall, time moves by at most this many 33 ms steps.
    const double advanced = 33.0 * CMagicEmitterImpl::max_steps_per_update;
    EXPECT_NEAR(emitter->GetLibraryEmitter().time(), std::fmod(start + advanced, 200.0), 1e-6);
}

TEST_F(MagicEmitterTest, PlayStates)
{
    auto emitter = Make();
    ASSERT_TRUE(emitter);
    emitter->Interrupt();
    EXPECT_FALSE(emitter->IsActive());
    emitter->Update(1.0);
    // An inactive emitter ignores Update.
    EXPECT_EQ(emitter->GetLibraryEmitter().time(), 0.0);

    emitter->Start(false);
    emitter->Update(0.066);
    EXPECT_DOUBLE_EQ(emitter->GetLibraryEmitter().time(), 66.0);
    // Start(false) on a running emitter keeps its time; Start(true) restarts it from 0.
    emitter->Start(false);
    EXPECT_DOUBLE_EQ(emitter->GetLibraryEmitter().time(), 66.0);
    emitter->Start(true);
    EXPECT_TRUE(emitter->IsActive());
    EXPECT_DOUBLE_EQ(emitter->GetLibraryEmitter().time(), 0.0);

    // Interrupt keeps the emitter active and only flags the library emitter; Start(false) clears
    // the flag.
    emitter->Interrupt();
    EXPECT_TRUE(emitter->IsActive());
    EXPECT_TRUE(emitter->GetLibraryEmitter().is_interrupted());
    emitter->Start(false);
    EXPECT_FALSE(emitter->GetLibraryEmitter().is_interrupted());

    emitter->Stop();
    EXPECT_FALSE(emitter->IsActive());
    EXPECT_EQ(emitter->GetLibraryEmitter().particle_count(), 0u);
}

TEST_F(MagicEmitterTest, AOneShotStopsAtItsEnd)
{
    auto emitter = Make("short");
    ASSERT_TRUE(emitter);
    emitter->SetLoopMode(false);
    EXPECT_FALSE(emitter->GetLoopMode());
    emitter->Start(false);
    // Capped at 20 updates, so an emitter that never ends fails the test instead of hanging it.
    for (int frame = 0; frame < 20 && emitter->IsActive(); ++frame)
        emitter->Update(0.033);
    EXPECT_FALSE(emitter->IsActive());
    emitter->Start(false);
    EXPECT_TRUE(emitter->IsActive());
    EXPECT_TRUE(emitter->GetLibraryEmitter().in_interval());
}

// Mode 2 is not the second mode, but it is remembered, so mode 0 later sets the first again.
TEST_F(MagicEmitterTest, PositionModeFollowsTheLastModeGiven)
{
    auto emitter = Make();
    using particles::TransformMode;
    const std::pair<int, TransformMode> steps[] = {{1, TransformMode::WholeEffect},
                                                   {2, TransformMode::NewParticles},
                                                   {1, TransformMode::WholeEffect},
                                                   {0, TransformMode::NewParticles}};
    for (const auto& [mode, library] : steps) {
        emitter->SetPosition({10.0f, 20.0f}, mode);
        EXPECT_EQ(emitter->GetLibraryEmitter().position_mode(), library) << mode;
    }
    EXPECT_EQ(emitter->GetLibraryEmitter().position(), (particles::Vec2{10.0f, 20.0f}));
}

} // namespace
