/*
 * A text control that shows a number and winds it toward a new value over time. SetValue records
 * the target and works out a rate and a duration from two limits: the wind speed, a least rate in
 * units per second, and the wind time, a longest time to arrive. Update moves _value by that rate
 * each step and snaps to the target once the elapsed time reaches the duration. _dirty marks when
 * the label needs new text, and _is_float picks between the raw and the rounded value.
 */
#include "gui/controls/winder.h"

#include "core/float_utils.h"
#include "xml/xml_node.h"

#include <algorithm>

namespace ovra {
namespace {

// Not above 0 (not a number included) gives 0.
float at_least_zero(float value) { return value > 0 ? value : 0.0f; }

} // namespace

CGuiWinder::CGuiWinder(const CXmlNode& node, IGuiEventReceiver* receiver)
    : AGuiTextControl(node, receiver),
      _wind_speed(at_least_zero(node.GetFloat("wind_speed", 1.0f))),
      _wind_time(at_least_zero(node.GetFloat("wind_max_time", 0)))
{
}

CGuiWinder::CGuiWinder(const LabelDesc& text, float x, float y, float wind_speed,
                       float wind_time, int32_t mouse_transparency)
    : AGuiTextControl(text, x, y, mouse_transparency)
{
    SetWindSpeed(wind_speed);
    SetWindTime(wind_time);
}

void CGuiWinder::UpdateText()
{
    if (_is_float)
        _label.SetParam(_value);
    else
        _label.SetParam(core::round(_value));
}

void CGuiWinder::SetValue(const core::variant& value, bool animate, bool update_now)
{
    // Text values are ignored entirely: target, value and label stay as they were.
    if (value.GetType() == core::variant::text)
        return;
    const float v = value.GetType() == core::variant::integer ? static_cast<float>(value.GetInt())
                                                              : value.GetFloat();
    _target = v;
    _is_float = value.GetType() == core::variant::real;
    _dirty = _dirty || v != _value;
    // Without animation, or with both limits at 0, the value jumps at once and the winding state
    // is cleared.
    if (!animate || (_wind_speed == 0 && _wind_time == 0)) {
        _value = v;
        _rate = _elapsed = _duration = 0;
    } else {
        const float distance = v - _value;
        // Example: from 0 to 100 with wind_time 2 and wind_speed 10, in_time is 50 and rate is
        // max(50, 10) = 50, so the duration is 2 s. With wind_speed 80 the rate is 80 and the
        // duration is 1.25 s.
        const float in_time = _wind_time > 0 ? core::abs(distance) / _wind_time : 0.0f;
        _rate = std::max(in_time, _wind_speed) * core::sign(distance);
        _elapsed = 0;
        // The rate carries the distance's sign, so the duration is never negative.
        _duration = _rate != 0 ? distance / _rate : 0.0f;
    }
    if (update_now && _dirty) {
        UpdateText();
        _dirty = false;
    }
}

void CGuiWinder::SetWindSpeed(float speed)
{
    _wind_speed = at_least_zero(speed);
    // While IsWinding reports true, the plan is rebuilt from the current value under the new
    // limit. The label waits for Update.
    if (IsWinding())
        SetValue(GetTargetValue(), true, false);
}

void CGuiWinder::SetWindTime(float seconds)
{
    _wind_time = at_least_zero(seconds);
    if (IsWinding())
        SetValue(GetTargetValue(), true, false);
}

void CGuiWinder::GetWindState(float& rate, float& duration) const
{
    rate = _rate;
    duration = _duration;
}

core::variant CGuiWinder::GetTargetValue() const
{
    // In integer mode the target goes back rounded, so a replan keeps the variant type that set
    // it.
    return _is_float ? core::variant(_target) : core::variant(core::round(_target));
}

void CGuiWinder::FinishWinding() { SetValue(GetTargetValue(), false, false); }

bool CGuiWinder::Update(float dt)
{
    if (_value != _target) {
        const float before = _value;
        _elapsed += dt;
        // Snapping on elapsed time, rather than on the value, ends exactly on the target despite
        // float steps.
        if (_elapsed >= _duration)
            _value = _target;
        else
            _value += dt * _rate;
        _dirty = _dirty || _value != before;
    }
    if (_dirty) {
        UpdateText();
        _dirty = false;
    }
    _label.Update(dt);
    return true;
}

} // namespace ovra
