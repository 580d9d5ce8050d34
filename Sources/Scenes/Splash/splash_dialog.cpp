/*
 * Plays a series of splash screens through one reused dialog. Setup rebuilds the controls from a
 * screen's node and rereads its sound, duration, fade and skip times, falling back to the defaults
 * given at construction. OnShow resets the shown time. Each fully shown frame adds dt and hides
 * the screen once the duration is reached.
 */
#include "Scenes/Splash/splash_dialog.h"

#include "xml/xml_node.h"

CSplashDialog::CSplashDialog(float default_fade_time, float default_skippable_after_time)
    : CFadedDialog(ovra::CXmlNode(), false), _default_fade_time(default_fade_time),
      _default_skippable_after_time(default_skippable_after_time)
{
}

void CSplashDialog::Setup(const ovra::CXmlNode& node)
{
    _sound = node.GetString("sound");
    _duration = node.GetFloat("duration", 0.0f);
    _fade_time = node.GetFloat("fade_time", _default_fade_time);
    _skippable_after_time = node.GetFloat("skippable_after_time", _default_skippable_after_time);
    // The old sound channel is released and the dialog is hidden at once. The fader is taken off
    // before the controls are reloaded and put back afterwards as the last child.
    ReleaseSound();
    HideNow();
    DetachFader();
    ReloadControls(node);
    AttachFaderLast();
}

void CSplashDialog::OnShow()
{
    CFadedDialog::OnShow();
    _shown_time = 0.0f;
}

bool CSplashDialog::UpdateAfterChildren(float dt)
{
    CFadedDialog::UpdateAfterChildren(dt);
    if (GetShowState() != ovra::WIDGET_SHOWN)
        return true;
    _shown_time += dt;
    // A screen without a duration gets 0 and hides on its first fully shown frame.
    if (_shown_time >= _duration) {
        Hide();
        return false;
    }
    return true;
}

void CSplashDialog::OnControlClick(ovra::CGuiControl*)
{
    // Hide acts only on a fully shown screen, so clicks during the fades do nothing.
    if (_shown_time > _skippable_after_time)
        Hide();
}
