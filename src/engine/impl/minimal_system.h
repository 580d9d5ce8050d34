#pragma once

#include "core/singleton.h"

namespace ovra::engine_impl {

// Stand-in for an engine system whose implementation lives elsewhere and has not joined the
// engine yet: it keeps the system's place in the start-up and shut-down order and offers no
// interface, so its cells stay empty and code that tests IsValid() skips it. Each stand-in
// is one instantiation, in its own file, that the system's own factory replaces.
template <class Tag>
class CMinimalSystem : public core::managed_singleton<CMinimalSystem<Tag>, core::ISingleton> {
};

template <class Tag>
core::singleton_ref<core::ISingleton> make_minimal_system()
{
    return core::make_singleton<CMinimalSystem<Tag>, core::ISingleton>();
}

} // namespace ovra::engine_impl
