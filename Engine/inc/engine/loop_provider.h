#pragma once

#include "core/singleton.h"
#include "engine/engine_desc.h"
#include "engine/loop.h"

namespace ovra::engine_impl {

class ILoopProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<ILoop> GetLoop() = 0;
};

// Makes the main loop from the loop part of the start-up description.
core::singleton_ref<ILoopProvider> CreateLoopSystem(const LoopDesc& desc);

} // namespace ovra::engine_impl
