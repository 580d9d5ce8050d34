/*
 * Turns float seconds into whole minutes and seconds for labels, flooring and clamping at zero.
 */
#include "Scenes/Common/minutes_seconds.h"

#include "core/float_utils.h"
#include "gui/controls/label_control.h"

#include <algorithm>
#include <cmath>

int WholeSeconds(float seconds)
{
    return std::max(0, ovra::core::saturate_to_int(std::floor(seconds)));
}

MinutesSeconds SplitMinutes(float seconds)
{
    const int whole = WholeSeconds(seconds);
    // E.g. 59.9 s gives 0:59, and -3 s gives 0:00.
    return {whole / 60, whole % 60};
}

void SetMinutesSeconds(ovra::CGuiLabel& label, float seconds)
{
    const MinutesSeconds split = SplitMinutes(seconds);
    label.GetLabel().SetParams(split.minutes, split.seconds);
}
