/*
 * Builds the loop's debug labels once and updates them on each Render. The frame-rate label shows
 * the count it is given and turns red at or below low_rate. The cursor label shows the mouse
 * position. Each count label polls the log for its kind. When the count rises, it sets the new
 * number and starts a fade timer, and count_label_transparency gives the transparency while that
 * timer runs. A label whose count is zero is not drawn.
 */
#include "debug_overlay.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "engine/locale.h"
#include "kernel/input.h"
#include "kernel/log.h"

namespace ovra::engine_impl {
namespace {

// Reported errors are written at the warning level and reported warnings at the info level,
// so those are the counts the two labels show; the debug label counts debug lines.
constexpr int errors_count = 2;
constexpr int warnings_count = 3;
constexpr int debug_count = 4;

// Warnings share the errors' fade: 2000 ms, ending at 0.8 transparency.
constexpr count_fade errors_fade{2000, 0.8f};
constexpr count_fade debug_fade{1000, 1.0f};

constexpr uint32_t low_rate_colour = 0xFF0000;
constexpr uint32_t good_rate_colour = 0x00FFFF;
constexpr uint32_t errors_colour = 0xFF1010;
constexpr uint32_t warnings_colour = 0xFF10FF;
// At or below this many frames per second, the rate label turns red.
constexpr int low_rate = 30;

boost::shared_ptr<CLabel> make_overlay_label(const std::string& style_alias, const char* text,
                                             float x, float y)
{
    auto label = boost::shared_ptr<CLabel>(new CLabel());
    // With no alias or no locale, the label keeps its own default style.
    if (!style_alias.empty() && engine::locale.IsValid())
        label->SetStyle(engine::locale->GetStyle(style_alias));
    label->SetFreeText(text);
    label->SetPosition(x, y);
    return label;
}

// Replaces the colour and keeps the label's alpha; an unchanged colour leaves the label's
// vertices as they are.
void set_rgb(CLabel& label, uint32_t rgb)
{
    const uint32_t current = label.GetLabelText()._style._color;
    // For example, with current 0x80FFFFFF and rgb 0xFF0000, wanted is 0x80FF0000.
    const uint32_t wanted = (current & 0xFF000000u) | (rgb & 0x00FFFFFFu);
    if (wanted != current)
        label.SetColor(wanted);
}

int32_t log_count(int kind)
{
    // Without a log every count reads 0, so the count labels stay hidden.
    return kernel::log.IsValid() ? kernel::log->GetCount(kind) : 0;
}

} // namespace

float count_label_transparency(const count_fade& fade, uint32_t elapsed_ms)
{
    // Linear over the second half of the span. With 2000 ms and 0.8, fade_start is 1000, and 1500
    // ms elapsed gives 500 * 0.8 / 1000 = 0.4.
    const uint32_t fade_start = fade.duration_ms / 2;
    if (elapsed_ms < fade_start)
        return 0.0f;
    return static_cast<float>(elapsed_ms - fade_start) * fade.final_transparency /
           static_cast<float>(fade.duration_ms - fade_start);
}

debug_overlay::debug_overlay(const std::string& style_alias, float requested_fps)
    : _frame_rate(make_overlay_label(style_alias, "%d", 3, 3)),
      _cursor(make_overlay_label(style_alias, "(%d, %d)", 50, 3)),
      _shown_rate(core::saturate_to_int(requested_fps)),
      _errors{
          make_overlay_label(style_alias, "[Errors %u]", 140, 3), errors_count, errors_fade, 0, {}},
      _warnings{make_overlay_label(style_alias, "[Warnings %u]", 230, 3),
                warnings_count,
                errors_fade,
                0,
                {}},
      _debug{make_overlay_label(style_alias, "[Debug %u]", 340, 3), debug_count, debug_fade, 0, {}}
{
    // Until the first Render the label shows the requested rate.
    _frame_rate->SetParam(_shown_rate);
    set_rgb(*_errors._label, errors_colour);
    set_rgb(*_warnings._label, warnings_colour);
}

void debug_overlay::Render(int presented_per_second)
{
    RenderFrameRate(presented_per_second);
    RenderCursor();
    _errors.Render();
    _warnings.Render();
    _debug.Render();
}

void debug_overlay::RenderFrameRate(int presented_per_second)
{
    // The text is reset only when the rate changes.
    if (presented_per_second != _shown_rate) {
        _shown_rate = presented_per_second;
        _frame_rate->SetParam(presented_per_second);
    }
    set_rgb(*_frame_rate, presented_per_second <= low_rate ? low_rate_colour : good_rate_colour);
    _frame_rate->Render();
}

void debug_overlay::RenderCursor()
{
    if (kernel::mouse.IsValid())
        _cursor->SetParams(kernel::mouse->GetX(), kernel::mouse->GetY());
    _cursor->Render();
}

void debug_overlay::count_label::Render()
{
    const int32_t count = log_count(_log_kind);
    // Only a rise refreshes the number and restarts the fade.
    if (count > _last_shown) {
        _label->SetParam(count);
        _fade_timer.Start(_fade.duration_ms);
    }
    _last_shown = count;
    if (_fade_timer.GetState() == core::timer<core::system_clock>::running) {
        // Once expired, the label stays at the final transparency and the timer stops, so later
        // frames skip this block.
        if (_fade_timer.IsExpired()) {
            _label->SetTransparency(_fade.final_transparency);
            _fade_timer.Stop();
        } else {
            _label->SetTransparency(count_label_transparency(_fade, _fade_timer.GetElapsed()));
        }
    }
    if (_last_shown != 0)
        _label->Render();
}

} // namespace ovra::engine_impl
