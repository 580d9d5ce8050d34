/*
 * Shows a game value through one of several visual states. Each state is made of an optional icon,
 * a text (either a label or a winder) and a progress bar. The kind lists the states and the node
 * names the value. Each frame, Update reads the value's change bits, picks the state the value
 * reports when that has changed, passes the bits to every state and updates only the current one,
 * which applies and clears them. Rendering, hit testing and bounds use the current state alone,
 * while a move shifts every state.
 */
#include "gui/controls/indicator.h"

#include "core/accessors.h"
#include "engine/loop.h"
#include "engine/values.h"
#include "gui/controls/control_kinds.h"
#include "gui/controls/control_parts.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/winder.h"
#include "kernel/log.h"
#include "objects/label.h"
#include "objects/sprite.h"
#include "resources/gui_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace ovra {
namespace {

// Every change bit: what a state applies when it was built or the indicator missed frames.
constexpr int32_t kAllChanges = 0xFF;

// A number variant as a float; 0 for any other type.
float number_of(const core::variant& value, int32_t type)
{
    // Integer and real values are converted; any other type gives 0, so a progress bar bound to a
    // non-numeric value reads 0.
    if (type == core::variant::integer)
        return static_cast<float>(value.GetInt());
    if (type == core::variant::real)
        return value.GetFloat();
    return 0.0f;
}

} // namespace

// A state built from a defined kind entry starts with every change bit set, so its first Update
// fills in the bounds, the value and the zero flag.
CGuiIndicator::State::State(const SGuiIndicatorState& kind, float x, float y,
                            int32_t threshold)
    : _changes(kAllChanges), _visible_when_zero(kind._visible_when_zero)
{
    // Each part is placed at the control position plus the state offset plus the part's own
    // offset; e.g. a control at (100, 20), a state offset of (10, 0) and an icon offset of (0, 5)
    // put the icon at (110, 25).
    const core::point base(x + kind._offset.x, y + kind._offset.y);
    if (kind._has_icon)
        _icon = gui_impl::make_sprite(kind._icon_sprite, base.x + kind._icon_offset.x,
                                      base.y + kind._icon_offset.y, kind._icon_width,
                                      kind._icon_height);
    if (kind._has_text) {
        const core::point at(base.x + kind._text_offset.x, base.y + kind._text_offset.y);
        // A nonzero wind speed or wind time makes the text a CGuiWinder built with those settings;
        // otherwise it is a plain label.
        if (kind._wind_speed != 0.0f || kind._wind_time != 0.0f)
            _winder = boost::shared_ptr<CGuiWinder>(new CGuiWinder(
                kind._text, at.x, at.y, kind._wind_speed, kind._wind_time, threshold));
        else
            _text = gui_impl::make_label(kind._text, at.x, at.y);
    }
    if (kind._has_progress_bar) {
        // Without a GUI cache, or for a bar kind the cache does not know, the bar is built with a
        // null kind pointer.
        const SGuiProgressBarDesc* bar_kind =
            resources::gui_cache.IsValid()
                ? resources::gui_cache->GetProgressBar(kind._progress_bar_kind.c_str())
                : nullptr;
        _progress_bar = boost::shared_ptr<CGuiProgressBar>(new CGuiProgressBar(
            bar_kind, base.x + kind._progress_bar_offset.x, base.y + kind._progress_bar_offset.y,
            kind._progress_bar_width, kind._progress_bar_height, threshold));
    }
}

CGuiIndicator::State::~State() = default;

void CGuiIndicator::State::Update(CGameValue& value, float dt)
{
    const int32_t type = value._value.GetType();
    // The bar's limits change only when the bounds bit is set. The lower and upper values are
    // converted by the type of the current value, not by their own types.
    if ((_changes & CGameValue::bounds_changed) && _progress_bar) {
        _progress_bar->SetMin(number_of(value._lower, type));
        _progress_bar->SetMax(number_of(value._upper, type));
    }
    if (_changes & CGameValue::value_changed) {
        if (_text)
            _text->SetParam(value._value);
        if (_winder)
            _winder->SetValue(value._value, true, false);
        if (_progress_bar)
            _progress_bar->SetValue(number_of(value._value, type), true);
        // Recorded for HidesZero, which Render and GetBounds use to skip the whole state.
        _is_zero = value._value.IsEmpty();
    }
    // Bits are cleared only when this state updates. A state that is not current still gets
    // AddChanges every frame, so once chosen it applies what it missed.
    _changes = 0;
    if (_text)
        _text->Update(dt);
    if (_icon)
        _icon->Update(dt);
    if (_winder)
        _winder->IUpdatableUpdate(dt);
    if (_progress_bar)
        _progress_bar->IUpdatableUpdate(dt);
}

void CGuiIndicator::State::Render()
{
    if (HidesZero())
        return;
    gui_impl::render_visible(_text);
    if (_winder)
        _winder->IRenderableRender();
    if (_progress_bar)
        _progress_bar->IRenderableRender();
    gui_impl::render_visible(_icon);
}

bool CGuiIndicator::State::HitTest(float x, float y, int32_t threshold)
{
    return (_text && _text->HitTest(x, y, threshold)) ||
           (_winder && _winder->ContainsPoint(x, y)) ||
           (_progress_bar && _progress_bar->ContainsPoint(x, y)) ||
           (_icon && _icon->HitTest(x, y, threshold));
}

void CGuiIndicator::State::MoveBy(float dx, float dy)
{
    if (_icon)
        _icon->MoveBy(dx, dy);
    if (_text)
        _text->MoveBy(dx, dy);
    // The winder and the bar are controls, so they are moved by setting a new position from their
    // current left and top.
    for (CGuiControl* control : {static_cast<CGuiControl*>(_winder.get()),
                                 static_cast<CGuiControl*>(_progress_bar.get())})
        if (control)
            control->SetPosition(control->GetLeft() + dx, control->GetTop() + dy);
}

core::rect CGuiIndicator::State::GetBounds() const
{
    gui_impl::bounds_union bounds;
    // A state hidden by HidesZero has empty bounds.
    if (HidesZero())
        return {};
    if (_text) {
        _text->UpdateBounds();
        bounds.Add(_text->GetBounds());
    }
    if (_icon)
        bounds.Add(_icon->GetBounds());
    if (_winder)
        bounds.Add(_winder->GetBounds());
    if (_progress_bar)
        bounds.Add(_progress_bar->GetBounds());
    return bounds.Get();
}

CGuiIndicator::CGuiIndicator(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_NONE, MOUSE_NONE)
{
    const SGuiIndicatorDesc kind = FindIndicatorKind(node);
    ApplyKind(&kind, node);
}

CGuiIndicator::~CGuiIndicator() = default;

void CGuiIndicator::ApplyKind(const SGuiIndicatorDesc* kind, const CXmlNode& node)
{
    // With no kind the control gets no value and no states, so Update returns false and nothing is
    // drawn.
    if (!CheckKindSet(kind, "Indicator '%s': kind not set. Control ignored."))
        return;
    // A name that was never created ends the program there: the value must exist before the
    // dialog that shows it.
    _value = engine::values->GetValue(node.GetString("value"));
    // Exactly one entry per kind state keeps the indexes in line with the value's state number. An
    // undefined entry gets an empty State.
    for (const SGuiIndicatorState& state : kind->_states)
        _states.push_back(state._defined ? boost::make_shared<State>(state, _position.x,
                                                                     _position.y,
                                                                     _mouse_transparency)
                                         : boost::make_shared<State>());
    // Starts on the first defined state until the value reports its own.
    for (size_t i = 0; i < _states.size() && !_current_state; ++i)
        if (kind->_states[i]._defined)
            _current_state = _states[i];
    // Runs one update at once, so the indicator shows the value before its first frame.
    IUpdatableUpdate(0);
}

bool CGuiIndicator::Update(float dt)
{
    if (!_value)
        return false;
    // Without a loop the frame number stays 0, so every later call finds the frame not one past
    // the last and applies every change bit.
    const int32_t frame = engine::loop.IsValid() ? engine::loop->GetFrameNumber() : 0;
    // The value's own bits for this frame; e.g. a last run at frame 41 followed by a run at frame
    // 43 also adds every bit below.
    int32_t changes = _value->GetFrameChanges();
    // After missed frames (or on the first run) every part is refreshed.
    if (frame != _last_frame + 1)
        changes |= kAllChanges;
    _last_frame = frame;
    // The state is chosen before the bits are handed out, so a newly chosen state gets this
    // frame's changes as well.
    if (changes & CGameValue::state_changed)
        ChooseState();
    for (const boost::shared_ptr<State>& state : _states)
        state->AddChanges(changes);
    if (_current_state)
        _current_state->Update(*_value, dt);
    return true;
}

void CGuiIndicator::ChooseState()
{
    const int32_t number = _value->_state;
    // The value's state number indexes _states directly. An undefined slot still holds an empty
    // State, while a number out of range clears the current state and logs a warning.
    if (number >= 0 && static_cast<size_t>(number) < _states.size()) {
        _current_state = _states[static_cast<size_t>(number)];
        return;
    }
    _current_state.reset();
    if (kernel::log.IsValid())
        kernel::log->Warning("Indicator '%s': value '%s' is in state %d, which its kind does "
                             "not define. Nothing shown.",
                             _id.c_str(), _value->_name.c_str(), number);
}

void CGuiIndicator::Render()
{
    if (_current_state)
        _current_state->Render();
}

bool CGuiIndicator::IsPointInside(float x, float y)
{
    return _current_state && _current_state->HitTest(x, y, _mouse_transparency);
}

// Every state, not only the current one, moves by the same offset, so any state chosen later is
// already in place; e.g. a move from (100, 20) to (130, 20) shifts each state by (30, 0).
bool CGuiIndicator::OnMove(float* x, float* y)
{
    const float dx = *x - _position.x;
    const float dy = *y - _position.y;
    for (const boost::shared_ptr<State>& state : _states)
        state->MoveBy(dx, dy);
    return true;
}

std::string CGuiIndicator::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("indicator", node, "kind") + "|value=\"" + node.GetString("value") + "\"";
}

core::rect CGuiIndicator::GetBounds() const
{
    // With no current state, the base control's bounds are used.
    return _current_state ? _current_state->GetBounds() : CGuiControl::GetBounds();
}

} // namespace ovra
