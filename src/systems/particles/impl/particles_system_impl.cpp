/*
 * Creates particle emitters on request through the Magic back end; a name is accepted only when
 * that singleton exists and knows the name.
 */
#include "systems/particles/impl/particles_system_impl.h"

#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "engine/magic.h"
#include "kernel/log.h"
#include "objects/emitter.h"

#include <boost/make_shared.hpp>

namespace ovra::engine_impl {

CParticlesSystem::CParticlesSystem(const ParticlesDesc& desc)
    : _particles_option(desc._particles_option)
{
    (void)_particles_option;
}

boost::shared_ptr<AEmitter> CParticlesSystem::CreateEmitter(const char* name, float x, float y,
                                                            bool start)
{
    // A null or empty name gives an empty pointer without a warning.
    if (!name || !*name)
        return {};
    if (engine::magic.IsValid() && engine::magic->HasEmitter(name))
        return boost::make_shared<CMagicEmitter>(name, x, y, start);
    // Any other failure, including a missing Magic singleton, is logged and yields an empty
    // pointer.
    kernel::log->Warning("Particles: fail to create emitter %s", name);
    return {};
}

core::singleton_ref<IParticlesProvider> CreateParticlesSystem(const ParticlesDesc& desc)
{
    return core::make_singleton<CParticlesSystem, IParticlesProvider>(desc);
}

} // namespace ovra::engine_impl
