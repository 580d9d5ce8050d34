/*
 * Moves a credits page by a signed speed each step and fades each of its picture and label
 * children by where its centre stands against two screen bands. Start records the page, its
 * starting height and the design alphas of those children; children of any other kind are neither
 * faded nor hidden. Step then moves, fades and ends the pass once the distance is covered. Rewind
 * brings an ended pass back to its start, and Start must have run before Step or Rewind do
 * anything.
 */
#include "Scenes/Shop/credits_scroller.h"

#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/widget/widget_container.h"
#include "objects/label.h"

#include <cmath>

namespace {

constexpr int opaque_alpha = 255;

int alpha_byte(uint32_t argb) { return static_cast<int>(argb >> 24); }

} // namespace

void CreditsScroller::Start(ovra::AWidgetContainer& widget, float speed, float height,
                            const ovra::core::rect& top_band, const ovra::core::rect& bottom_band)
{
    _widget = &widget;
    _start_y = widget.GetPosition().y;
    _speed = speed;
    _height = height;
    _top_rect = top_band;
    _bottom_rect = bottom_band;
    _items.clear();
    // A label keeps two design alphas, the top bytes of its text colour and of its shadow colour,
    // so its second colour can be faded in proportion later.
    widget.ForEachChild([this](const boost::shared_ptr<ovra::AWidget>& child) {
        if (auto* image = dynamic_cast<ovra::CGuiImage*>(child.get())) {
            _items.push_back({child, 2, image->GetAlpha(), 0});
        } else if (auto* label = dynamic_cast<ovra::CGuiLabel*>(child.get())) {
            const ovra::STextStyle& style = label->GetLabel().GetLabelText()._style;
            _items.push_back(
                {child, 1, alpha_byte(style._color), alpha_byte(style._shadow_color)});
        }
    });
    _active = true;
    _travelled = 0.0f;
}

// A band of no height fades nothing: its lines are hidden.
int CreditsScroller::AlphaAt(float y, int alpha) const
{
    const ovra::core::rect& top = _top_rect;
    const ovra::core::rect& bottom = _bottom_rect;
    if (y < top.top || y > bottom.bottom)
        return 0;
    // Between the bands a line shows at 255, not at its design alpha.
    if (y >= top.bottom && y < bottom.top)
        return opaque_alpha;
    // Linear from 0 at the band's top edge to the design alpha at its lower edge: with a band from
    // 0 to 100, y = 75 and alpha 200, (1 - 25/100) * 200 gives 150.
    if (y >= top.top && y < top.bottom)
        return static_cast<int>((1.0f - (top.bottom - y) / (top.bottom - top.top)) *
                                static_cast<float>(alpha));
    const float band = bottom.bottom - bottom.top;
    if (band <= 0.0f)
        return 0;
    // The reverse ramp: the design alpha at the lower band's top edge, falling to 0 at its bottom
    // edge.
    return static_cast<int>((bottom.bottom - y) / band * static_cast<float>(alpha));
}

void CreditsScroller::Step(float dt)
{
    if (!_active || !_widget)
        return;
    const float d = _speed * dt;
    const ovra::core::point at = _widget->GetPosition();
    _widget->SetPosition(at.x, at.y + d);
    _travelled += d;
    // The step that reaches the distance still moves and fades the lines; only after it do further
    // steps stop until Rewind.
    _active = std::fabs(_height) > std::fabs(_travelled);
    for (const CreditsItem& item : _items) {
        const ovra::core::rect bounds = item._widget->GetBounds();
        const int alpha = AlphaAt((bounds.top + bounds.bottom) / 2.0f, item._alpha);
        if (alpha == 0) {
            item._widget->Hide();
            continue;
        }
        item._widget->Show();
        const auto byte = static_cast<uint8_t>(alpha);
        if (auto* image = dynamic_cast<ovra::CGuiImage*>(item._widget.get())) {
            image->SetAlpha(byte);
        } else if (auto* label = dynamic_cast<ovra::CGuiLabel*>(item._widget.get())) {
            label->SetAlpha(byte);
            // The second colour keeps its ratio to the main alpha: design 200, shadow 100 and a
            // faded alpha of 150 give 100 * 150 / 200 = 75. A design alpha of 0 short-cuts to 0 so
            // nothing is divided by zero.
            label->SetSecondColorAlpha(static_cast<uint8_t>(
                item._alpha == 0 ? 0 : item._second_alpha * alpha / item._alpha));
        }
    }
}

void CreditsScroller::Rewind()
{
    // A pass still running is left alone; only the height is reset, the page keeps its current x.
    if (_active || !_widget)
        return;
    _travelled = 0.0f;
    _active = true;
    _widget->SetPosition(_widget->GetPosition().x, _start_y);
}
