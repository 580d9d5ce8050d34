// Updates and draws 10 emitters of 500 living particles each through the engine's particle
// back end and graphics device, and prints engine CPU milliseconds per frame.
// Usage: bench_emitters [frames] [rounds]
#include "bench_files.h"
#include "bench_screen.h"
#include "bench_timing.h"
#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "engine/magic.h"
#include "resources/caches/impl/xml_cache_impl.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using namespace ovra;

// 500 particles born at once, living through the run, moving and fading.
const char* const effect = R"(<ParticleEffects version="1">
  <Emitter name="cloud" duration="100000">
    <SubEmitter area="circle" radius="40">
      <ParticleType max="500" burst="500"><Life min="100000"/><Speed min="5" max="20"/>
        <Direction spread="360"/><Spin min="-90" max="90"/>
        <Alpha><Key t="0" value="1"/><Key t="1" value="0"/></Alpha>
        <Frame image="dot.png" width="8" height="8"/></ParticleType>
    </SubEmitter>
  </Emitter>
</ParticleEffects>)";

} // namespace

int main(int argc, char** argv)
{
    // Text that is not a number gives 0 through atoi.
    const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

    bench::CBenchFiles files("emitters");
    // The effect file and a resource script that names it; Load below reads the script.
    std::ofstream("cloud.ptc") << effect;
    std::ofstream("particles.xml")
        << "<ResourceScript><Particles><Magic><Data file=\"cloud.ptc\"/></Magic></Particles>"
           "</ResourceScript>";
    // Installed into the cache accessor so the script can be loaded, and cleared again at the end.
    resources_impl::CXmlCache xml(false);
    resources::xml_cache.Fill(bench::Handle<IXmlCache>(&xml));
    bench::CBenchScreen screen("emitters");
    IGraphics* graphics = screen.graphics();

    MagicDesc magic_desc;
    magic_desc._magic_option_1 = 1; // every emitter loops
    auto magic = engine_impl::CreateMagicSystem(magic_desc);
    magic->GetMagic()->Load("particles.xml");
    std::vector<std::unique_ptr<IMagicEmitter>> emitters;
    for (int i = 0; i < 10; ++i) {
        emitters.emplace_back(magic->GetMagic()->CreateEmitter("cloud"));
        emitters.back()->SetPosition({80.0f + 70.0f * static_cast<float>(i), 300.0f}, 0);
        emitters.back()->Start(false);
        // Spawns the 500-particle burst before any timing, so every timed frame works on full
        // emitters.
        emitters.back()->Update(0.033); // the burst
    }

    std::vector<double> cpu_ms;
    for (int round = 0; round < rounds; ++round)
        cpu_ms.push_back(bench::CpuMsPerFrame(frames, [&] {
            for (auto& emitter : emitters)
                emitter->Update(1.0 / 60.0);
            graphics->BeginScene(nullptr);
            graphics->Clear(0xFF000000u, CLEAR_COLOR);
            for (auto& emitter : emitters)
                emitter->Render();
            graphics->EndScene();
        }));
    // The median keeps one slow round from skewing the result.
    std::printf("emitters: 10 x 500 particles, engine CPU %.3f ms per frame (median of %d "
                "rounds of %d frames)\n",
                bench::Median(cpu_ms), rounds, frames);

    // The emitters go before the particle system that made them, and the cache is cleared last.
    emitters.clear();
    magic->Destroy();
    resources::xml_cache.Clear();
    return 0;
}
