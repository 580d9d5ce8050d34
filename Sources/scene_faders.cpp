/*
 * Passes the scene's fade steps on to its two faders, which MakeFaders must create first; the
 * black one moves between the clear and black levels, the dim one to the levels it is given.
 */
#include "scene_faders.h"

#include "screen_fader.h"

CSceneFaders::~CSceneFaders() = default;

void CSceneFaders::MakeFaders()
{
    _dim_fader = MakeDimFader();
    _black_fader = MakeBlackFader();
}

void CSceneFaders::DimTo(int alpha) { _dim_fader->FadeTo(alpha); }

void CSceneFaders::ToBlack() { _black_fader->FadeOut(clear_alpha, black_alpha); }

void CSceneFaders::FromBlack() { _black_fader->FadeIn(black_alpha, clear_alpha); }

void CSceneFaders::BlackTo(int alpha) { _black_fader->FadeTo(alpha); }

bool CSceneFaders::IsDimFading() const { return _dim_fader->IsFading(); }

bool CSceneFaders::IsBlackFading() const { return _black_fader->IsFading(); }

void CSceneFaders::DimBelow(const ovra::AWidget& dialog) { _dim_fader->LieUnder(dialog); }
