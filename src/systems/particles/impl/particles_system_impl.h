/*
 * Declares the particles singleton that turns names into shared emitters.
 */
#pragma once

#include "engine/particles.h"

namespace ovra::engine_impl {

class CParticlesSystem : public IParticles,
                         public core::managed_singleton<CParticlesSystem, IParticlesProvider> {
public:
    explicit CParticlesSystem(const ParticlesDesc& desc);

    using IParticles::CreateEmitter;
    // Returns an empty pointer when the Magic system does not know the name; x, y and start are
    // passed on to the new emitter.
    boost::shared_ptr<AEmitter> CreateEmitter(const char* name, float x, float y,
                                              bool start) override;

    core::singleton_ref<IParticles> GetParticles() override
    {
        return interface_ref<IParticles>(this);
    }

private:
    int _particles_option;
};

} // namespace ovra::engine_impl
