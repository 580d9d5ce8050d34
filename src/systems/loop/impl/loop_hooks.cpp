/*
 * Keeps one application pointer at file scope, which the four callbacks forward to. Install sets
 * it before hooking the callbacks, and Remove clears it before unhooking them with the same
 * function pointers.
 */
#include "loop_hooks.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "kernel/input.h"
#include "kernel/window.h"

namespace ovra::engine_impl {
namespace {

// Only one application is reached at a time, so a second Install replaces the first.
IRunnable* running_app = nullptr;

bool OnActivate()
{
    // Input is suspended on activation before the application hears of it.
    if (kernel::input_internal.IsValid())
        kernel::input_internal->Suspend();
    return running_app ? running_app->OnActivate() : true;
}

bool OnDeactivate()
{
    return running_app ? running_app->OnDeactivate() : true;
}

bool OnClose()
{
    return running_app ? running_app->OnClose() : true;
}

bool OnDeviceRestored()
{
    // The graphics device-restored event reaches the application as OnDeviceReset.
    return running_app ? running_app->OnDeviceReset() : true;
}

} // namespace

void InstallLoopHooks(IRunnable* app)
{
    running_app = app;
    if (kernel::window_internal.IsValid()) {
        kernel::window_internal->SetCallback(ACTIVATE, &OnActivate);
        kernel::window_internal->SetCallback(DEACTIVATE, &OnDeactivate);
        kernel::window_internal->SetCallback(CLOSE, &OnClose);
    }
    if (kernel::graphics_internal.IsValid())
        kernel::graphics_internal->SetCallback(DEVICE_RESTORED, &OnDeviceRestored);
}

void RemoveLoopHooks()
{
    running_app = nullptr;
    if (kernel::window_internal.IsValid()) {
        kernel::window_internal->OffCallback(ACTIVATE, &OnActivate);
        kernel::window_internal->OffCallback(DEACTIVATE, &OnDeactivate);
        kernel::window_internal->OffCallback(CLOSE, &OnClose);
    }
    if (kernel::graphics_internal.IsValid())
        kernel::graphics_internal->OffCallback(DEVICE_RESTORED, &OnDeviceRestored);
}

} // namespace ovra::engine_impl
