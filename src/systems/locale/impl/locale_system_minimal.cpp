#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the locale system joins the engine.
struct locale_system_tag;

core::singleton_ref<core::ISingleton> CreateLocaleSystem()
{
    return make_minimal_system<locale_system_tag>();
}

} // namespace ovra::engine_impl
