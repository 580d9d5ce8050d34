#pragma once

#include <memory>
#include <string>

struct _XDisplay;

// A connection to an X server, closed with its owner.
using x_connection = std::unique_ptr<_XDisplay, int (*)(_XDisplay*)>;

// The display (empty: this process's) opened with its cookie file (empty: this process's);
// null when it cannot be opened.
x_connection open_x_display(const std::string& display, const std::string& xauthority);
