#include "Scenes/Menu/info_panel_fader.h"

#include "Scenes/Common/timer_durations.h"

#include "core/float_utils.h"
#include "gui/controls/label_control.h"

#include <algorithm>
#include <cmath>
#include <utility>

void InfoPanelFader::Start(float delay, float new_speed, bool fade_in,
                           std::shared_ptr<const InfoPanelLabels> panel_labels, int panel_level)
{
    if (IsRunning())
        return;
    timer.Start(MillisecondsCut(delay));
    speed = fade_in ? new_speed : -new_speed;
    alpha = fade_in ? 0.0f : 255.0f;
    labels = std::move(panel_labels);
    level = panel_level;
}

void InfoPanelFader::Reverse(float new_speed)
{
    if (IsRunning())
        speed = speed < 0.0f ? new_speed : -new_speed;
}

void InfoPanelFader::Update(float dt)
{
    if (!timer.IsExpired())
        return;
    // An infinite speed (a fade of no time) lands on its bound at once, even in a frame of no
    // time; otherwise the fade ends once it has passed a bound.
    const bool instant = std::isinf(speed);
    alpha = instant ? (speed > 0.0f ? 255.0f : 0.0f) : alpha + dt * speed;
    if (instant || alpha > 255.0f || alpha < 0.0f) {
        alpha = std::clamp(alpha, 0.0f, 255.0f);
        timer.Stop();
    }
    if (labels)
        SetLabelsAlpha(*labels, ovra::core::round(alpha));
}

void SetLabelsAlpha(const InfoPanelLabels& labels, int alpha)
{
    const auto value = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    for (const auto& label : labels) {
        label->SetAlpha(value);
        label->SetSecondColorAlpha(value);
    }
}
