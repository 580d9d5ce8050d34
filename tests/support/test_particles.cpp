/*
 * Brings up the Magic back end and the particles system for a test. It writes the effect text and
 * a resource script naming it into the current folder, installs the Magic system and loads the
 * script, then paints every atlas page white. Only then does it install the particles system. The
 * destructor clears and destroys them in reverse order.
 */
#include "test_particles.h"

#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "systems/particles/impl/magic_system_impl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace ovra::test {

const char* const TestParticles::dot_effect = R"(<ParticleEffects version="1">
  <Emitter name="dot" duration="1000">
    <SubEmitter><ParticleType burst="1"><Life min="100000"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
</ParticleEffects>)";

TestParticles::TestParticles(const std::string& effect_file)
{
    std::ofstream("effects.ptc") << effect_file;
    std::ofstream("particles.xml")
        << "<ResourceScript><Particles><Magic><Data file=\"effects.ptc\"/></Magic></Particles>"
           "</ResourceScript>";
    _magic = engine_impl::CreateMagicSystem(MagicDesc{});
    engine::magic.Fill(_magic->GetMagic());
    engine::magic->Load("particles.xml");
    PaintAtlasesWhite();
    _particles = engine_impl::CreateParticlesSystem(ParticlesDesc{});
    engine::particles.Fill(_particles->GetParticles());
}

TestParticles::~TestParticles()
{
    engine::particles.Clear();
    _particles->Destroy();
    engine::magic.Clear();
    _magic->Destroy();
}

void TestParticles::PaintAtlasesWhite()
{
    auto* magic = static_cast<engine_impl::CMagicSystem*>(engine::magic.get());
    // Quad lists are asked for by id from 0 upward, and the loop stops at the first id that gives
    // null.
    for (int id = 0; engine_impl::SMagicQuadList* list = magic->GetQuadList(id); ++id) {
        ITexture& page = *list->_atlas->_texture;
        void* pixels = page.Lock(false, 0, 0, 0, 0);
        // ASSERT_NE returns from this function on failure, so a page that will not lock ends the
        // painting there.
        ASSERT_NE(pixels, nullptr);
        // Four bytes per texel, all 0xFF, make every texel opaque white; a 256 by 256 page takes
        // 262144 bytes.
        std::memset(pixels, 0xFF, static_cast<std::size_t>(page.GetWidth()) *
                                      static_cast<std::size_t>(page.GetHeight()) * 4);
        page.Unlock();
    }
}

} // namespace ovra::test
