/*
 * Draws eight full-height vertical bars across the width the graphics report, one quad each, and
 * counts its updates to end the run. With _crush set, the first Update reports a crush through
 * OVRA_REPORT.
 */
#include "test_pattern_app.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/graphics.h"
#include "kernel/sprite_types.h"

#include <cstdint>
#include <iterator>

namespace {

// White, yellow, cyan, green, magenta, red, blue, black: the classic bars.
constexpr uint32_t bar_colors[] = {0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF, 0xFF00FF00,
                                   0xFFFF00FF, 0xFFFF0000, 0xFF0000FF, 0xFF000000};

ovra::SSpriteQuad Bar(float left, float right, float bottom, uint32_t color)
{
    ovra::SSpriteQuad quad;
    // The corners go round the rectangle: (left, 0), (right, 0), (right, bottom), (left, bottom).
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {0.0f, 0.0f, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        quad._vertices[i].x = xs[i];
        quad._vertices[i].y = ys[i];
        quad._vertices[i].color = color;
    }
    quad._render_state = 1;
    return quad;
}

} // namespace

bool test_pattern_app::Update(float)
{
    ++_frames;
    if (_crush)
        OVRA_REPORT(ovra::core::report_crush, "Smoke test: crush on request.");
    // The first update returns true and the second returns false.
    return _frames < 2;
}

void test_pattern_app::Render()
{
    ovra::IGraphics& graphics = *ovra::kernel::graphics.get();
    const float width = static_cast<float>(graphics.GetWidth());
    const float height = static_cast<float>(graphics.GetHeight());
    // Example: a width of 1024 gives bars 128 wide, so bar i spans 128i to 128(i+1).
    const float bar_width = width / static_cast<float>(std::size(bar_colors));
    for (size_t i = 0; i < std::size(bar_colors); ++i) {
        const float left = bar_width * static_cast<float>(i);
        graphics.DrawQuad(Bar(left, left + bar_width, height, bar_colors[i]));
    }
}
