#pragma once

#include "x_connection.h"

#include <string>

// A small window of another program in the top left corner of an X display that takes the
// keyboard focus when it is made, as a message of another program or a click in another
// window takes it from the game, and stays on the display while it lives.
class x_focus_thief {
public:
    // The display and its cookie file, as read_x_screen_area takes them.
    x_focus_thief(const std::string& display, const std::string& xauthority);
    ~x_focus_thief();
    x_focus_thief(const x_focus_thief&) = delete;
    x_focus_thief& operator=(const x_focus_thief&) = delete;

    // Whether the window holds the focus now.
    bool HasFocus() const;

private:
    x_connection _display;
    unsigned long _window = 0;
};
