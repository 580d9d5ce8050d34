// Ten emitters of 500 live particles each, advanced one fixed step at a time.
#include "particles/effect_file.h"
#include "particles/emitter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::string effect = R"(<ParticleEffects version="1">
  <Emitter name="busy" duration="2000" step="33">
    <SubEmitter area="circle" radius="20">
      <ParticleType max="500" rate="1000" burst="500" frames="life">
        <Life min="5000"/>
        <Speed min="10" max="60"/>
        <Direction spread="360"/>
        <Gravity y="30"/>
        <Spin min="-90" max="90"/>
        <Size><Key t="0" value="1"/><Key t="1" value="2"/></Size>
        <Color><Key t="0" rgb="FFFF00"/><Key t="1" rgb="FF0000"/></Color>
        <Alpha><Key t="0" value="1"/><Key t="1" value="0"/></Alpha>
        <Frame image="a.png" width="16" height="16"/>
        <Frame image="b.png" width="16" height="16"/>
      </ParticleType>
    </SubEmitter>
  </Emitter>
</ParticleEffects>)";

void TenEmittersOf500(benchmark::State& state)
{
    // The effect is parsed from the text above, held in memory, so no file is read. The emitter
    // description is then looked up by the name given in that text.
    const auto opened = particles::open_effect_file(effect.data(), effect.size());
    const auto desc = opened.file->find_emitter("busy");
    std::vector<particles::Emitter> emitters;
    // Seeds 1 to 10 give each emitter a seed of its own. One 33 ms update runs before timing, so
    // the timed loop does not include any emitter's first step.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        emitters.emplace_back(desc, seed);
        emitters.back().update(33.0f);
    }
    // DoNotOptimize keeps each advance call and its result from being optimised away, and every
    // iteration steps all ten emitters.
    for (auto _ : state)
        for (particles::Emitter& emitter : emitters)
            benchmark::DoNotOptimize(emitter.advance(33.0f, 4));
    // The count is taken after the run, so the counter shows the particles still live across all
    // ten emitters at the end.
    std::size_t live = 0;
    for (const particles::Emitter& emitter : emitters)
        live += emitter.particle_count();
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(TenEmittersOf500);

} // namespace

BENCHMARK_MAIN();
