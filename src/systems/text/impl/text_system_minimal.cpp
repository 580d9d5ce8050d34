#include "engine/impl/minimal_system.h"
#include "engine/impl/minimal_systems.h"

namespace ovra::engine_impl {

// Stand-in until the text system joins the engine.
struct text_system_tag;

core::singleton_ref<core::ISingleton> CreateTextSystem()
{
    return make_minimal_system<text_system_tag>();
}

} // namespace ovra::engine_impl
