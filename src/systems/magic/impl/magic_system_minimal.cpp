#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the Magic Particles system joins the engine.
struct magic_system_tag;

core::singleton_ref<core::ISingleton> CreateMagicSystem(const MagicDesc&)
{
    return make_minimal_system<magic_system_tag>();
}

} // namespace ovra::engine_impl
