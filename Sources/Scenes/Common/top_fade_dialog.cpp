/*
 * The dialog's own black fader, parented to it, fades from dark to clear on show and back on hide,
 * and each update hands the dialog and the fader to FinishFadeTransition.
 */
#include "Scenes/Common/top_fade_dialog.h"

#include "screen_fader.h"

#include <boost/make_shared.hpp>

CTopFadeDialog::CTopFadeDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialog(node, nullptr, ovra::WIDGET_HIDDEN), _fader(MakeBlackFader())
{
    _fader->SetParent(this);
}

CTopFadeDialog::~CTopFadeDialog() = default;

bool CTopFadeDialog::BeginShowTransition()
{
    _fader->FadeIn(fader_dark, fader_clear);
    return true;
}

bool CTopFadeDialog::BeginHideTransition()
{
    _fader->FadeOut(fader_clear, fader_dark);
    return true;
}

bool CTopFadeDialog::Update(float)
{
    FinishFadeTransition(*this, *_fader);
    return true;
}
