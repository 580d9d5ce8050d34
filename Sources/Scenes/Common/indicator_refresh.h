#pragma once

#include "gui/controls/indicator.h"

// Makes an indicator's state show its target at once: the bar filled, then the number wound.
void RefreshControlIndicator(ovra::CGuiIndicator::State& state);
// One zero-time step lets the indicator take in its value, then its state is refreshed.
void RefreshIndicatorNow(ovra::CGuiIndicator& indicator);
