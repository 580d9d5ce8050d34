/*
 * Creates the controls system with a recording log in the log cell. It checks that CreateControl
 * makes the expected engine class for each type name and passes it the receiver given. The
 * provider is destroyed at the end.
 */
#include "control_draw_fixture.h"

#include "gui/controls/check_box.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/text_edit.h"
#include "systems/controls/impl/controls_system_impl.h"

#include <functional>
#include <memory>

using namespace controls_test;

namespace {

template <class T>
bool is(AWidget* widget)
{
    // Wraps dynamic_cast as a predicate so each case can hold the class it expects as a
    // std::function.
    return dynamic_cast<T*>(widget) != nullptr;
}

// The factory makes each engine control from its type name, with the receiver it is given.
TEST(BuiltinControls, FactoryMakesEachEngineTypeByName)
{
    recording_log log;
    scoped_cell<ILog> log_cell{&log};
    const auto provider = engine_impl::CreateControlsSystem();
    IControls& controls = *provider->GetControls()._ptr;
    IGuiEventReceiver receiver;
    struct Case {
        const char* element;
        std::function<bool(AWidget*)> made;
    };
    const Case cases[] = {
        {R"(<Control type="EMITTER"/>)", is<CGuiEmitter>},
        {R"(<Control type="PROGRESSBAR"/>)", is<CGuiProgressBar>},
        {R"(<Control type="EDIT"/>)", is<CGuiTextEdit>},
        {R"(<Control type="CHECKBOX"><Box/><Check/></Control>)", is<CGuiCheckBox>},
    };
    for (const Case& c : cases) {
        // The made control is owned here and freed at the end of each pass.
        const std::unique_ptr<AWidget> made(controls.CreateControl(element(c.element), &receiver));
        EXPECT_TRUE(c.made(made.get())) << c.element;
        const auto* control = dynamic_cast<CGuiControl*>(made.get());
        EXPECT_TRUE(control && control->GetReceiver() == &receiver) << c.element;
    }
    provider->Destroy();
}

} // namespace
