#include "systems/controls/impl/builtin_controls.h"

#include "gui/controls/image.h"
#include "gui/controls/panel.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/video.h"

namespace ovra::engine_impl {

// The engine's control types in registration order: "PANEL", "IMAGE", "VIDEO", "EMITTER",
// "LABEL", "WINDER", "GLYPH", "BUTTON", "TRACKBAR", "PROGRESSBAR", "EDIT", "CHECKBOX",
// "PAGECONTROL", "INDICATOR", "BUTTONGROUP". Each type joins with one line in that place,
// with the include of its class:
//     controls.RegisterControl("PANEL", GuiControlCreator<CGuiPanel>::Create);
void RegisterBuiltinControls(IControls& controls)
{
    controls.RegisterControl("PANEL", GuiControlCreator<CGuiPanel>::Create);
    controls.RegisterControl("IMAGE", GuiControlCreator<CGuiImage>::Create);
    controls.RegisterControl("VIDEO", GuiControlCreator<CGuiVideo>::Create);
    controls.RegisterControl("PROGRESSBAR", GuiControlCreator<CGuiProgressBar>::Create);
}

} // namespace ovra::engine_impl
