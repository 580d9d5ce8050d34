// Updates and draws 10 emitters of 500 living particles each through the engine's particle
// back end and graphics device, and prints engine CPU milliseconds per frame.
// Usage: bench_emitters [frames] [rounds]
#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "engine/magic.h"
#include "kernel/file_system/file_system_manager.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "kernel/log_manager.h"
#include "kernel/window/impl/window_manager.h"
#include "os/os_services.h"
#include "resources/caches/impl/xml_cache_impl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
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

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "ovra_bench_emitters";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::ofstream("cloud.ptc") << effect;
    std::ofstream("particles.xml")
        << "<ResourceScript><Particles><Magic><Data file=\"cloud.ptc\"/></Magic></Particles>"
           "</ResourceScript>";

    auto os = os_impl::CreateOsServices();
    core::accessor<IOsIo>::Fill(os->GetIo());
    auto log = kernel_impl::CreateEmptyLog();
    kernel::log.Fill(log->GetLog());
    FileSystemDesc fs_desc;
    fs_desc._folder_mode = 2;
    auto file_system = kernel_impl::CreateFileSystem(fs_desc);
    kernel::file_system.Fill(file_system->GetFileSystem());
    resources_impl::CXmlCache xml(false);
    static const bool alive = true;
    resources::xml_cache.Fill({&xml, &alive});

    kernel_impl::SWindowCreateDesc window_desc;
    window_desc._mode = 2;
    window_desc._title = "emitters";
    auto window = kernel_impl::CreateWindowManager(window_desc);
    kernel::window.Fill(window->GetWindow());
    kernel::window_internal.Fill(window->GetWindowInternal());
    GraphicsDesc graphics_desc;
    graphics_desc._mode = 2;
    auto graphics_manager = kernel_impl::CreateGraphicsManager(graphics_desc);
    kernel::graphics.Fill(graphics_manager->GetGraphics());
    IGraphics* graphics = kernel::graphics.get();

    MagicDesc magic_desc;
    magic_desc._magic_option_1 = 1; // every emitter loops
    auto magic = engine_impl::CreateMagicSystem(magic_desc);
    magic->GetMagic()->Load("particles.xml");
    std::vector<std::unique_ptr<IMagicEmitter>> emitters;
    for (int i = 0; i < 10; ++i) {
        emitters.emplace_back(magic->GetMagic()->CreateEmitter("cloud"));
        emitters.back()->SetPosition({80.0f + 70.0f * static_cast<float>(i), 300.0f}, 0);
        emitters.back()->Start(false);
        emitters.back()->Update(0.033); // the burst
    }

    auto frame = [&] {
        for (auto& emitter : emitters)
            emitter->Update(1.0 / 60.0);
        graphics->BeginScene(nullptr);
        graphics->Clear(0xFF000000u, CLEAR_COLOR);
        for (auto& emitter : emitters)
            emitter->Render();
        graphics->EndScene();
    };
    std::vector<double> cpu_ms;
    frame();
    for (int round = 0; round < rounds; ++round) {
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < frames; ++i)
            frame();
        cpu_ms.push_back((ThreadCpuSeconds() - start) * 1000.0 / frames);
    }
    std::sort(cpu_ms.begin(), cpu_ms.end());
    std::printf("emitters: 10 x 500 particles, engine CPU %.3f ms per frame (median of %d "
                "rounds of %d frames)\n",
                cpu_ms[cpu_ms.size() / 2], rounds, frames);

    emitters.clear();
    magic->Destroy();
    graphics_manager->Destroy();
    window->Destroy();
    file_system->Destroy();
    log->Destroy();
    os->Destroy();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
    return 0;
}
