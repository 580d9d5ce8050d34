#include "systems/controls/impl/builtin_controls.h"

#include "gui/controls/button.h"
#include "gui/controls/button_group.h"
#include "gui/controls/check_box.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/glyph.h"
#include "gui/controls/image.h"
#include "gui/controls/indicator.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/panel.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/text_edit.h"
#include "gui/controls/track_bar.h"
#include "gui/controls/video.h"
#include "gui/controls/winder.h"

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
    controls.RegisterControl("EMITTER", GuiControlCreator<CGuiEmitter>::Create);
    controls.RegisterControl("LABEL", GuiControlCreator<CGuiLabel>::Create);
    controls.RegisterControl("WINDER", GuiControlCreator<CGuiWinder>::Create);
    controls.RegisterControl("GLYPH", GuiControlCreator<CGuiGlyph>::Create);
    controls.RegisterControl("BUTTON", GuiControlCreator<CGuiButton>::Create);
    controls.RegisterControl("TRACKBAR", GuiControlCreator<CGuiTrackBar>::Create);
    controls.RegisterControl("PROGRESSBAR", GuiControlCreator<CGuiProgressBar>::Create);
    controls.RegisterControl("EDIT", GuiControlCreator<CGuiTextEdit>::Create);
    controls.RegisterControl("CHECKBOX", GuiControlCreator<CGuiCheckBox>::Create);
    controls.RegisterControl("PAGECONTROL", GuiControlCreator<CGuiPageControl>::Create);
    controls.RegisterControl("INDICATOR", GuiControlCreator<CGuiIndicator>::Create);
    controls.RegisterControl("BUTTONGROUP", GuiControlCreator<CGuiButtonGroup>::Create);
}

} // namespace ovra::engine_impl
