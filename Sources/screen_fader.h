#pragma once

#include "gui/widget/widget.h"

#include <boost/shared_ptr.hpp>

namespace ovra {
class CSprite;
class CXmlNode;
} // namespace ovra

// A nearly black quad over the whole logical screen whose alpha is the fade level: 0 clear and
// hidden, 255 dark. Scenes and dialogs darken what lies behind them or fade between screens
// with it. While it darkens the screen or holds a level it is modal, so nothing behind it takes
// input; while it clears, the mouse and keys pass through it to what comes into view.
class CScreenFader : public ovra::AWidget {
public:
    // speed: alpha units a second.
    CScreenFader(int order, int alpha, int speed);
    // The starting level from the float attribute "fade" (0 to 1). Such a fader has no speed:
    // only SetAlpha and the starting values of fades change it.
    explicit CScreenFader(const ovra::CXmlNode& node);
    ~CScreenFader() override;

    int GetAlpha() const;
    // At once; shows the fader for a non-zero level and hides it at 0.
    void SetAlpha(int alpha);
    void SetSpeed(float speed) { _speed = speed; }
    // The screen behind comes into view: the level falls from `from` to `to`.
    void FadeIn(int from, int to);
    // The screen behind goes dark: the level rises from `from` to `to`.
    void FadeOut(int from, int to);
    // From the current level toward the target; nothing when already there.
    void FadeTo(int target);
    bool IsFading() const { return _mode != mode_idle; }
    // Ends a fade where it is.
    void StopFading() { SetMode(mode_idle); }
    // Until it is clear again the fader lies just under the widget, so that it darkens every
    // other dialog and panel below it, not only the scene's content; clear, it goes back to its
    // own place.
    void LieUnder(const ovra::AWidget& widget);

    bool Update(float dt) override;
    void Render() override;
    bool HitTest(const ovra::core::point& p) override;

private:
    enum Mode { mode_idle = 0, mode_rising = 1, mode_falling = 2 };

    void CoverScreen();
    void MakeSprite(int alpha);
    void StartFade(Mode mode, int from);
    // A clearing fader lets input through; any other holds it.
    void SetMode(Mode mode);
    void ShowIfHidden();
    void Clear();

    boost::shared_ptr<ovra::CSprite> _sprite;
    int _mode = mode_idle;
    float _speed = 0.0f;
    float _accum = 0.0f;
    int _min_alpha = 0;
    int _max_alpha = 0;
    int _own_order = 0;
};

// The fader's levels: everything behind it in view, or nothing.
inline constexpr int fader_clear = 0;
inline constexpr int fader_dark = 255;
// The order of a fader over every other child of its parent.
inline constexpr int fader_top_order = 100;

// Ends the owner's opening or closing once the fader has finished its fade: the transition of a
// widget that fades in and out through a fader of its own.
void FinishFadeTransition(ovra::AWidget& owner, const CScreenFader& fader);

// The two faders of a scene: the dim one behind its modal dialogs (clear at first, 150 alpha a
// second, just above the scene's content) and the black one between screens (dark at first, 250
// alpha a second, over everything).
boost::shared_ptr<CScreenFader> MakeDimFader();
boost::shared_ptr<CScreenFader> MakeBlackFader();
