#pragma once

// Particle effects for the city's tests, one white 16 x 16 particle each: "trail" makes one
// every 10 ms living 30 ms, so it marks where its emitter is now; "burst" makes one at once
// living 300 ms, in a run of 300 ms; "dot" makes one at once that lives long.
inline constexpr const char* kCityTestEffects = R"(<ParticleEffects version="1">
  <Emitter name="trail" duration="100000">
    <SubEmitter><ParticleType rate="100"><Life min="30"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
  <Emitter name="burst" duration="300">
    <SubEmitter><ParticleType burst="1"><Life min="300"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
  <Emitter name="dot" duration="1000">
    <SubEmitter><ParticleType burst="1"><Life min="100000"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
</ParticleEffects>)";
