/*
 * Keeps a table of registered render states whose ids index it, with id 1 standing in for any
 * out-of-range id and id 0 meaning no named state. ApplyRecord compares a record with _live, the
 * record last applied, sends only the values that differ and then makes the record live.
 * SetRenderState applies a registered state by id, while the single-value setters go through
 * ChangeState, which edits the live state when the named state is current and also the registered
 * copy of a named state. Any device change first draws the pending batch.
 */
#include "kernel/graphics/impl/dx9_graphics.h"

namespace ovra::kernel_impl {
namespace {

// Sends a value when it differs from the one the live record holds.
void SendIfChanged(CGlDevice& device, EDeviceState state, int wanted, int held)
{
    if (wanted != held)
        device.SetState(state, wanted);
}

void SendStageIfChanged(CGlDevice& device, int stage, EStageState state, int wanted, int held)
{
    if (wanted != held)
        device.SetStageState(stage, state, wanted);
}

void SendSamplerIfChanged(CGlDevice& device, int stage, ESamplerState state, int wanted,
                          int held)
{
    if (wanted != held)
        device.SetSamplerState(stage, state, wanted);
}

} // namespace

int CDx9Graphics::RegisterRenderState(const SRenderState& state)
{
    // Slot 0 is skipped; an equal record returns its existing id, so duplicates share one id.
    for (size_t id = 1; id < _states.size(); ++id)
        if (_states[id] == state)
            return static_cast<int>(id);
    // A new record takes the next id: with ids 0 to 2 taken it gets 3.
    _states.push_back(state);
    return static_cast<int>(_states.size() - 1);
}

void CDx9Graphics::ApplyRenderState(const SRenderState& state)
{
    // Current id 0 makes the next SetRenderState of any named id apply it again.
    _current_state = 0;
    ApplyRecord(state);
}

void CDx9Graphics::SetRenderState(int id)
{
    // An id outside the table falls back to 1, and id 0 or the current id changes nothing.
    if (id >= static_cast<int>(_states.size()) || id < 0)
        id = 1;
    if (id == 0 || id == _current_state)
        return;
    _current_state = id;
    // A copy: applying may not alias the table.
    const SRenderState record = _states[static_cast<size_t>(id)];
    ApplyRecord(record);
}

const SRenderState& CDx9Graphics::GetRenderState(int id) const
{
    if (id < 0 || id >= static_cast<int>(_states.size()))
        id = 1;
    return _states[static_cast<size_t>(id)];
}

void CDx9Graphics::ApplyRecord(const SRenderState& r)
{
    if (!HasDevice())
        return;
    // Pending primitives draw under the old state before any value changes.
    Flush();
    CGlDevice& d = *_device;
    const SRenderState& l = _live;
    SendIfChanged(d, EDeviceState::z_enable, r._z_enable, l._z_enable);
    SendIfChanged(d, EDeviceState::fill_mode, r._fill_mode, l._fill_mode);
    SendIfChanged(d, EDeviceState::cull_mode, r._cull_mode, l._cull_mode);
    SendIfChanged(d, EDeviceState::alpha_test, r._alpha_test, l._alpha_test);
    SendIfChanged(d, EDeviceState::alpha_func, r._alpha_func, l._alpha_func);
    SendIfChanged(d, EDeviceState::alpha_ref, r._alpha_ref, l._alpha_ref);
    SendIfChanged(d, EDeviceState::alpha_blend, r._alpha_blend, l._alpha_blend);
    SendIfChanged(d, EDeviceState::blend_op, r._blend_op, l._blend_op);
    SendIfChanged(d, EDeviceState::src_blend, r._src_blend, l._src_blend);
    SendIfChanged(d, EDeviceState::dest_blend, r._dest_blend, l._dest_blend);
    // Depth writes, lighting, material and samplers are compared only when the old or the new
    // record uses 3D; between two 2D records they are not sent.
    const bool with_3d = l._use_3d || r._use_3d;
    if (with_3d) {
        SendIfChanged(d, EDeviceState::z_write, r._z_write, l._z_write);
        SendIfChanged(d, EDeviceState::lighting, r._lighting, l._lighting);
        // A difference in any of five material fields resends the material, of which diffuse,
        // ambient and emissive are passed.
        if (r._diffuse != l._diffuse || r._ambient != l._ambient ||
            r._specular_colour != l._specular_colour || r._emissive != l._emissive ||
            r._power != l._power)
            d.SetMaterial(r._diffuse, r._ambient, r._emissive);
    }
    for (int s = 0; s < CGlDevice::stages; ++s) {
        SendStageIfChanged(d, s, EStageState::color_op, r._color_op[s], l._color_op[s]);
        // Operands are sent only for a stage whose operation is not disabled.
        if (r._color_op[s] != TOP_DISABLE) {
            SendStageIfChanged(d, s, EStageState::color_arg1, r._color_arg1[s], l._color_arg1[s]);
            SendStageIfChanged(d, s, EStageState::color_arg2, r._color_arg2[s], l._color_arg2[s]);
        }
        SendStageIfChanged(d, s, EStageState::alpha_op, r._alpha_op[s], l._alpha_op[s]);
        if (r._alpha_op[s] != TOP_DISABLE) {
            SendStageIfChanged(d, s, EStageState::alpha_arg1, r._alpha_arg1[s], l._alpha_arg1[s]);
            SendStageIfChanged(d, s, EStageState::alpha_arg2, r._alpha_arg2[s], l._alpha_arg2[s]);
        }
        if (with_3d) {
            SendSamplerIfChanged(d, s, ESamplerState::mip_filter, r._mip_filter[s],
                                 l._mip_filter[s]);
            SendSamplerIfChanged(d, s, ESamplerState::mag_filter, r._mag_filter[s],
                                 l._mag_filter[s]);
            SendSamplerIfChanged(d, s, ESamplerState::min_filter, r._min_filter[s],
                                 l._min_filter[s]);
            SendSamplerIfChanged(d, s, ESamplerState::address_u, r._address_u[s],
                                 l._address_u[s]);
            SendSamplerIfChanged(d, s, ESamplerState::address_v, r._address_v[s],
                                 l._address_v[s]);
        }
    }
    // The record becomes the baseline the next call compares against, including fields this call
    // did not send.
    _live = r;
}

// A single-value setter: the change reaches the live record and the device when the state is
// the current one (or 0), and the registered record of a named state.
template <class Change>
void CDx9Graphics::ChangeState(int state, Change&& change)
{
    if (!HasDevice())
        return;
    // The change reaches the device only when it alters the live record; the id then becomes
    // current, so state 0 leaves no named state current.
    if (state == 0 || state == _current_state) {
        SRenderState changed = _live;
        change(changed);
        if (!(changed == _live)) {
            Flush();
            _current_state = state;
            ApplyRecord(changed);
        }
    }
    // A named id in range also changes its table entry, so applying it later keeps the change;
    // state 0 changes only the live record.
    if (state > 0 && state < static_cast<int>(_states.size()))
        change(_states[static_cast<size_t>(state)]);
}

void CDx9Graphics::SetZEnable(bool enable, int state)
{
    ChangeState(state, [&](SRenderState& r) { r._z_enable = enable; });
}

void CDx9Graphics::SetClipping(bool enable, int state)
{
    // ApplyRecord sends nothing for _clipping, so this changes the records only.
    ChangeState(state, [&](SRenderState& r) { r._clipping = enable; });
}

void CDx9Graphics::SetFillMode(int mode, int state)
{
    ChangeState(state, [&](SRenderState& r) { r._fill_mode = mode; });
}

void CDx9Graphics::SetCullMode(int mode, int state)
{
    ChangeState(state, [&](SRenderState& r) { r._cull_mode = mode; });
}

void CDx9Graphics::SetAlphaTestEnable(bool enable, int state)
{
    ChangeState(state, [&](SRenderState& r) { r._alpha_test = enable; });
}

void CDx9Graphics::SetAlphaFunc(int function, int reference, int state)
{
    ChangeState(state, [&](SRenderState& r) {
        // A function of 0 keeps the present one; the reference is always set.
        if (function != 0)
            r._alpha_func = function;
        r._alpha_ref = reference;
    });
}

void CDx9Graphics::SetAlphaBlendEnable(bool enable, int state)
{
    ChangeState(state, [&](SRenderState& r) { r._alpha_blend = enable; });
}

void CDx9Graphics::SetBlend(int operation, int source, int destination, int state)
{
    ChangeState(state, [&](SRenderState& r) {
        // Each of the three values left at 0 keeps the present one.
        if (operation != 0)
            r._blend_op = operation;
        if (source != 0)
            r._src_blend = source;
        if (destination != 0)
            r._dest_blend = destination;
    });
}

void CDx9Graphics::SetColorOp(int stage, int operation, int arg1, int arg2, int state)
{
    SetStageOp(stage, {operation, arg1, arg2}, state,
               {&SRenderState::_color_op, &SRenderState::_color_arg1, &SRenderState::_color_arg2});
}

void CDx9Graphics::SetAlphaOp(int stage, int operation, int arg1, int arg2, int state)
{
    SetStageOp(stage, {operation, arg1, arg2}, state,
               {&SRenderState::_alpha_op, &SRenderState::_alpha_arg1, &SRenderState::_alpha_arg2});
}

// An operation and its two operands of one stage; 0 leaves a value as it is.
void CDx9Graphics::SetStageOp(int stage, const std::array<int, 3>& values, int state,
                              const std::array<StageField, 3>& fields)
{
    // Only stages 0 and 1 are accepted.
    if (stage < 0 || stage > 1)
        return;
    ChangeState(state, [&](SRenderState& r) {
        // fields points at the three per-stage arrays of the operation and its operands, in the
        // order of values.
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] != 0)
                (r.*fields[i])[stage] = values[i];
    });
}

} // namespace ovra::kernel_impl
