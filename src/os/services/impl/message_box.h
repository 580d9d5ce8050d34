#pragma once

namespace ovra::os_impl {

// True when no one can answer a message box: OVRA_HEADLESS is set to a non-zero value, or
// there is neither an X nor a Wayland display.
bool is_headless();

// A modal box with an OK button; the error icon for kind 2. Headless runs only log the message.
// Returns 1 when the box was shown and closed, 0 when it was not shown.
int show_message_box(int kind, const char* text, const char* caption);

} // namespace ovra::os_impl
