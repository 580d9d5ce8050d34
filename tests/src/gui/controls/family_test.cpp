/*
 * Checks that the controls factory turns each type attribute into its own widget class and gives
 * it the keyboard and mouse modes that class should have. A table of cases pairs an XML element
 * with a made_as predicate for the expected class and the two expected modes. Each element goes
 * through CreateControl with one shared receiver, and every result must also return that receiver.
 * A recording log fills the log cell while the scoped_cell lives, and the provider is destroyed
 * only after every case has run.
 */
#include "control_draw_fixture.h"
#include "engine_cells.h"
#include "gui/controls/button.h"
#include "gui/controls/check_box.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/glyph.h"
#include "gui/controls/label_control.h"
#include "gui/controls/panel.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/text_edit.h"
#include "gui/controls/track_bar.h"
#include "gui/controls/winder.h"
#include "recording_log.h"
#include "systems/controls/impl/controls_system_impl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ovra;

namespace {

template <class T>
bool made_as(const AWidget* widget)
{
    // CreateControl returns an AWidget pointer, so a dynamic_cast, which yields null for any other
    // class, tells which class was made.
    return dynamic_cast<const T*>(widget) != nullptr;
}

TEST(ControlFamily, TheFactoryMakesEachEngineTypeAsItsClass)
{
    recording_log log;
    scoped_cell<ILog> log_cell{&log};
    const auto provider = engine_impl::CreateControlsSystem();
    IControls& controls = *provider->GetControls()._ptr;
    struct Case {
        const char* element;
        // A plain function pointer lets each row carry its own instantiation of made_as.
        bool (*is)(const AWidget*);
        int32_t keyboard_mode, mouse_mode;
    };
    // The GLYPH and CHECKBOX rows are given child elements, a Sprite and a Box with a Check.
    const Case cases[] = {
        {R"(<Control type="PANEL"/>)", made_as<CGuiPanel>, KEYBOARD_NONE, MOUSE_NONE},
        {R"(<Control type="LABEL"/>)", made_as<CGuiLabel>, KEYBOARD_NONE, MOUSE_NONE},
        {R"(<Control type="WINDER"/>)", made_as<CGuiWinder>, KEYBOARD_NONE, MOUSE_NONE},
        {R"(<Control type="GLYPH"><Sprite normal="n"/></Control>)", made_as<CGuiGlyph>,
         KEYBOARD_FOCUSABLE, MOUSE_TAKES},
        {R"(<Control type="BUTTON"/>)", made_as<CGuiButton>, KEYBOARD_FOCUSABLE, MOUSE_TAKES},
        {R"(<Control type="EMITTER"/>)", made_as<CGuiEmitter>, KEYBOARD_NONE, MOUSE_TAKES},
        {R"(<Control type="TRACKBAR"/>)", made_as<CGuiTrackBar>, KEYBOARD_FOCUSABLE, MOUSE_TAKES},
        {R"(<Control type="PROGRESSBAR"/>)", made_as<CGuiProgressBar>, KEYBOARD_NONE,
         MOUSE_NONE},
        {R"(<Control type="EDIT"/>)", made_as<CGuiTextEdit>, KEYBOARD_FOCUSABLE, MOUSE_TAKES},
        {R"(<Control type="CHECKBOX"><Box/><Check/></Control>)", made_as<CGuiCheckBox>,
         KEYBOARD_FOCUSABLE, MOUSE_TAKES},
    };
    IGuiEventReceiver receiver;
    for (const Case& c : cases) {
        // unique_ptr owns each made control, so it is deleted before the next case runs.
        const std::unique_ptr<AWidget> made(
            controls.CreateControl(controls_test::element(c.element), &receiver));
        ASSERT_TRUE(made) << c.element;
        EXPECT_TRUE(c.is(made.get())) << c.element;
        EXPECT_EQ(made->GetKeyboardMode(), c.keyboard_mode) << c.element;
        EXPECT_EQ(made->GetMouseMode(), c.mouse_mode) << c.element;
        // The static_cast relies on each listed class deriving from CGuiControl; the receiver must
        // be the one passed to CreateControl.
        EXPECT_EQ(static_cast<CGuiControl*>(made.get())->GetReceiver(), &receiver);
    }
    provider->Destroy();
}

} // namespace
