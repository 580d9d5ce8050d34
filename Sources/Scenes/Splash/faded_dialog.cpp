/*
 * Gives a start-up screen a full-screen fader of its own and a sound that fade together. OnShow
 * runs the fader from dark to clear over _fade_time and raises the sound from silence to full
 * volume. OnHide runs the fader back to dark and lowers the sound to silence. Each frame, the
 * dialog and its fader go to FinishFadeTransition. A zero fade time shows the screen clear at
 * once, while the sound still fades over quick_sound_fade.
 */
#include "Scenes/Splash/faded_dialog.h"

#include "screen_fader.h"

#include "core/accessors.h"
#include "engine/media.h"

#include <boost/make_shared.hpp>

namespace {

// The sound of a screen that shows or hides at once still fades over this.
constexpr float quick_sound_fade = 0.1f;

} // namespace

CFadedDialog::CFadedDialog(const ovra::CXmlNode& node, bool looped_sound)
    : CGuiDialog(node, nullptr, ovra::WIDGET_HIDDEN), _looped_sound(looped_sound),
      _fader(boost::make_shared<CScreenFader>(fader_top_order, fader_dark, 0))
{
    AttachFaderLast();
}

void CFadedDialog::AttachFaderLast() { _fader->SetParent(this); }

void CFadedDialog::DetachFader() { _fader->RemoveFromParent(); }

void CFadedDialog::OnShow()
{
    const bool fading = IsShowing() && _fade_time != 0.0f;
    if (fading) {
        // The speed is set so the fader covers its whole range in _fade_time seconds. For example,
        // 0.5 seconds gives twice fader_dark per second.
        _fader->SetSpeed(fader_dark / _fade_time);
        _fader->FadeIn(fader_dark, fader_clear);
    } else {
        _fader->SetAlpha(fader_clear);
    }
    _was_hiding = false;
    if (_sound.empty())
        return;
    // A looped sound starts at volume 0; any other sound starts at the default volume.
    _sound_channel = ovra::engine::media->PlaySound(
        _sound, _looped_sound ? 0 : ovra::audio_default_volume, _looped_sound,
        ovra::audio_default_pan, ovra::audio_default_speed, nullptr, true);
    if (_sound_channel && IsShowing()) {
        _sound_channel->SetVolume(0);
        _sound_channel->Slide(_fade_time != 0.0f ? _fade_time : quick_sound_fade,
                              ovra::audio_full_volume, ovra::audio_keep_pan,
                              ovra::audio_keep_speed);
    }
}

void CFadedDialog::OnHide()
{
    _was_hiding = IsHiding();
    if (_was_hiding && _fade_time != 0.0f) {
        _fader->SetSpeed(fader_dark / _fade_time);
        _fader->FadeOut(fader_clear, fader_dark);
    }
    if (_sound_channel) {
        const float fade = _was_hiding && _fade_time != 0.0f ? _fade_time : quick_sound_fade;
        // The channel is slid to volume 0, not stopped.
        _sound_channel->Slide(fade, 0, ovra::audio_keep_pan, ovra::audio_keep_speed);
    }
}

bool CFadedDialog::UpdateAfterChildren(float)
{
    FinishFadeTransition(*this, *_fader);
    return true;
}
