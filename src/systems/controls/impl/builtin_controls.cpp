#include "systems/controls/impl/builtin_controls.h"

#include "gui/controls/panel.h"

namespace ovra::engine_impl {

// The engine's control types in registration order: "PANEL", "IMAGE", "VIDEO", "EMITTER",
// "LABEL", "WINDER", "GLYPH", "BUTTON", "TRACKBAR", "PROGRESSBAR", "EDIT", "CHECKBOX",
// "PAGECONTROL", "INDICATOR", "BUTTONGROUP". Each type joins with one line in that place,
// with the include of its class:
//     controls.RegisterControl("PANEL", GuiControlCreator<CGuiPanel>::Create);
void RegisterBuiltinControls(IControls& controls)
{
    controls.RegisterControl("PANEL", GuiControlCreator<CGuiPanel>::Create);
}

} // namespace ovra::engine_impl
