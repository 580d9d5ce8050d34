#pragma once

#include "core/singleton.h"
#include "engine/magic.h"
#include "engine/particles.h"

#include <string>

namespace ovra::test {

// The Magic back end and the particles system in their cells for the life of the object, with
// the effect file's emitters loaded and every atlas page painted white (so no image file is
// needed: particles draw in their own colours). Writes its files into the current folder and
// reads them through the file system and the XML cache in their cells; needs the graphics
// device in its cell.
class TestParticles {
public:
    explicit TestParticles(const std::string& effect_file);
    TestParticles(const TestParticles&) = delete;
    TestParticles& operator=(const TestParticles&) = delete;
    ~TestParticles();

    // A single white particle of 16 x 16 centred on its emitter that lives long and stands
    // still, as the effect "dot".
    static const char* const dot_effect;

private:
    void PaintAtlasesWhite();

    core::singleton_ref<engine_impl::IMagicProvider> _magic;
    core::singleton_ref<engine_impl::IParticlesProvider> _particles;
};

} // namespace ovra::test
