/*
 * Declares a pyro back end that fails every query: it makes and finds no emitter and reports
 * itself unavailable.
 */
#pragma once

#include "engine/magic.h"

namespace ovra::engine_impl {

// The second particle back end: it has no effects.
class CEmptyPyroSystem : public IPyro,
                         public core::managed_singleton<CEmptyPyroSystem, IPyroProvider> {
public:
    using IPyro::CreateEmitter;
    IMagicEmitter* CreateEmitter(const char*) override { return nullptr; }
    using IPyro::HasEmitter;
    bool HasEmitter(const char*) override { return false; }
    bool IsAvailable() override { return false; }

    // Hands itself out as the IPyro interface of the singleton.
    core::singleton_ref<IPyro> GetPyro() override { return interface_ref<IPyro>(this); }
};

} // namespace ovra::engine_impl
