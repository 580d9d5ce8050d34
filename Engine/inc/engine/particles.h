#pragma once

#include "core/singleton.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {

class AEmitter;
struct ParticlesDesc;

// Makes particle-emitter graphic objects by effect name.
class IParticles {
public:
    boost::shared_ptr<AEmitter> CreateEmitter(const std::string& name, float x, float y,
                                              bool start)
    {
        return CreateEmitter(name.c_str(), x, y, start);
    }
    // Empty for an empty name or an effect the back end does not have.
    virtual boost::shared_ptr<AEmitter> CreateEmitter(const char* name, float x, float y,
                                                      bool start) = 0;
    virtual ~IParticles() = default;
};

namespace engine_impl {

class IParticlesProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IParticles> GetParticles() = 0;
};

core::singleton_ref<IParticlesProvider> CreateParticlesSystem(const ParticlesDesc& desc);

} // namespace engine_impl
} // namespace ovra
