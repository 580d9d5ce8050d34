#include "Scenes/Menu/tourney_time_text.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "core/parametric_format.h"
#include "engine/locale.h"

std::string TourneyTimeText(float time)
{
    std::string text;
    if (!ovra::engine::locale.IsValid())
        return text;
    if (time < 0.0f) {
        ovra::core::parametric_snprintf(text, ovra::engine::locale->GetText("gm_trn_time_empty").c_str());
        return text;
    }
    const int minutes = ovra::core::saturate_to_int(time / 60.0f);
    const int seconds = ovra::core::saturate_to_int(time - 60.0f * static_cast<float>(minutes));
    ovra::core::parametric_snprintf(text, minutes, seconds,
                                    ovra::engine::locale->GetText("gm_trn_time_value").c_str());
    return text;
}
