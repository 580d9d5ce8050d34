#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the cursor system joins the engine.
struct cursor_system_tag;

core::singleton_ref<core::ISingleton> CreateCursorSystem(const std::string&, bool)
{
    return make_minimal_system<cursor_system_tag>();
}

} // namespace ovra::engine_impl
