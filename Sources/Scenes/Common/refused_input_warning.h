#pragma once

#include "core/timer.h"

#include <cstdint>
#include <string>

namespace ovra {
class AWidget;
class CXmlNode;
} // namespace ovra

// The warning of a dialog whose edit refused a typed character: a sound, and a widget shown
// for a while. Each refusal shows it for the whole time again. Read from the dialog's element:
// "press_invalid_symbol_sound" and "press_invalid_symbol_warning_duration" (seconds, 0.5).
class CRefusedInputWarning {
public:
    explicit CRefusedInputWarning(const ovra::CXmlNode& node);

    // Sounds and shows the warning; true when it was not shown before.
    bool OnRefused(ovra::AWidget* warning);
    // Once a frame: true in the frame in which the time ran out and the warning was hidden.
    bool Update(ovra::AWidget* warning);
    void Hide(ovra::AWidget* warning);
    bool IsShown() const { return _timer.GetState() == _timer.running; }

private:
    std::string _sound;
    uint32_t _duration_ms;
    ovra::core::timer<ovra::core::loop_clock> _timer;
};
