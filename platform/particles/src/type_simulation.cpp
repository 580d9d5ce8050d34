/*
 * Runs the per-particle work of one particle type over its particle vector. advance ages, moves
 * and restyles each particle and drops the expired ones, births_due turns open window time into
 * whole births, and give_birth places new particles in the sub-emitter's area. restyle derives the
 * frame, half extent and packed colour from the fraction of life passed, while shift and turn move
 * every particle together. clear empties the vector, reserves max_particles and resets the birth
 * fraction.
 */
#include "type_simulation.h"

#include <data_guard/float_to_int.h>

#include <algorithm>
#include <cmath>

namespace particles {

namespace {

// A colour channel 0 to 255 from a fraction; outside 0 to 1 it holds at the ends, not a
// number is 0.
uint32_t channel(float value)
{
    // The product is saturated to int before clamping, so large values hold at 255; 0.5 gives
    // 127.5 + 0.5 = 128.
    return static_cast<uint32_t>(std::clamp(data_guard::saturate_to_int(value * 255.0f + 0.5f), 0, 255));
}

// Frame, size and colour of a particle at its age.
void restyle(Particle& p, const ParticleTypeDesc& desc, float scale)
{
    // A life of 0 or less counts as fully passed, which also avoids a division by zero.
    const float t = p.life > 0.0f ? std::min(p.age / p.life, 1.0f) : 1.0f;
    const auto frames = static_cast<int>(desc.frames.size());
    if (desc.frame_mode == FrameMode::OverLife && frames > 0)
        p.frame = std::min(static_cast<int>(t * static_cast<float>(frames)), frames - 1);

    const float size = desc.size_over_life.at(t) * p.size_factor * scale * 0.5f;
    // When the frame index is not below the frame count (no frames), the half extent falls back to
    // a square of the size.
    if (p.frame < frames) {
        const FrameDesc& frame = desc.frames[static_cast<std::size_t>(p.frame)];
        p.half_extent = {static_cast<float>(frame.width) * size, static_cast<float>(frame.height) * size};
    } else {
        p.half_extent = {size, size};
    }
    p.argb = channel(desc.alpha.at(t)) << 24 | channel(desc.red.at(t)) << 16 |
             channel(desc.green.at(t)) << 8 | channel(desc.blue.at(t));
}

Vec2 point_in_area(const SubEmitterDesc& sub, Random& random)
{
    switch (sub.area) {
    case Area::Circle: {
        // The square root spreads points evenly over the disc's area instead of crowding them at
        // the centre.
        const float radius = sub.radius * std::sqrt(random.uniform(0.0f, 1.0f));
        return rotated({radius, 0.0f}, random.uniform(0.0f, 360.0f));
    }
    case Area::Rect:
        return {random.uniform(-0.5f, 0.5f) * sub.area_size.x,
                random.uniform(-0.5f, 0.5f) * sub.area_size.y};
    case Area::Point:
        break;
    }
    return {};
}

} // namespace

void TypeSimulation::advance(ParticleType& type, float ms, float scale)
{
    const ParticleTypeDesc& desc = *type._desc;
    const float seconds = ms / 1000.0f;
    const Vec2 pull = desc.gravity * (scale * seconds);
    std::vector<Particle>& all = type._particles;
    // Compact in place so the survivors keep their birth order (and their draw order).
    std::size_t kept = 0;
    for (Particle& p : all) {
        p.age += ms;
        if (p.age >= p.life)
            continue;
        p.velocity += pull;
        p.position += p.velocity * seconds;
        p.angle += p.spin * seconds;
        restyle(p, desc, scale);
        // Each survivor is copied down over the slot of an earlier dead one, and resize then cuts
        // the tail.
        all[kept++] = p;
    }
    all.resize(kept);
}

int TypeSimulation::births_due(ParticleType& type, double window_ms)
{
    const double due = type._birth_carry + type._desc->rate * window_ms / 1000.0;
    const double whole = std::floor(due);
    // A carry of 0.4 plus rate 30 over 50 ms (1.5) makes 1.9: one birth now, with 0.9 carried
    // over.
    type._birth_carry = static_cast<float>(due - whole);
    const double room = static_cast<double>(type._desc->max_particles);
    // The result is capped at max_particles; give_birth still caps by the room left.
    return static_cast<int>(std::min(whole, room));
}

void TypeSimulation::give_birth(ParticleType& type, int count, const BirthPlace& place, Random& random)
{
    const ParticleTypeDesc& desc = *type._desc;
    const auto limit = static_cast<std::size_t>(desc.max_particles);
    for (int i = 0; i < count && type._particles.size() < limit; ++i) {
        Particle p;
        // The area point is rotated with the emitter's direction and scaled before it is added to
        // the origin.
        p.position = place.origin + rotated(point_in_area(*place.sub, random), place.direction) * place.scale;
        const float heading = place.direction + desc.angle + random.uniform(-0.5f, 0.5f) * desc.spread;
        const float speed = random.uniform(desc.speed.min, desc.speed.max) * place.scale;
        p.velocity = rotated({speed, 0.0f}, heading);
        p.life = random.uniform(desc.life.min, desc.life.max);
        p.angle = random.uniform(desc.rotation.min, desc.rotation.max);
        p.spin = random.uniform(desc.spin.min, desc.spin.max);
        p.size_factor = random.uniform(desc.size.min, desc.size.max);
        if (desc.frame_mode == FrameMode::Random)
            p.frame = static_cast<int>(random.below(static_cast<uint32_t>(desc.frames.size())));
        restyle(p, desc, place.scale);
        type._particles.push_back(p);
    }
}

void TypeSimulation::clear(ParticleType& type)
{
    type._particles.clear();
    type._particles.reserve(static_cast<std::size_t>(type._desc->max_particles));
    type._birth_carry = 0.0f;
}

void TypeSimulation::shift(ParticleType& type, Vec2 delta)
{
    for (Particle& p : type._particles)
        p.position += delta;
}

void TypeSimulation::turn(ParticleType& type, Vec2 pivot, float degrees)
{
    for (Particle& p : type._particles) {
        p.position = pivot + rotated(p.position - pivot, degrees);
        p.velocity = rotated(p.velocity, degrees);
        p.angle += degrees;
    }
}

} // namespace particles
