#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the empty pyro system joins the engine.
struct pyro_system_tag;

core::singleton_ref<core::ISingleton> CreateEmptyPyroSystem()
{
    return make_minimal_system<pyro_system_tag>();
}

} // namespace ovra::engine_impl
