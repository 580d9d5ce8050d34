/*
 * Builds the runtime sub-emitters and particle types from their descriptions. Each keeps a pointer
 * to its description, so the description must outlive it. A type reserves room for max_particles
 * up front and holds one frame placement slot per frame.
 */
#include "particles/particle_type.h"

namespace particles {

ParticleType::ParticleType(const ParticleTypeDesc& desc)
    : _desc(&desc), _placements(desc.frames.size())
{
    _particles.reserve(static_cast<std::size_t>(desc.max_particles));
}

void ParticleType::set_frame_placement(std::size_t index, const FramePlacement& placement)
{
    _placements[index] = placement;
}

SubEmitter::SubEmitter(const SubEmitterDesc& desc) : _desc(&desc)
{
    _types.reserve(desc.types.size());
    for (const ParticleTypeDesc& type : desc.types)
        _types.emplace_back(type);
}

bool SubEmitter::in_interval() const
{
    // A sub-emitter stays in its interval while its window is open or any of its particles still
    // live.
    return _emitting || particle_count() > 0;
}

std::size_t SubEmitter::particle_count() const
{
    std::size_t count = 0;
    for (const ParticleType& type : _types)
        count += type.particles().size();
    return count;
}

} // namespace particles
