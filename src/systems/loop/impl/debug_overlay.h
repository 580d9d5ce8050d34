#pragma once

#include "core/timer.h"
#include "objects/label.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace ovra::engine_impl {

// How a count label fades once its count rose: fully shown for the first half of the span,
// then fading to `final_transparency` over the second half, where it stays.
struct count_fade {
    uint32_t duration_ms;
    float final_transparency;
};

// Transparency of a count label whose fade timer runs and has not expired.
float count_label_transparency(const count_fade& fade, uint32_t elapsed_ms);

// The loop's debug overlay: the frames presented in the last second, the cursor position and the numbers of
// errors, warnings and debug lines logged so far; a rising count flashes its label.
class debug_overlay {
public:
    // style_alias: text style of every label (none when empty).
    debug_overlay(const std::string& style_alias, float requested_fps);

    // One frame: brings the labels up to date and draws them.
    void Render(int presented_per_second);

private:
    struct count_label {
        boost::shared_ptr<CLabel> _label;
        int _log_kind; // the log count shown
        count_fade _fade;
        int32_t _last_shown = 0;
        core::timer<core::system_clock> _fade_timer;

        // Follows the log's count of its kind, then draws the label once something was counted.
        void Render();
    };

    void RenderFrameRate(int presented_per_second);
    void RenderCursor();

    boost::shared_ptr<CLabel> _frame_rate;
    boost::shared_ptr<CLabel> _cursor;
    int _shown_rate;
    count_label _errors;
    count_label _warnings;
    count_label _debug;
};

} // namespace ovra::engine_impl
