/*
 * Snaps a track bar's value to the nearest step counted from its minimum, and leaves values at or
 * beyond either end alone.
 */
#include "Scenes/Common/slider_steps.h"

#include "gui/controls/track_bar.h"

#include <cstdint>

bool SnapToStep(ovra::CGuiTrackBar& slider)
{
    const int64_t value = slider.GetValue();
    const int64_t low = slider.GetMin();
    const int64_t high = slider.GetMax();
    const int64_t step = slider.GetStep();
    if (step <= 0 || value <= low || value >= high)
        return false;
    const int64_t below = low + (value - low) / step * step;
    // For example, with min 0, step 10 and value 14, below is 10 and 4 < 6 picks 10; value 15 ties
    // at 5 and 5, so it goes up to 20.
    const int64_t nearest = value - below < below + step - value ? below : below + step;
    if (nearest == value)
        return false;
    slider.SetValue(static_cast<int32_t>(nearest < high ? nearest : high));
    return true;
}
