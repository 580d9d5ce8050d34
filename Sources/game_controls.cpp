/*
 * Maps each game control type name, as dialogs spell it, to the creator of its class so the
 * controls factory can build it.
 */
#include "game_controls.h"

#include "Scenes/Trophies/gui_trophy.h"
#include "gui_area.h"
#include "gui_beam.h"
#include "gui_progress_emitter.h"
#include "gui_time_winder.h"

#include "engine/controls.h"

// Dialogs that name these types can be built only after this call has registered them.
void RegisterGameControls(ovra::IControls& controls)
{
    controls.RegisterControl("TIMEWINDER", ovra::GuiControlCreator<CGuiTimeWinder>::Create);
    controls.RegisterControl("BEAM", ovra::GuiControlCreator<CGuiBeam>::Create);
    controls.RegisterControl("PROGRESSEMITTER",
                             ovra::GuiControlCreator<CGuiProgressEmitter>::Create);
    controls.RegisterControl("AREA", ovra::GuiControlCreator<CGuiArea>::Create);
    controls.RegisterControl("TROPHY", ovra::GuiControlCreator<CGuiTrophy>::Create);
}
