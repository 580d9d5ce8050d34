#pragma once

#include "particles/emitter_desc.h"
#include "particles/particle_type.h"
#include "particles/random.h"
#include "particles/vec2.h"

namespace particles {

// Where and how a sub-emitter gives birth at this moment.
struct BirthPlace {
    const SubEmitterDesc* sub = nullptr;
    Vec2 origin;
    float direction = 0.0f;
    float scale = 1.0f;
};

// The per-particle work on one particle type: births, ageing, moving and styling.
class TypeSimulation {
public:
    // Ages every particle by ms, drops those past their life and moves and restyles the rest.
    static void advance(ParticleType& type, float ms, float scale);
    // Births owed for ms of open window at the type's rate, carrying fractions over.
    static int births_due(ParticleType& type, double window_ms);
    // Adds up to count particles, as many as the type's limit leaves room for.
    static void give_birth(ParticleType& type, int count, const BirthPlace& place, Random& random);
    static void clear(ParticleType& type);
    static void shift(ParticleType& type, Vec2 delta);
    static void turn(ParticleType& type, Vec2 pivot, float degrees);
};

} // namespace particles
