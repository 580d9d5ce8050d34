/*
 * Starts the engine in three phases, kernel, resource caches and systems, in an order where each
 * step may rely on those before it. Each part is created and kept in engine_parts for shut-down.
 * It is then published through fill into the accessor cells the rest of the code reaches, such as
 * kernel::log or engine::locale. After each part a counter in engine_stages is raised, and
 * ShutdownEngine destroys only what those counters record, also after a failed start.
 */
#include "engine/engine.h"

#include "engine_parts.h"

#include "core/accessors.h"
#include "core/report.h"
#include "core/timer.h"
#include "kernel/kernel_report.h"
#include "kernel/log.h"
#include "resources/locale_cache.h"

namespace ovra {
namespace {

using engine_impl::engine_parts;
using engine_impl::engine_stages;
using engine_impl::log_step;

// Publishes one interface of a part in its accessor cell; a cell such as kernel::log can be used
// only after this.
template <class I>
void fill(core::singleton_ref<I> ref)
{
    core::accessor<I>::Fill(ref);
}

// Reads timer 0, which InitEngine starts, into a message whose format expects a double.
void log_timing(const char* format)
{
    kernel::log->Debug(format, static_cast<double>(core::lap_timer(0)));
}

// False when the program declined its save folder.
bool InitKernel(const KernelDesc& desc)
{
    auto& parts = engine_parts();
    auto& stage = engine_stages()._kernel;

    parts._os = os_impl::CreateOsServices();
    fill(parts._os->GetIo());
    fill(parts._os->GetRun());
    fill(parts._os->GetSys());
    fill(parts._os->GetMouse());
    fill(parts._os->GetKeyboard());
    // Before the log exists a failure is told in a message box, or no one would learn of it.
    core::set_report_callback(&kernel_impl::kernel_report);
    // A kernel stage of n means the first n parts exist. ShutdownKernel tests the same numbers, so
    // a new part needs its number on both sides.
    stage = 1;

    parts._store = kernel_impl::CreateStore(desc._store);
    fill(parts._store->GetStore());
    stage = 2;
    // Returning here leaves stage 2: shut-down then destroys the store and the OS services, and it
    // has no log to write to.
    if (desc._store._claim_folder && !desc._store._claim_folder(kernel::store->GetSaveFolder()))
        return false;

    parts._log = desc._log._enabled ? kernel_impl::CreateHtmlLog(desc._log._file_name)
                                    : kernel_impl::CreateEmptyLog();
    fill(parts._log->GetLog());
    // From here log_step can write; the steps before this one are not logged.
    log_step("Creating engine kernel...");
    stage = 3;

    FileSystemDesc file_system = desc._file_system;
    // The file system is given a pak name only when _use_pak is set.
    if (!file_system._use_pak)
        file_system._pak_name.clear();
    parts._file_system = kernel_impl::CreateFileSystem(file_system);
    fill(parts._file_system->GetFileSystem());
    stage = 4;

    // The window takes its mode and full-screen size from the graphics settings, and everything
    // else from the window settings.
    kernel_impl::SWindowCreateDesc window;
    window._mode = desc._graphics._mode;
    window._windowed = desc._window._windowed;
    window._fullscreen_desktop_size = desc._graphics._fullscreen_desktop_size;
    window._class_name = desc._window._class_name;
    window._title = desc._window._title;
    window._icon_id = desc._window._icon_id;
    parts._window = kernel_impl::CreateWindowManager(window);
    fill(parts._window->GetWindow());
    fill(parts._window->GetWindowInternal());
    stage = 5;

    parts._graphics = kernel_impl::CreateGraphicsManager(desc._graphics);
    fill(parts._graphics->GetGraphics());
    fill(parts._graphics->GetGraphicsInternal());
    fill(parts._graphics->GetGraphics3d());
    stage = 6;

    kernel_impl::AudioCreateDesc audio;
    // Sound is switched on whatever the description holds.
    audio._sound = true;
    audio._frequency = desc._audio._frequency;
    audio._sample_volume = desc._audio._sample_volume;
    audio._music_volume = desc._audio._music_volume;
    audio._sample_channels = desc._audio._sample_channels;
    audio._music_in_memory = desc._audio._music_in_memory;
    parts._audio = kernel_impl::CreateAudio(audio);
    fill(parts._audio->GetAudio());
    stage = 7;

    parts._input = kernel_impl::CreateInput(desc._input);
    fill(parts._input->GetInput());
    fill(parts._input->GetInputInternal());
    fill(parts._input->GetKeyboard());
    fill(parts._input->GetMouse());
    stage = 8;
    return true;
}

void InitCaches(const ResourcesDesc& desc)
{
    auto& parts = engine_parts();
    log_step("Creating resource manager...");
    // The caches are created from a copy that has no XML script and has preloading off.
    ResourcesDesc caches = desc;
    caches._xml_script.clear();
    caches._xml_preload = false;
    parts._caches = resources_impl::CreateResourceCaches(caches);
    // Marked as built right after creation, before the cells are filled; ShutdownCaches acts only
    // on a value of exactly 1.
    engine_stages()._caches = 1;
    fill(parts._caches->GetXmlCache());
    fill(parts._caches->GetRenderStateCache());
    fill(parts._caches->GetTextureCache());
    fill(parts._caches->GetSoundCache());
    fill(parts._caches->GetMusicCache());
    fill(parts._caches->GetSpriteCache());
    fill(parts._caches->GetFontCache());
    fill(parts._caches->GetLocaleCache());
    fill(parts._caches->GetGuiCache());
    fill(parts._caches->GetCursorCache());
    log_timing("Resource manager initialized in %5.3f seconds");
}

void InitSystems(const EngineDesc& desc)
{
    auto& parts = engine_parts();
    auto& stages = engine_stages();
    auto& stage = stages._systems;

    log_step("Creating engine systems...");
    // InitEngine set systems stages 1 and 2 around the caches; stage 3 starts the systems proper.
    stage = 3;

    parts._locale = engine_impl::CreateLocaleSystem();
    fill(parts._locale->GetLocale());
    // Needs the caches, because the default locale comes from the locale cache filled in
    // InitCaches.
    engine::locale->SetLocale(resources::locale_cache->GetDefaultLocale());
    stage = 4;

    parts._text = engine_impl::CreateTextSystem();
    fill(parts._text->GetText());
    stage = 5;

    parts._values = engine_impl::CreateValuesSystem();
    fill(parts._values->GetValues());
    stage = 6;

    parts._media = engine_impl::CreateMediaSystem();
    fill(parts._media->GetMedia());
    fill(parts._media->GetMediaInternal());
    stage = 7;

    parts._pyro = engine_impl::CreateEmptyPyroSystem();
    fill(parts._pyro->GetPyro());
    // _particles counts the two particle back ends on their own scale, 1 after pyro and 2 after
    // magic, so shut-down destroys each one only if it was made.
    stages._particles = 1;
    MagicDesc magic = desc._particles._magic;
    // The atlas size and interpolation are fixed here, overriding whatever the description holds.
    magic._atlas_size = {1024, 1024};
    magic._interpolation = 0;
    parts._magic = engine_impl::CreateMagicSystem(magic);
    fill(parts._magic->GetMagic());
    stages._particles = 2;
    stage = 8;

    parts._particles = engine_impl::CreateParticlesSystem(desc._particles);
    fill(parts._particles->GetParticles());
    stage = 9;

    parts._controls = engine_impl::CreateControlsSystem();
    fill(parts._controls->GetControls());
    stage = 10;

    parts._observers = engine_impl::CreateObserversSystem();
    fill(parts._observers->GetObservers());
    stage = 11;

    parts._cursor = engine_impl::CreateCursorSystem(desc);
    fill(parts._cursor->GetCursor());
    fill(parts._cursor->GetCursorInternal());
    stage = 12;

    parts._loop = engine_impl::CreateLoopSystem(desc._loop);
    fill(parts._loop->GetLoop());
    log_timing("Engine systems initialized in %5.3f seconds");
    stage = 13;
}

} // namespace

bool InitEngine(const EngineDesc& desc)
{
    // Each start is counted from nothing, so a failed step leaves exactly the steps before it.
    engine_stages() = {};
    core::start_timer(0);
    // On failure the stages stay where InitKernel left them, so ShutdownEngine undoes only that
    // much.
    if (!InitKernel(desc._kernel))
        return false;
    log_timing("Kernel initialized in %5.3f seconds");
    engine_stages()._systems = 1;
    InitCaches(desc._resources);
    engine_stages()._systems = 2;
    InitSystems(desc);
    return true;
}

} // namespace ovra
