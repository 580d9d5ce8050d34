#pragma once

#include "Scenes/Splash/faded_dialog.h"

// One splash screen after another: the dialog is rebuilt from each screen's node. A screen
// stays fully shown for its duration; a click on it after its skippable time hides it early.
class CSplashDialog : public CFadedDialog {
public:
    CSplashDialog(float default_fade_time, float default_skippable_after_time);

    void Setup(const ovra::CXmlNode& node);

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    float _default_fade_time;
    float _default_skippable_after_time;
    float _duration = 1.0f;
    float _skippable_after_time = 0.0f;
    float _shown_time = 0.0f;
};
