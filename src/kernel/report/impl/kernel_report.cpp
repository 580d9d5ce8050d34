/*
 * Routes a report to the log and, for break and crush reports, to a message box. Warnings are
 * logged as Info rows, errors and breaks as Warning rows, and crushes and any other kind in range
 * as Error rows. The message box comes only after the window leaves full screen.
 */
#include "kernel/kernel_report.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log.h"
#include "kernel/window.h"
#include "os/os_sys.h"

#include <cstdio>

namespace ovra::kernel_impl {
namespace {

// A full-screen window would hide the message box.
void leave_full_screen()
{
    if (kernel::window.IsValid() && !kernel::window->IsWindowed())
        kernel::window->SetWindowed(true);
}

void show_box(const char* text, const char* caption)
{
    char message[1024];
    // The text is cut to 1023 bytes to fit the buffer.
    std::snprintf(message, sizeof message, "%s", text);
    if (os::sys.IsValid())
        os::sys->ShowMessage(2, message, caption);
}

} // namespace

int kernel_report(int kind, bool is_assert, const char* file, unsigned line, const char* text)
{
    // Kinds outside report_crush..report_warning are ignored; every path returns 0.
    if (kind < core::report_crush || kind > core::report_warning)
        return 0;
    text = text ? text : "no description";
    const int at = static_cast<int>(line);

    if (kernel::log.IsValid()) {
        ILog& log = *kernel::log.get();
        switch (kind) {
        case core::report_warning:
            log.Info(at, file, is_assert ? "Assert {%s} failed" : "Warning: %s", text);
            break;
        case core::report_error:
        case core::report_break:
            log.Warning(at, file, is_assert ? "Assert {%s} failed" : "Error: %s", text);
            break;
        default:
            log.Error(at, file, is_assert ? "Assert {%s} failed" : "Crush: %s", text);
            break;
        }
    }
    if (kind == core::report_break || kind == core::report_crush) {
        leave_full_screen();
        show_box(text, kind == core::report_crush ? "Crush" : "Error");
    }
    return 0;
}

} // namespace ovra::kernel_impl
