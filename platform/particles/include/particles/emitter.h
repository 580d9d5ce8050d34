#pragma once

#include "particles/emitter_desc.h"
#include "particles/particle_type.h"
#include "particles/random.h"
#include "particles/vec2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace particles {

// What moving or turning the emitter does to particles already alive.
enum class TransformMode {
    NewParticles, // only where (or where to) new particles are born
    WholeEffect // the living particles move or turn with the emitter
};

enum class RandomMode {
    Continue, // the generator runs on across restarts: every run differs
    Repeat // every restart reseeds the generator: every run is the same
};

// One playing emitter. Its state is its own: copies and duplicates never affect each other.
// Times are milliseconds.
class Emitter {
public:
    Emitter(std::shared_ptr<const EmitterDesc> desc, uint32_t seed);

    // The same effect and settings (position, direction, scale, modes, texture binding),
    // rewound, with a generator of its own.
    Emitter duplicate(uint32_t seed) const;

    const EmitterDesc& desc() const { return *_desc; }
    const std::string& name() const { return _desc->name; }

    // Rewinds to time 0: no particles, not interrupted, not stopped.
    void restart();
    // Rewinds and holds: updates do nothing until the next restart.
    void stop();
    bool is_stopped() const { return _stopped; }

    // Advances by any time. False once the emitter has ended: a non-looping emitter past its
    // duration, or an interrupted one, with no particle left; also while stopped.
    bool update(float ms);
    // Advances in whole update steps: adds ms to the time gathered so far and takes as many
    // steps as it holds, at most max_steps; gathered time beyond the cap is dropped. In
    // interpolation mode it advances by ms itself. Same result as update.
    bool advance(float ms, int max_steps);
    float update_step() const { return _desc->update_step; }
    void set_interpolation(bool on) { _interpolation = on; }
    bool interpolation() const { return _interpolation; }

    // Not stopped and not ended.
    bool in_interval() const { return !_stopped && !_ended; }
    double time() const { return _time; }

    // Stops new births; living particles finish and then the emitter ends.
    void set_interrupt(bool on) { _interrupted = on; }
    bool is_interrupted() const { return _interrupted; }

    // Whether playing begins at a later point of the timeline, and a rewind to that point
    // (warmed up in update steps, as if played from 0).
    bool has_start_point() const { return _desc->start_point > 0.0f; }
    void rewind_to_start_point();

    void set_loop(bool on) { _loop = on; }
    bool loops() const { return _loop; }

    void set_position_mode(TransformMode mode) { _position_mode = mode; }
    TransformMode position_mode() const { return _position_mode; }
    void set_direction_mode(TransformMode mode) { _direction_mode = mode; }
    TransformMode direction_mode() const { return _direction_mode; }

    void set_position(Vec2 position);
    Vec2 position() const { return _position; }
    void set_direction(float degrees);
    float direction() const { return _direction; }
    // Factor on the size, speed and spread of particles born from now on; sizes follow at
    // the next update.
    void set_scale(float scale) { _scale = scale; }
    float scale() const { return _scale; }
    void set_random_mode(RandomMode mode) { _random_mode = mode; }
    RandomMode random_mode() const { return _random_mode; }

    std::size_t sub_emitter_count() const { return _subs.size(); }
    const SubEmitter& sub_emitter(std::size_t index) const { return _subs[index]; }
    SubEmitter& sub_emitter(std::size_t index) { return _subs[index]; }
    std::size_t particle_count() const;

private:
    void run_slice(double from, double length);
    void refresh_windows();
    Vec2 origin_of(const SubEmitterDesc& sub) const;

    std::shared_ptr<const EmitterDesc> _desc;
    std::vector<SubEmitter> _subs;
    Random _random;
    uint32_t _seed;
    RandomMode _random_mode = RandomMode::Continue;

    double _time = 0.0; // position in the timeline
    double _gathered = 0.0; // time waiting for the next whole update step
    bool _stopped = false;
    bool _ended = false;
    bool _emission_over = false; // a non-looping timeline has run out
    bool _interrupted = false;
    // Particle updates still allowed: limited only while warming up to the start point.
    static constexpr std::size_t unlimited_work = SIZE_MAX;
    std::size_t _work_left = unlimited_work;

    bool _loop;
    bool _interpolation;
    TransformMode _position_mode = TransformMode::NewParticles;
    TransformMode _direction_mode = TransformMode::NewParticles;
    Vec2 _position;
    float _direction = 0.0f;
    float _scale = 1.0f;
};

} // namespace particles
