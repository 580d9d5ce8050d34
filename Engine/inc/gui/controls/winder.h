#pragma once

#include "core/variant.h"
#include "gui/controls/text_control.h"

namespace ovra {

// "WINDER": a number in a label that winds towards a new value instead of jumping: at least
// "wind_speed" units a second, faster when that would take longer than "wind_max_time"
// seconds (0: no limit). The label's text shows its first parameter: a float when the last
// value set was one, else the number rounded to the nearest integer (halves to even).
class CGuiWinder : public AGuiTextControl, public GuiControlCreator<CGuiWinder> {
public:
    CGuiWinder(const CXmlNode& node, IGuiEventReceiver* receiver);
    // Built in code at (x, y) with the text description's label.
    CGuiWinder(const LabelDesc& text, float x, float y, float wind_speed, float wind_time,
               int32_t mouse_transparency);

    // Writes the number into the label; a derived winder may show it otherwise.
    virtual void UpdateText();

    // A string is ignored. Without animation (or with neither a speed nor a time limit) the
    // number jumps; update_now refreshes the text at once instead of at the next update.
    void SetValue(const core::variant& value, bool animate, bool update_now);
    // Values not above 0 count as 0; a running wind takes the new setting.
    void SetWindSpeed(float speed);
    void SetWindTime(float seconds);
    void GetWindState(float& rate, float& duration) const;
    float GetWindSpeed() const { return _wind_speed; }
    float GetWindTime() const { return _wind_time; }
    bool IsWinding() const { return _value != _target; }
    float GetValue() const { return _value; }
    core::variant GetTargetValue() const;
    // Jumps to the target; the label shows it from the next update.
    void FinishWinding();

    bool Update(float dt) override;

protected:
    float _wind_speed = 0;
    float _wind_time = 0;
    bool _is_float = false;
    float _value = 0;
    float _target = 0;
    float _rate = 0;
    float _elapsed = 0;
    float _duration = 0;
    bool _dirty = true;
};

} // namespace ovra
