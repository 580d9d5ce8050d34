#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the particles system joins the engine.
struct particles_system_tag;

core::singleton_ref<core::ISingleton> CreateParticlesSystem(int)
{
    return make_minimal_system<particles_system_tag>();
}

} // namespace ovra::engine_impl
