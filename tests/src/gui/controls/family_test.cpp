#include "control_draw_fixture.h"
#include "engine_cells.h"
#include "gui/controls/panel.h"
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
        bool (*is)(const AWidget*);
        int32_t keyboard_mode, mouse_mode;
    };
    const Case cases[] = {
        {R"(<Control type="PANEL"/>)", made_as<CGuiPanel>, KEYBOARD_NONE, MOUSE_NONE},
    };
    IGuiEventReceiver receiver;
    for (const Case& c : cases) {
        const std::unique_ptr<AWidget> made(
            controls.CreateControl(controls_test::element(c.element), &receiver));
        ASSERT_TRUE(made) << c.element;
        EXPECT_TRUE(c.is(made.get())) << c.element;
        EXPECT_EQ(made->GetKeyboardMode(), c.keyboard_mode) << c.element;
        EXPECT_EQ(made->GetMouseMode(), c.mouse_mode) << c.element;
        EXPECT_EQ(static_cast<CGuiControl*>(made.get())->GetReceiver(), &receiver);
    }
    provider->Destroy();
}

} // namespace
