/*
 * Base effect lifecycle: Start, Stop and Finish change the running flags and tell the target
 * through OnEffectActivity with the previous and new activity over all properties; Attach and
 * Detach bind the effect to a target and slot.
 */
#include "effects/effect.h"

namespace ovra {

namespace {
constexpr int kAllProperties = 255;
}

AEffect::AEffect(IEffectTarget* target) : _target(target) {}

void AEffect::Update(float dt, int mask, STransformState& state)
{
    // A paused effect still applies each frame, with a zero step, so it holds its current state.
    if (_active)
        Apply(_paused ? 0.0f : dt, mask, state);
}

void AEffect::Start()
{
    if (!_target)
        return;
    const bool was = _active;
    Reset(0);
    _active = true;
    _paused = false;
    _stop_requested = false;
    _target->OnEffectActivity(was, true, kAllProperties);
}

void AEffect::Stop()
{
    if (!_active)
        return;
    _active = false;
    _paused = false;
    _stop_requested = false;
    if (_target)
        _target->OnEffectActivity(true, false, kAllProperties);
}

void AEffect::Finish()
{
    if (!_active)
        return;
    Reset(1);
    // Still running: the target re-applies every effect with a zero step.
    if (_target)
        _target->OnEffectActivity(true, true, kAllProperties);
}

void AEffect::RemoveFromTarget()
{
    if (_target)
        _target->RemoveEffect(shared_from_this());
}

void AEffect::Attach(IEffectTarget* target, int slot)
{
    _target = target;
    _slot = slot;
    OnTargetChanged();
    OnAttached();
}

void AEffect::Detach()
{
    if (!_target)
        return;
    // Deactivated and reported while the target is still set, before OnDetaching and the clearing
    // below.
    if (_active) {
        _active = false;
        _paused = false;
        _stop_requested = false;
        _target->OnEffectActivity(true, false, kAllProperties);
    }
    OnDetaching();
    _target = nullptr;
    _slot = -1;
    OnTargetChanged();
}

} // namespace ovra
