/*
 * Runs one emitter's timeline. update splits the time it gets into slices that do not cross the
 * end of the duration; each slice ages the particles through TypeSimulation, then adds births for
 * each sub-emitter whose window overlaps it. advance is the fixed-step path: it gathers time and
 * feeds whole steps to update unless interpolation is on. rewind_to_start_point replays steps up
 * to the start point under a work budget held in _work_left. refresh_windows recomputes each
 * sub-emitter's emitting flag after every change of time or state.
 */
#include "particles/emitter.h"

#include "type_simulation.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace particles {

namespace {

// Particle updates a warm-up to the start point may take, summed over its steps: far beyond any
// real effect's, it keeps a hostile file (a late start point, a tiny step, many long-lived
// particles) from stalling the load for minutes. A warm-up that reaches it starts from there.
constexpr std::size_t max_warm_up_work = 10'000'000;

// Negative, zero, infinite and NaN times leave the emitter as it is.
bool usable_time(float ms)
{
    return ms > 0.0f && std::isfinite(ms);
}

} // namespace

Emitter::Emitter(std::shared_ptr<const EmitterDesc> desc, uint32_t seed)
    : _desc(std::move(desc)), _random(seed), _seed(seed), _loop(_desc->loop),
      _interpolation(_desc->interpolation)
{
    _subs.reserve(_desc->sub_emitters.size());
    for (const SubEmitterDesc& sub : _desc->sub_emitters)
        _subs.emplace_back(sub);
    restart();
}

Emitter Emitter::duplicate(uint32_t seed) const
{
    // The copy shares the description but is reseeded and restarted, so it starts with no
    // particles and its own random sequence.
    Emitter copy(*this);
    copy._seed = seed;
    copy._random.reseed(seed);
    copy.restart();
    return copy;
}

void Emitter::restart()
{
    // In Repeat mode, each restart replays the same random sequence from the stored seed;
    // otherwise the sequence carries on.
    if (_random_mode == RandomMode::Repeat)
        _random.reseed(_seed);
    for (SubEmitter& sub : _subs)
        for (ParticleType& type : sub._types)
            TypeSimulation::clear(type);
    _time = 0.0;
    _gathered = 0.0;
    _stopped = false;
    _ended = false;
    _emission_over = false;
    _interrupted = false;
    refresh_windows();
}

void Emitter::stop()
{
    // The particles are cleared first, then _stopped is set, so the second refresh_windows closes
    // every window. update returns false until the next restart.
    restart();
    _stopped = true;
    refresh_windows();
}

bool Emitter::update(float ms)
{
    if (_stopped || _ended)
        return false;
    // Unusable time does nothing but still reports the emitter as alive.
    if (!usable_time(ms))
        return true;

    const double duration = _desc->duration;
    double remaining = ms;
    while (remaining > 0.0 && _work_left > 0) {
        // A slice never crosses the end of the timeline, so the end is handled between slices.
        const double slice = _emission_over ? remaining : std::min(remaining, duration - _time);
        run_slice(_time, slice);
        remaining -= slice;
        if (_emission_over)
            break;
        _time += slice;
        if (_time >= duration) {
            if (_loop) {
                // With loop on, time wraps to 0 and the rest of the time goes on, so one long
                // update can pass the end several times.
                _time = 0.0;
            } else {
                _time = duration;
                _emission_over = true;
            }
        }
    }
    refresh_windows();

    // The emitter ends only once its particles have died out after emission is over or
    // interrupted.
    if ((_emission_over || _interrupted) && particle_count() == 0) {
        _ended = true;
        return false;
    }
    return true;
}

bool Emitter::advance(float ms, int max_steps)
{
    if (_interpolation)
        return update(ms);
    if (_stopped || _ended)
        return false;
    if (usable_time(ms))
        _gathered += ms;

    const double step = _desc->update_step;
    // Example: step 16, gathered 50, max_steps 2. whole is 3, 2 ms stay gathered, two steps run
    // and the third is lost. A max_steps below 1 counts as 1.
    const double whole = std::floor(_gathered / step);
    _gathered -= whole * step; // whole steps beyond the cap are dropped, not carried
    const int steps = static_cast<int>(std::min(whole, static_cast<double>(std::max(max_steps, 1))));
    for (int i = 0; i < steps; ++i)
        if (!update(static_cast<float>(step)))
            return false;
    return true;
}

void Emitter::rewind_to_start_point()
{
    restart();
    _work_left = max_warm_up_work;
    const double step = _desc->update_step;
    // Each update is one step or the remainder, so start_at 100 with step 16 gives six steps of 16
    // and one of 4. The loop stops early if the emitter ends or the budget runs out.
    for (double left = _desc->start_point; left > 0.0 && !_ended && _work_left > 0; left -= step)
        update(static_cast<float>(std::min(step, left)));
    // The budget is lifted again so that normal updates are not limited.
    _work_left = unlimited_work;
}

void Emitter::set_position(Vec2 position)
{
    // In WholeEffect mode, live particles move with the emitter. Otherwise only new births see the
    // new position, through origin_of.
    if (_position_mode == TransformMode::WholeEffect) {
        const Vec2 delta = position - _position;
        for (SubEmitter& sub : _subs)
            for (ParticleType& type : sub._types)
                TypeSimulation::shift(type, delta);
    }
    _position = position;
}

void Emitter::set_direction(float degrees)
{
    // Live particles turn about the current position by the change in degrees.
    if (_direction_mode == TransformMode::WholeEffect) {
        const float delta = degrees - _direction;
        for (SubEmitter& sub : _subs)
            for (ParticleType& type : sub._types)
                TypeSimulation::turn(type, _position, delta);
    }
    _direction = degrees;
}

std::size_t Emitter::particle_count() const
{
    std::size_t count = 0;
    for (const SubEmitter& sub : _subs)
        count += sub.particle_count();
    return count;
}

void Emitter::run_slice(double from, double length)
{
    const auto ms = static_cast<float>(length);
    // work starts at 1, so a slice with no particles still spends budget. Each live particle adds
    // one, counted before it is aged.
    std::size_t work = 1;
    for (SubEmitter& sub : _subs)
        for (ParticleType& type : sub._types) {
            work += type.particles().size();
            TypeSimulation::advance(type, ms, _scale);
        }
    _work_left -= std::min(work, _work_left);
    if (_interrupted || _emission_over)
        return;

    const double to = from + length;
    for (SubEmitter& sub : _subs) {
        const SubEmitterDesc& desc = *sub._desc;
        // A burst fires only in the slice whose half-open range contains the start, so it fires
        // once per pass of the timeline. Continuous births cover only the overlap of the slice
        // with [start, end).
        const bool opens = from <= desc.start && desc.start < to;
        const double open = std::max<double>(from, desc.start);
        const double close = std::min<double>(to, desc.end);
        const BirthPlace place{&desc, origin_of(desc), _direction, _scale};
        for (ParticleType& type : sub._types) {
            // Births beyond the type's room are dropped anyway; so is a burst's excess.
            int count = opens ? std::min(type.desc().burst, type.desc().max_particles) : 0;
            if (close > open)
                count += TypeSimulation::births_due(type, close - open);
            TypeSimulation::give_birth(type, count, place, _random);
        }
    }
}

void Emitter::refresh_windows()
{
    const bool may_emit = !_stopped && !_ended && !_interrupted && !_emission_over;
    for (SubEmitter& sub : _subs)
        sub._emitting = may_emit && sub._desc->start <= _time && _time < sub._desc->end;
}

Vec2 Emitter::origin_of(const SubEmitterDesc& sub) const
{
    // The offset is scaled and turned with the emitter before it is added to the emitter's
    // position.
    return _position + rotated(sub.offset * _scale, _direction);
}

} // namespace particles
