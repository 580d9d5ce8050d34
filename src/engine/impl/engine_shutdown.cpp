/*
 * Tears the engine down in the reverse of its start: systems, then caches, then kernel. Each phase
 * reads the engine_stages counters to learn which parts were built. For each part it clears the
 * accessor cells that publish it and calls Destroy on its holder, and the order of those two steps
 * differs between systems and kernel parts.
 */
#include "engine/engine.h"

#include "engine_parts.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log.h"

namespace ovra {
namespace {

using engine_impl::engine_parts;
using engine_impl::engine_stages;
using engine_impl::log_step;

// Clears the listed cells from left to right.
template <class... I>
void clear_cells()
{
    (core::accessor<I>::Clear(), ...);
}

// A part that is already gone (a second shut-down) is left alone.
template <class Holder>
void destroy(const core::singleton_ref<Holder>& holder)
{
    if (holder.IsValid())
        holder->Destroy();
}

// Systems: cells first, then the system, so nothing reaches a system being destroyed.
void ShutdownSystems()
{
    auto& parts = engine_parts();
    const auto& stages = engine_stages();
    const int32_t built = stages._systems;

    // Each test asks whether the stage set right after that part was reached. The loop's stage is
    // 13, hence built > 12.
    if (built > 12) {
        clear_cells<ILoop>();
        destroy(parts._loop);
    }
    if (built > 11) {
        clear_cells<ICursor, ICursorInternal>();
        destroy(parts._cursor);
    }
    if (built > 10) {
        clear_cells<IObservers>();
        destroy(parts._observers);
    }
    if (built > 9) {
        clear_cells<IControls>();
        destroy(parts._controls);
    }
    if (built > 8) {
        clear_cells<IParticles>();
        destroy(parts._particles);
    }
    if (built > 7) {
        // Magic and pyro follow their own sub-stage, and magic goes first because it was made
        // last.
        if (stages._particles > 1) {
            clear_cells<IMagic>();
            destroy(parts._magic);
        }
        if (stages._particles > 0) {
            clear_cells<IPyro>();
            destroy(parts._pyro);
        }
    }
    if (built > 6) {
        clear_cells<IMedia, IMediaInternal>();
        destroy(parts._media);
    }
    if (built > 5) {
        clear_cells<IValues>();
        destroy(parts._values);
    }
    if (built > 4) {
        clear_cells<IText>();
        destroy(parts._text);
    }
    if (built > 3) {
        clear_cells<ILocale>();
        destroy(parts._locale);
    }
}

void ShutdownCaches()
{
    // Only a value of exactly 1, set when the caches were created, lets them be destroyed.
    if (engine_stages()._caches != 1)
        return;
    clear_cells<IXmlCache, IRenderStateCache, ITextureCache, ISoundCache, IMusicCache,
                ISpriteCache, IFontCache, ILocaleCache, IGuiCache, ICursorCache>();
    destroy(engine_parts()._caches);
}

// Kernel parts: the part first, then its cells, so a part can still log and reach its peers
// while it goes.
void ShutdownKernel()
{
    auto& parts = engine_parts();
    const int32_t built = engine_stages()._kernel;

    if (built > 7) {
        destroy(parts._input);
        clear_cells<IMouse, IKeyboard, IInputInternal, IInput>();
    }
    if (built > 6) {
        destroy(parts._audio);
        clear_cells<IAudio>();
    }
    if (built > 5) {
        destroy(parts._graphics);
        clear_cells<IGraphics3d, IGraphicsInternal, IGraphics>();
    }
    if (built > 4) {
        destroy(parts._window);
        clear_cells<IWindow, IWindowInternal>();
    }
    if (built > 3) {
        destroy(parts._file_system);
        clear_cells<IFileSystem>();
    }
    if (built > 2) {
        // Said while the log still exists; the steps after this cannot log.
        log_step("All seems ok. Bye.");
        destroy(parts._log);
        clear_cells<ILog>();
    }
    if (built > 1) {
        destroy(parts._store);
        clear_cells<IStore>();
    }
    // Cleared before the OS services go, so no later report reaches kernel_report.
    core::set_report_callback(nullptr);
    destroy(parts._os);
    clear_cells<IOsIo, IOsRun, IOsSys, IOsMouse, IOsKeyboard>();
}

} // namespace

void ShutdownEngine()
{
    const auto& stages = engine_stages();
    // Both messages depend only on the systems stage, and log_step writes them only while the log
    // exists.
    if (stages._systems > 0)
        log_step("Destroying engine systems...");
    ShutdownSystems();
    if (stages._systems > 0)
        log_step("Destroying resource manager...");
    ShutdownCaches();
    // A stage of 3 or more means the log was made, so there is a log to write to.
    if (stages._kernel > 2)
        log_step("Destroying engine kernel...");
    ShutdownKernel();
}

} // namespace ovra
