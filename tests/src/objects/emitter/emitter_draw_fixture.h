#pragma once

#include "graphics_fixture.h"

#include "engine/engine_desc.h"
#include "engine/magic.h"
#include "engine_cells.h"
#include "objects/emitter.h"
#include "objects/gfx_object_container.h"
#include "recording_log.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "temp_file_system.h"
#include "test_particles.h"

#include <boost/make_shared.hpp>

#include <optional>

namespace emitter_test {

using namespace ovra;

// "dot": a single 16 x 16 particle that lives long and stands still. "glow" and "veil": two
// half-transparent ones on the same spot, added and blended. "layers": a red type listed
// before a blue one, on the same spot.
inline const char* const effect_file = R"(<ParticleEffects version="1">
  <Emitter name="dot" duration="1000">
    <SubEmitter><ParticleType burst="1"><Life min="100000"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
  <Emitter name="glow" duration="1000">
    <SubEmitter><ParticleType burst="2" blend="additive"><Life min="100000"/>
      <Alpha><Key t="0" value="0.5"/></Alpha>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
  <Emitter name="veil" duration="1000">
    <SubEmitter><ParticleType burst="2" blend="alpha"><Life min="100000"/>
      <Alpha><Key t="0" value="0.5"/></Alpha>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
  <Emitter name="layers" duration="1000">
    <SubEmitter>
      <ParticleType burst="1"><Life min="100000"/><Color><Key t="0" rgb="FF0000"/></Color>
        <Frame image="white.png" width="16" height="16"/></ParticleType>
      <ParticleType burst="1"><Life min="100000"/><Color><Key t="0" rgb="0000FF"/></Color>
        <Frame image="white.png" width="16" height="16"/></ParticleType>
    </SubEmitter>
  </Emitter>
</ParticleEffects>)";

// Emitters drawn by the real device: the Magic system over the file system and XML cache,
// with the atlas page painted white (the frame's image file is not needed for that).
class EmitterDrawTest : public kernel_impl::GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        _particles.emplace(effect_file);
    }
    void TearDown() override
    {
        _particles.reset();
        GraphicsFixture::TearDown();
    }

    // Draws the object over black and reads back one pixel's red channel.
    int RedAt(AGfxObject& object, int x, int y)
    {
        BeginBlackScene();
        object.Render();
        const int red = static_cast<int>(RgbAt(x, y) >> 16);
        graphics->EndScene();
        return red;
    }

    recording_log _log;
    scoped_cell<ILog> _log_cell{&_log};
    resources_impl::CXmlCache _xml{false};
    scoped_cell<IXmlCache> _xml_cell{&_xml};

private:
    scoped_os_io _os;
    scoped_temp_file_system _files;
    std::optional<test::TestParticles> _particles;
};

} // namespace emitter_test
