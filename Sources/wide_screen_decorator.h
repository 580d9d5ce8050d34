#pragma once

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

#include <array>

namespace ovra {
class CSprite;
}

// Where the margins of a full-screen display lie, in logical units: outside the logical screen,
// where the engine's full-screen fit maps them into the margins.
struct WideScreenBars {
    bool active = false;    // the aspect ratios differ
    bool side_bars = true;  // left and right; otherwise top and bottom
    ovra::core::rect bar_a; // left or top
    ovra::core::rect bar_b; // right or bottom
};

// The bars for a display of display_w x display_h pixels showing a logical screen of
// logical_w x logical_h.
WideScreenBars ComputeWideScreenBars(float display_w, float display_h, float logical_w,
                                     float logical_h);

// Fills the margins that a full-screen display leaves around the logical screen: decoration
// pictures at the sides of a wider display, black bars above and below a taller one. Draws
// nothing in a window.
class CWideScreenDecorator {
public:
    CWideScreenDecorator();
    virtual ~CWideScreenDecorator();

    // For the current display; again after each change of display mode.
    void Layout();
    void Render() const;

    const WideScreenBars& GetBars() const { return _bars; }

private:
    void MakeSprites();
    void PlaceSprites();

    bool _first_layout = true;
    WideScreenBars _bars;
    boost::shared_ptr<ovra::CSprite> _left_sprite;
    boost::shared_ptr<ovra::CSprite> _fill_a;
    boost::shared_ptr<ovra::CSprite> _right_sprite;
    boost::shared_ptr<ovra::CSprite> _fill_b;
    // The decoration pictures' texture rectangles as they were made, before any cropping.
    std::array<ovra::core::rect, 2> _side_texture_rects;
};
