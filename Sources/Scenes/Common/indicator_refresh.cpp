/*
 * Skips an indicator's fill and wind animations so it shows its value immediately.
 */
#include "Scenes/Common/indicator_refresh.h"

#include "gui/controls/progress_bar.h"
#include "gui/controls/winder.h"

void RefreshControlIndicator(ovra::CGuiIndicator::State& state)
{
    if (state.GetProgressBar())
        state.GetProgressBar()->FinishFilling();
    if (state.GetWinder())
        state.GetWinder()->FinishWinding();
}

void RefreshIndicatorNow(ovra::CGuiIndicator& indicator)
{
    // A zero-length step lets the indicator take in its value without advancing any animation.
    indicator.Update(0.0f);
    if (ovra::CGuiIndicator::State* state = indicator.GetCurrentState())
        RefreshControlIndicator(*state);
}
