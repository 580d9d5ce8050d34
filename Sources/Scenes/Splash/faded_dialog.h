#pragma once

#include "core/ref_ptr.h"
#include "gui/widget/gui_dialog.h"
#include "kernel/audio.h"

#include <boost/shared_ptr.hpp>

#include <string>

class CScreenFader;

// A dialog of the start-up screens that fades in from black and out to black through a
// full-screen fader of its own, above its controls, with a sound that fades along.
class CFadedDialog : public ovra::CGuiDialog {
public:
    bool BeginShowTransition() override { return true; }
    bool BeginHideTransition() override { return true; }
    void OnShow() override;
    void OnHide() override;
    bool UpdateAfterChildren(float dt) override;

protected:
    CFadedDialog(const ovra::CXmlNode& node, bool looped_sound);
    // The fader back on top after the controls were rebuilt.
    void AttachFaderLast();
    void DetachFader();
    void ReleaseSound() { _sound_channel = nullptr; }

    std::string _sound;
    float _fade_time = 0.1f; // seconds
    bool _was_hiding = false;

private:
    bool _looped_sound;
    boost::shared_ptr<CScreenFader> _fader;
    ovra::core::ref_ptr<ovra::IChannel> _sound_channel;
};
