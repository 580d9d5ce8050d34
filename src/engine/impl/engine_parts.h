/*
 * Shares the engine's part holders and start counters between the start and shut-down code,
 * together with a logging helper that both use. SEngineParts keeps one owner per part. InitEngine
 * fills it in field order, and ShutdownEngine destroys it in reverse through these references.
 * engine_stages records how far each phase got.
 */
#pragma once

#include "engine_stages.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "engine/cursor.h"
#include "engine/locale.h"
#include "engine/loop_provider.h"
#include "engine/magic.h"
#include "engine/media.h"
#include "engine/observers.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/values.h"
#include "kernel/audio.h"
#include "kernel/file_system/file_system_manager.h"
#include "kernel/graphics/impl/graphics_manager.h"
#include "kernel/input/impl/input_manager.h"
#include "kernel/log.h"
#include "kernel/log_manager.h"
#include "kernel/store.h"
#include "kernel/window/impl/window_manager.h"
#include "os/os_services.h"
#include "resources/caches/resource_caches_provider.h"

namespace ovra::engine_impl {

// The holder of every engine part, kept for shut-down.
struct SEngineParts {
    // Fields are listed in creation order: kernel parts, then caches, then systems.
    core::singleton_ref<os_impl::IOsServicesProvider> _os;
    core::singleton_ref<kernel_impl::IStoreManager> _store;
    core::singleton_ref<kernel_impl::ILogManager> _log;
    core::singleton_ref<kernel_impl::IFileSystemManager> _file_system;
    core::singleton_ref<kernel_impl::IWindowManager> _window;
    core::singleton_ref<kernel_impl::IGraphicsManager> _graphics;
    core::singleton_ref<kernel_impl::IAudioManager> _audio;
    core::singleton_ref<kernel_impl::IInputManager> _input;
    core::singleton_ref<resources_impl::IResourceCachesProvider> _caches;
    core::singleton_ref<ILocaleProvider> _locale;
    core::singleton_ref<ITextProvider> _text;
    core::singleton_ref<IValuesProvider> _values;
    core::singleton_ref<IMediaProvider> _media;
    core::singleton_ref<IPyroProvider> _pyro;
    core::singleton_ref<IMagicProvider> _magic;
    core::singleton_ref<IParticlesProvider> _particles;
    core::singleton_ref<IControlsProvider> _controls;
    core::singleton_ref<IObserversProvider> _observers;
    core::singleton_ref<ICursorProvider> _cursor;
    core::singleton_ref<ILoopProvider> _loop;
};

// Init and shut-down reach the parts and the stage counters only through these two functions.
SEngineStages& engine_stages();
SEngineParts& engine_parts();

// A headline of the engine's start or shut-down; the log may be gone already.
inline void log_step(const char* text)
{
    // Checked because shut-down calls this after parts, the log among them, may be gone. Passing
    // "%s" keeps the text from being read as a format.
    if (kernel::log.IsValid())
        kernel::log->DebugBold("%s", text);
}

} // namespace ovra::engine_impl
