/*
 * Tests the emitter control, a widget that plays the particle effect named by its emitter
 * attribute at its own position. Each test builds a control from an XML element through Make, runs
 * an update, and reads the red channel of one pixel drawn over black to tell whether the particle
 * is there. The fixture fills the engine particles cell with its own particle system after the
 * base setup and clears it before the base teardown, so the cell is set for the whole of each test
 * and empty again afterwards.
 */
#include "../../objects/emitter/emitter_draw_fixture.h"
#include "control_draw_fixture.h"

#include "gui/controls/emitter_control.h"
#include "gui/widget/gui_dialog.h"
#include "systems/controls/impl/controls_system_impl.h"
#include "systems/particles/impl/particles_system_impl.h"

#include <boost/make_shared.hpp>

using namespace controls_test;

namespace {

// Emitter controls over the particle system of the emitter tests ("dot": one long-lived
// 16-pixel particle standing on the emitter's spot).
class EmitterControl : public emitter_test::EmitterDrawTest {
protected:
    void SetUp() override
    {
        EmitterDrawTest::SetUp();
        // The cell takes the fixture's system and the address of _alive, which is static so that
        // address stays valid.
        engine::particles.Fill({&_particles, &_alive});
    }
    void TearDown() override
    {
        // Clearing the particles cell before the base teardown undoes SetUp in reverse order.
        engine::particles.Clear();
        EmitterDrawTest::TearDown();
    }

    boost::shared_ptr<CGuiEmitter> Make(const std::string& attributes)
    {
        // The events the control raises are recorded in _events, which the hover test checks stays
        // empty.
        return boost::make_shared<CGuiEmitter>(element("<Control " + attributes + "/>"),
                                               &_events);
    }
    // The red channel of a pixel with the widget drawn over black.
    int RedOf(AWidget& widget, int x, int y)
    {
        BeginBlackScene();
        widget.IRenderableRender();
        // RgbAt packs a colour as 0xRRGGBB, so shifting right by 16 leaves the red byte: 255 where
        // the particle is, 0 on the black background.
        const int channel = static_cast<int>(RgbAt(x, y) >> 16);
        graphics->EndScene();
        return channel;
    }

    EventLog _events;
    test::FakeInput _input;

private:
    // Private, so tests reach the particle system only through engine::particles.
    engine_impl::CParticlesSystem _particles{ParticlesDesc{}};
    static inline const bool _alive = true;
};

TEST_F(EmitterControl, PlaysWhereTheControlIsAndTakesItsParticlesAlong)
{
    const auto control = Make(R"(emitter="dot" left="100" top="50" loop="1")");
    ASSERT_TRUE(control->IsActive());
    EXPECT_TRUE(control->GetEmitter()->GetLoopMode());
    // A single 0.033 s update is enough for the particle to show at the control's top-left, (100,
    // 50).
    control->IUpdatableUpdate(0.033f);
    EXPECT_EQ(RedOf(*control, 100, 50), 255);

    // Moving 30 pixels right moves the particle too; the bounds stay 20 by 20, the same size the
    // control has with no effect at all.
    control->SetPosition(130, 50);
    EXPECT_EQ(RedOf(*control, 100, 50), 0) << "the living particle moved along";
    EXPECT_EQ(RedOf(*control, 130, 50), 255);
    EXPECT_EQ(control->GetBounds(), core::rect(130, 50, 150, 70));

    // Stopping removes the drawn particle at once, and after Start(true) nothing shows until the
    // next update.
    control->Stop();
    EXPECT_FALSE(control->IsActive());
    EXPECT_EQ(RedOf(*control, 130, 50), 0);
    control->Start(true);
    control->IUpdatableUpdate(0.033f);
    EXPECT_EQ(RedOf(*control, 130, 50), 255);
}

TEST_F(EmitterControl, IsNeverHitAlthoughItTakesTheMouse)
{
    const auto control = Make(R"(emitter="dot" left="100" top="50")");
    EXPECT_EQ(control->GetMouseMode(), MOUSE_TAKES);
    // The pointer lies over the particle drawn at (100, 50), yet the control neither hovers nor
    // raises any event.
    _input.MoveTo(105, 55);
    control->ProcessInput(0);
    EXPECT_FALSE(control->IsHovered());
    EXPECT_TRUE(_events.heard.empty());
    EXPECT_EQ(control->GetDebugInfo(element(R"(<Control emitter="dot"/>)")),
              "emitter emitter=\"dot\"");
}

TEST_F(EmitterControl, UnknownEffectLeavesAControlThatDoesNothing)
{
    // With an unknown effect the control has no emitter, Start and Stop do nothing, and Update
    // still returns true.
    const auto control = Make(R"(emitter="missing" left="10" top="10")");
    EXPECT_FALSE(control->GetEmitter());
    EXPECT_FALSE(control->IsActive());
    control->Start(true);
    control->Stop();
    EXPECT_TRUE(control->IUpdatableUpdate(0.033f));
    EXPECT_EQ(RedOf(*control, 10, 10), 0);
    EXPECT_EQ(control->GetBounds(), core::rect(10, 10, 30, 30));
}

// In a dialog the effect plays with the dialog's frames, is drawn with it, and goes with it.
TEST_F(EmitterControl, PlaysAndDrawsWithItsDialogAndGoesWithIt)
{
    // The dialog creates its EMITTER child through the controls cell, so the cell must be filled
    // first and is cleared before the factory is destroyed.
    const auto factory = engine_impl::CreateControlsSystem();
    engine::controls.Fill(factory->GetControls());
    auto dialog = boost::make_shared<CGuiDialog>(
        element(R"(<Dialog id="d"><Control type="EMITTER" id="sparks" emitter="dot" left="60"
            top="40"/></Dialog>)"),
        nullptr, WIDGET_SHOWN);
    // Weak pointers let the test watch the control and its effect without keeping them alive past
    // the dialog.
    const boost::weak_ptr<CGuiEmitter> control = dialog->FindChild<CGuiEmitter>("sparks");
    ASSERT_FALSE(control.expired());
    const boost::weak_ptr<AEmitter> effect = control.lock()->GetEmitter();
    dialog->IUpdatableUpdate(0.033f);
    EXPECT_EQ(RedOf(*dialog, 60, 40), 255);
    dialog->HideNow();
    EXPECT_EQ(RedOf(*dialog, 60, 40), 0) << "a hidden dialog draws none of its controls";
    // A hidden dialog's update returns false.
    EXPECT_FALSE(dialog->IUpdatableUpdate(0.033f));
    dialog->ShowNow();
    EXPECT_EQ(RedOf(*dialog, 60, 40), 255);
    // Dropping the only shared pointer to the dialog destroys the control and, with it, its
    // effect.
    dialog.reset();
    EXPECT_TRUE(control.expired());
    EXPECT_TRUE(effect.expired()) << "the effect goes with its dialog";
    engine::controls.Clear();
    factory->Destroy();
}

} // namespace
