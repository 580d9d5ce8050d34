/*
 * Drives the refused-input warning: each refusal queues the sound and restarts the timer, Update
 * hides the widget once that timer has expired, and Hide hides it and stops the timer at any time.
 */
#include "Scenes/Common/refused_input_warning.h"

#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"

#include "xml/xml_node.h"

CRefusedInputWarning::CRefusedInputWarning(const ovra::CXmlNode& node)
    : _sound(node.GetString("press_invalid_symbol_sound")),
      _duration_ms(MillisecondsCut(node.GetFloat("press_invalid_symbol_warning_duration", 0.5f)))
{
}

bool CRefusedInputWarning::OnRefused(ovra::AWidget* warning)
{
    QueuePanelSound(_sound);
    // Only a stopped timer shows the widget, so a refusal while the warning is up just gives it
    // the whole time again.
    const bool was_hidden = _timer.GetState() == _timer.stopped;
    if (was_hidden && warning)
        SetShownNow(*warning, true);
    _timer.Start(_duration_ms);
    return was_hidden;
}

bool CRefusedInputWarning::Update(ovra::AWidget* warning)
{
    if (!_timer.IsExpired())
        return false;
    Hide(warning);
    return true;
}

void CRefusedInputWarning::Hide(ovra::AWidget* warning)
{
    if (warning)
        SetShownNow(*warning, false);
    _timer.Stop();
}
