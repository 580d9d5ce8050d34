#pragma once

#include <cstdint>

namespace ovra::engine_impl {

// How far start-up got: the last kernel step completed (1 to 8), the last systems step
// completed (1 to 13), whether the caches provider exists, and the particle back ends made
// (1 pyro, 2 pyro and Magic Particles).
struct SEngineStages {
    int32_t _kernel = 0;
    int32_t _systems = 0;
    int32_t _caches = 0;
    int32_t _particles = 0;
};

const SEngineStages& GetEngineStages();

} // namespace ovra::engine_impl
