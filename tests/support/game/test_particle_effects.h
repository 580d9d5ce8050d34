#pragma once

namespace ovra::test {

// Two small effects for the game's control and panel tests. "dot": one white 16 x 16 particle
// that lives long and stands still; "spark": the same living a tenth of a second, in a run of
// half a second.
inline constexpr const char* kTestParticleEffects = R"(<ParticleEffects version="1">
  <Emitter name="dot" duration="1000">
    <SubEmitter><ParticleType burst="1"><Life min="100000"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
  <Emitter name="spark" duration="500">
    <SubEmitter><ParticleType burst="1"><Life min="100"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
</ParticleEffects>)";

}  // namespace ovra::test
