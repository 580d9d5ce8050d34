#include "screen_fader.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "objects/sprite.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Red, green and blue 1: a black that still tells the quad from a cleared screen.
constexpr uint32_t fader_rgb = 0x010101u;

} // namespace

CScreenFader::CScreenFader(int order, int alpha, int speed)
    : AWidget(ovra::KEYBOARD_NONE, ovra::MOUSE_NONE, ovra::WIDGET_HIDDEN),
      _speed(static_cast<float>(speed)), _own_order(order)
{
    SetOrder(order);
    CoverScreen();
    MakeSprite(alpha);
}

CScreenFader::CScreenFader(const ovra::CXmlNode& node)
    : AWidget(ovra::WIDGET_HIDDEN, node, ovra::KEYBOARD_NONE, ovra::MOUSE_NONE)
{
    _own_order = GetOrder();
    MoveTo(0.0f, 0.0f);
    CoverScreen();
    MakeSprite(static_cast<int>(node.GetFloat("fade", 0.0f) * fader_dark));
}

CScreenFader::~CScreenFader() = default;

void CScreenFader::CoverScreen()
{
    SetSize(static_cast<float>(ovra::kernel::graphics->GetWidth()),
            static_cast<float>(ovra::kernel::graphics->GetHeight()));
    SetModal(true);
}

bool CScreenFader::HitTest(const ovra::core::point& p) { return IsModal() && AWidget::HitTest(p); }

void CScreenFader::MakeSprite(int alpha)
{
    _sprite = boost::make_shared<ovra::CSprite>(nullptr, ovra::core::rect(0, 0, 1, 1), 0.0f, 0.0f,
                                                GetSize().x, GetSize().y);
    _sprite->SetRGB(fader_rgb);
    _sprite->SetAlpha(static_cast<uint8_t>(alpha));
}

int CScreenFader::GetAlpha() const
{
    return _sprite ? static_cast<int>(_sprite->GetColor() >> 24) : fader_dark;
}

void CScreenFader::SetAlpha(int alpha)
{
    if (!_sprite)
        return;
    _sprite->SetAlpha(static_cast<uint8_t>(alpha));
    if (alpha != 0)
        ShowIfHidden();
    else
        Clear();
}

void CScreenFader::LieUnder(const ovra::AWidget& widget)
{
    if (GetOrder() != widget.GetOrder() - 1)
        SetOrder(widget.GetOrder() - 1);
}

void CScreenFader::Clear()
{
    if (IsVisible())
        HideNow();
    if (GetOrder() != _own_order)
        SetOrder(_own_order);
}

// What comes into view takes input at once: a player clicks what he sees, and a click that
// the fade ate while the screen had all but cleared was lost.
void CScreenFader::FadeIn(int from, int to)
{
    _max_alpha = from;
    _min_alpha = to;
    _speed = -std::fabs(_speed);
    StartFade(mode_falling, from);
}

void CScreenFader::FadeOut(int from, int to)
{
    _min_alpha = from;
    _max_alpha = to;
    _speed = std::fabs(_speed);
    StartFade(mode_rising, from);
}

void CScreenFader::StartFade(Mode mode, int from)
{
    if (_sprite)
        _sprite->SetAlpha(static_cast<uint8_t>(from));
    _accum = 0.0f;
    SetMode(mode);
    ShowIfHidden();
}

void CScreenFader::SetMode(Mode mode)
{
    _mode = mode;
    SetModal(mode != mode_falling);
}

void CScreenFader::FadeTo(int target)
{
    const int current = GetAlpha();
    if (target < current)
        FadeIn(current, target);
    else if (target > current)
        FadeOut(current, target);
}

bool CScreenFader::Update(float dt)
{
    if (_mode == mode_idle || !_sprite)
        return true;
    _accum += _speed * dt;
    // Only whole alpha units are applied; the rest waits for the next frames.
    if (std::fabs(_accum) < 1.0f)
        return true;
    const int step = static_cast<int>(std::lround(_accum));
    const int next = GetAlpha() + step;
    _accum -= static_cast<float>(step);
    const int alpha = std::clamp(next, _min_alpha, _max_alpha);
    _sprite->SetAlpha(static_cast<uint8_t>(alpha));
    // A fade that has cleared the screen is gone before it stops: stopping makes it modal
    // again, and a modal fader, even for the frame it ends in, takes the press the player made
    // in that frame from the button under it.
    if (alpha == 0)
        Clear();
    if (alpha == _min_alpha || alpha == _max_alpha)
        SetMode(mode_idle);
    return true;
}

void CScreenFader::Render()
{
    if (_sprite)
        _sprite->Render();
}

void CScreenFader::ShowIfHidden()
{
    if (GetShowState() != ovra::WIDGET_SHOWN)
        ShowNow();
}

void FinishFadeTransition(ovra::AWidget& owner, const CScreenFader& fader)
{
    if (owner.IsShowing() && !fader.IsFading())
        owner.FinishShowing();
    else if (owner.IsHiding() && !fader.IsFading())
        owner.FinishHiding();
}

boost::shared_ptr<CScreenFader> MakeDimFader()
{
    constexpr int order = 1;
    constexpr int speed = 150;
    return boost::make_shared<CScreenFader>(order, fader_clear, speed);
}

boost::shared_ptr<CScreenFader> MakeBlackFader()
{
    constexpr int speed = 250;
    return boost::make_shared<CScreenFader>(fader_top_order, fader_dark, speed);
}
