#pragma once

#include "objects/effect_target.h"
#include "objects/transform_state.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

namespace ovra {

// A timed change of a target's transform that runs by itself once started. The target calls
// Update once a frame; the effect writes base values (absolute effects) or adds to the
// per-frame deltas (relative effects) of the target's transform record.
class AEffect : public boost::enable_shared_from_this<AEffect> {
public:
    // The target is remembered, not attached; null is allowed.
    explicit AEffect(IEffectTarget* target);
    AEffect(const AEffect&) = delete;
    AEffect& operator=(const AEffect&) = delete;
    virtual ~AEffect() = default;

    // Applies dt (0 while paused) when active.
    virtual void Update(float dt, int mask, STransformState& state);
    virtual void OnAttached() {}
    virtual void OnDetaching() {}
    virtual void OnTargetChanged() {}
    // 0 rewinds to the start, 1 jumps to the end.
    virtual void Reset(int where) = 0;
    // A new, detached effect with the same description.
    virtual boost::shared_ptr<AEffect> Clone() const = 0;

    void Start();
    void Stop();
    // A running effect jumps to its end at once; its target shows the end values now.
    void Finish();
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    // Asks a repeating effect to stop when it next reaches its end; Start and Stop clear it.
    void RequestStop() { _stop_requested = true; }
    // Asks the target to drop this effect; the target then calls Detach.
    void RemoveFromTarget();

    // Called by a target when it puts the effect into one of its slots.
    void Attach(IEffectTarget* target, int slot);
    // Called by the target when it removes the effect from its slot.
    void Detach();

    IEffectTarget* GetTarget() const { return _target; }
    int GetSlot() const { return _slot; }
    bool IsActive() const { return _active; }
    bool IsPaused() const { return _paused; }
    bool IsStopRequested() const { return _stop_requested; }

protected:
    // Advances by dt and writes this frame's contribution for the properties in mask,
    // setting the change bits of what it wrote.
    virtual void Apply(float dt, int mask, STransformState& state) = 0;

private:
    IEffectTarget* _target = nullptr;
    int _slot = -1;
    bool _active = false;
    bool _paused = false;
    bool _stop_requested = false;
};

// An effect that drives a target of one kind; _specific is null when the target is another
// kind of object.
template <class T>
class ASpecEffect : public AEffect {
public:
    explicit ASpecEffect(IEffectTarget* target)
        : AEffect(target), _specific(dynamic_cast<T*>(target))
    {
    }

    void OnTargetChanged() override { _specific = dynamic_cast<T*>(GetTarget()); }

protected:
    T* GetSpecific() const { return _specific; }

private:
    T* _specific = nullptr;
};

} // namespace ovra
