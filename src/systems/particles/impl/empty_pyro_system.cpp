/*
 * Makes the particle back end that reports no effects, as a singleton.
 */
#include "systems/particles/impl/empty_pyro_system.h"

namespace ovra::engine_impl {

core::singleton_ref<IPyroProvider> CreateEmptyPyroSystem()
{
    return core::make_singleton<CEmptyPyroSystem, IPyroProvider>();
}

} // namespace ovra::engine_impl
