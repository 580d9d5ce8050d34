/*
 * Formats a tourney time with the locale's texts. Without a locale, an empty string is returned.
 */
#include "Scenes/Menu/tourney_time_text.h"

#include "Scenes/Common/minutes_seconds.h"

#include "core/accessors.h"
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
    // For example, 75.0 seconds splits into 1 whole minute and 15 seconds for "gm_trn_time_value".
    const MinutesSeconds split = SplitMinutes(time);
    ovra::core::parametric_snprintf(text, split.minutes, split.seconds,
                                    ovra::engine::locale->GetText("gm_trn_time_value").c_str());
    return text;
}
