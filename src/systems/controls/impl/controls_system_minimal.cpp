#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the controls factory system joins the engine.
struct controls_system_tag;

core::singleton_ref<core::ISingleton> CreateControlsSystem()
{
    return make_minimal_system<controls_system_tag>();
}

} // namespace ovra::engine_impl
