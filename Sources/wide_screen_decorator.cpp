/*
 * Works out the margin rectangles that a full-screen display leaves around the logical screen and
 * covers them with sprites: two decoration pictures for side margins, two black quads for margins
 * above and below. Layout recomputes the bars from the window and graphics sizes, makes the four
 * sprites on its first full-screen call and then places them. Render draws only the pair that
 * matches the current kind of bar, and only after Layout has run in full screen.
 */
#include "wide_screen_decorator.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "kernel/window.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

constexpr uint32_t opaque_black = 0xFF000000u;
constexpr int current_window_size = 0;

boost::shared_ptr<ovra::CSprite> decoration(const char* alias)
{
    return boost::make_shared<ovra::CSprite>(ovra::resources::sprite_cache->GetSprite(alias), 0.0f,
                                             0.0f);
}

boost::shared_ptr<ovra::CSprite> black_quad()
{
    auto quad =
        boost::make_shared<ovra::CSprite>(nullptr, ovra::core::rect(0, 0, 1, 1), 0.0f, 0.0f);
    quad->SetColor(opaque_black);
    return quad;
}

// The picture on its bar at its natural width where the bar is narrower, stretched where wider.
void place_side(ovra::CSprite& sprite, const ovra::core::rect& bar, const ovra::core::rect& texels)
{
    sprite.SetScreenRect(bar, 0.0f);
    // A bar narrower than the picture crops it; a wider one stretches the whole picture.
    const float width = std::min(bar.right - bar.left, texels.right - texels.left);
    sprite.SetTextureRect(
        ovra::core::rect(texels.left, texels.top, texels.left + width, texels.bottom));
}

} // namespace

WideScreenBars ComputeWideScreenBars(float display_w, float display_h, float logical_w,
                                     float logical_h)
{
    WideScreenBars bars;
    // Aspects are height over width; when they are equal, both branches are skipped and the bars
    // stay inactive.
    const float display_aspect = display_h / display_w;
    const float logical_aspect = logical_h / logical_w;
    const float scale = display_h / logical_h;
    if (logical_aspect > display_aspect) {
        // Example: a 1920×1080 display showing 800×600 gives a scale of 1.8 and a margin of (1920
        // − 1440) / 2 / 1.8 ≈ 133.3, so the bars are −133.3..0 and 800..933.3.
        const float margin = (display_w - logical_w * scale) / 2.0f / scale;
        bars.bar_a = ovra::core::rect(-margin, 0.0f, 0.0f, logical_h);
        bars.bar_b = ovra::core::rect(logical_w, 0.0f, logical_w + margin, logical_h);
        bars.active = true;
        bars.side_bars = true;
    } else if (display_aspect > logical_aspect) {
        // (H - h) / 2 reaches at least as far as the visible margin whenever W >= w.
        const float margin = (logical_h * scale - logical_h) / 2.0f;
        bars.bar_a = ovra::core::rect(0.0f, -margin, logical_w, 0.0f);
        bars.bar_b = ovra::core::rect(0.0f, logical_h, logical_w, logical_h + margin);
        bars.active = true;
        bars.side_bars = false;
    }
    return bars;
}

CWideScreenDecorator::CWideScreenDecorator() = default;

CWideScreenDecorator::~CWideScreenDecorator() = default;

void CWideScreenDecorator::Layout()
{
    // In a window, the earlier bars and sprites are left as they were.
    if (ovra::kernel::window->IsWindowed())
        return;
    const auto& graphics = ovra::kernel::graphics;
    _bars = ComputeWideScreenBars(
        static_cast<float>(ovra::kernel::window->GetWidth(current_window_size)),
        static_cast<float>(ovra::kernel::window->GetHeight(current_window_size)),
        static_cast<float>(graphics->GetWidth()), static_cast<float>(graphics->GetHeight()));
    // The sprites are made only once; later layouts just move them.
    if (_first_layout) {
        MakeSprites();
        _first_layout = false;
    }
    if (_bars.active)
        PlaceSprites();
}

void CWideScreenDecorator::MakeSprites()
{
    _left_sprite = decoration("left_ext_screen_decor_sprite");
    _fill_a = black_quad();
    _right_sprite = decoration("right_ext_screen_decor_sprite");
    _fill_b = black_quad();
    // Kept before place_side crops them, so every later layout crops from the full picture.
    _side_texture_rects = {_left_sprite->GetTextureRect(), _right_sprite->GetTextureRect()};
}

void CWideScreenDecorator::PlaceSprites()
{
    if (_bars.side_bars) {
        place_side(*_left_sprite, _bars.bar_a, _side_texture_rects[0]);
        place_side(*_right_sprite, _bars.bar_b, _side_texture_rects[1]);
    } else {
        _fill_a->SetScreenRect(_bars.bar_a, 0.0f);
        _fill_b->SetScreenRect(_bars.bar_b, 0.0f);
    }
}

void CWideScreenDecorator::Render() const
{
    // The _first_layout check ensures the sprites exist before they are drawn.
    if (!_bars.active || _first_layout || ovra::kernel::window->IsWindowed())
        return;
    if (_bars.side_bars) {
        _left_sprite->Render();
        _right_sprite->Render();
    } else {
        _fill_a->Render();
        _fill_b->Render();
    }
}
