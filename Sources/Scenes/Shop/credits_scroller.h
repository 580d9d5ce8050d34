#pragma once

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ovra {
class AWidget;
class AWidgetContainer;
} // namespace ovra

// One line of the credits: a label (kind 1) or a picture (kind 2) with its design alphas.
struct CreditsItem {
    boost::shared_ptr<ovra::AWidget> _widget;
    int _kind = 0;
    int _alpha = 0;
    int _second_alpha = 0; // a label's outline or shadow
};

// Scrolls a page of credits by a signed speed and starts the pass again after a distance. The
// lines fade in through the upper band and out through the lower one (screen rectangles); in
// between they show at full opacity.
struct CreditsScroller {
    void Start(ovra::AWidgetContainer& widget, float speed, float height,
               const ovra::core::rect& top_band, const ovra::core::rect& bottom_band);
    void Step(float dt);
    // Back to where the pass began once it has ended.
    void Rewind();

    // The alpha of a line whose centre is at y, of design alpha `alpha`.
    int AlphaAt(float y, int alpha) const;

    float _start_y = 0.0f;
    ovra::AWidgetContainer* _widget = nullptr;
    float _speed = 0.0f;
    float _height = 0.0f;
    ovra::core::rect _top_rect{0, 0, 0, 0};
    ovra::core::rect _bottom_rect{0, 0, 0, 0};
    bool _active = false;
    float _travelled = 0.0f;
    std::vector<CreditsItem> _items;
};
