#include "Scenes/Common/top_fade_dialog.h"

#include "screen_fader.h"

#include <boost/make_shared.hpp>

namespace {

constexpr int fader_order = 100;
constexpr int dark = 255;
constexpr int clear = 0;
constexpr int fade_speed = 250; // alpha units a second

} // namespace

CTopFadeDialog::CTopFadeDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialog(node, nullptr, ovra::WIDGET_HIDDEN),
      _fader(boost::make_shared<CScreenFader>(fader_order, dark, fade_speed))
{
    _fader->SetParent(this);
}

CTopFadeDialog::~CTopFadeDialog() = default;

bool CTopFadeDialog::BeginShowTransition()
{
    _fader->FadeIn(dark, clear);
    return true;
}

bool CTopFadeDialog::BeginHideTransition()
{
    _fader->FadeOut(clear, dark);
    return true;
}

bool CTopFadeDialog::Update(float)
{
    FinishFadeTransition(*this, *_fader);
    return true;
}
