#pragma once

#include "engine/magic.h"

#include <particles/emitter.h>

namespace ovra::engine_impl {

class CMagicSystem;

// One library emitter as the engine plays it: play state, fixed update steps, drawing through
// the quads the Magic system prepared.
class CMagicEmitterImpl : public IMagicEmitter {
public:
    // Most update steps one call catches up after a slow frame; the rest of a long stall is
    // dropped so that emitters never fall behind without bound.
    static constexpr int max_steps_per_update = 8;

    CMagicEmitterImpl(particles::Emitter emitter, const CMagicSystem* system);

    void Interrupt() override;
    void Stop() override;
    void Start(bool restart) override;
    bool IsActive() override { return _state != STOPPED; }
    void SetLoopMode(bool loop) override { _emitter.set_loop(loop); }
    bool GetLoopMode() override { return _emitter.loops(); }
    void SetPosition(const core::point& position, int mode) override;
    void SetDirection(float angle, int mode) override;
    void SetScale(float scale) override { _emitter.set_scale(scale); }
    void SetAlpha(float alpha) override;
    void SetRandomMode(int mode) override;
    void Update(double dt) override;
    void Render() override;

    particles::Emitter& GetLibraryEmitter() { return _emitter; }
    const particles::Emitter& GetLibraryEmitter() const { return _emitter; }

private:
    enum { STOPPED = 0, PLAYING = 1, INTERRUPTED = 2 };

    void Rewind();
    void StopAndRewind();

    particles::Emitter _emitter;
    int _state = STOPPED;
    int _position_mode;
    int _direction_mode;
    float _alpha = 1.0f;
    const CMagicSystem* _system;
};

} // namespace ovra::engine_impl
