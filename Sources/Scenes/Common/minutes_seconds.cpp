#include "Scenes/Common/minutes_seconds.h"

#include "core/float_utils.h"
#include "gui/controls/label_control.h"

MinutesSeconds SplitMinutes(float seconds)
{
    MinutesSeconds split;
    split.minutes = ovra::core::saturate_to_int(seconds / 60.0f);
    split.seconds = ovra::core::saturate_to_int(seconds - 60.0f * static_cast<float>(split.minutes));
    return split;
}

void SetMinutesSeconds(ovra::CGuiLabel& label, float seconds)
{
    const MinutesSeconds split = SplitMinutes(seconds);
    label.GetLabel().SetParams(split.minutes, split.seconds);
}
