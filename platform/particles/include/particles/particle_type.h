#pragma once

#include "particles/atlas.h"
#include "particles/emitter_desc.h"
#include "particles/particle.h"

#include <cstddef>
#include <span>
#include <vector>

namespace particles {

class TypeSimulation;

// One particle type of a playing sub-emitter: its living particles in one flat array
// (reserved once, no allocation per particle) and how the engine binds it to a texture.
class ParticleType {
public:
    explicit ParticleType(const ParticleTypeDesc& desc);

    const ParticleTypeDesc& desc() const { return *_desc; }
    Blend blend() const { return _desc->blend; }
    std::span<const Particle> particles() const { return _particles; }

    // The atlas page of the type's frames after packing, -1 without; the engine may put its
    // own id here, which duplicates of the emitter keep.
    int texture_id() const { return _texture_id; }
    void set_texture_id(int id) { _texture_id = id; }

    std::size_t frame_count() const { return _desc->frames.size(); }
    const FrameDesc& frame(std::size_t index) const { return _desc->frames[index]; }
    const FramePlacement& frame_placement(std::size_t index) const { return _placements[index]; }
    void set_frame_placement(std::size_t index, const FramePlacement& placement);

private:
    friend class TypeSimulation;

    const ParticleTypeDesc* _desc;
    std::vector<Particle> _particles;
    std::vector<FramePlacement> _placements;
    float _birth_carry = 0.0f; // fraction of a birth left over from earlier steps
    int _texture_id = -1;
};

// A playing sub-emitter.
class SubEmitter {
public:
    explicit SubEmitter(const SubEmitterDesc& desc);

    const SubEmitterDesc& desc() const { return *_desc; }
    // Within its window, or still showing particles born in it.
    bool in_interval() const;

    std::size_t type_count() const { return _types.size(); }
    const ParticleType& type(std::size_t index) const { return _types[index]; }
    ParticleType& type(std::size_t index) { return _types[index]; }
    std::size_t particle_count() const;

private:
    friend class Emitter;

    const SubEmitterDesc* _desc;
    std::vector<ParticleType> _types;
    bool _emitting = false;
};

} // namespace particles
