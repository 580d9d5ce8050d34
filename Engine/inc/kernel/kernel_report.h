#pragma once

namespace ovra::kernel_impl {

// The report callback the kernel installs once its log exists (core::set_report_callback):
// logs each report at its kind's level; breaks and crushes also bring a full-screen window
// back to windowed mode and show a message box. Every step skips a part that is not alive.
int kernel_report(int kind, bool is_assert, const char* file, unsigned line, const char* text);

} // namespace ovra::kernel_impl
