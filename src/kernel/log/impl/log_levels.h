#pragma once

namespace ovra::kernel_impl {

// The verbosity each writing operation needs; it also names the count it raises.
enum log_level : int {
    log_error = 1,
    log_warning = 2,
    log_info = 3,
    log_debug = 4,
};

// Colour indexes of log rows.
enum log_colour : int {
    colour_black = 1,
    colour_red = 2,
    colour_magenta = 5,
};

} // namespace ovra::kernel_impl
