#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the media system joins the engine.
struct media_system_tag;

core::singleton_ref<core::ISingleton> CreateMediaSystem()
{
    return make_minimal_system<media_system_tag>();
}

} // namespace ovra::engine_impl
