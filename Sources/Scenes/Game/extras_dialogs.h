#pragma once

#include "gui/widget/gui_dialog_ex.h"

struct LevelPlayStatistics;

namespace ovra {
class AWidgetContainer;
}

// The top panel of the extras: the number of the level in play.
class CExtrasTopPanel : public ovra::CGuiDialogEx {
public:
    explicit CExtrasTopPanel(const ovra::CXmlNode& node);
    bool Update(float dt) override;

private:
    unsigned _level = 0;
};

// An extras level lost on time is simply played again: a click anywhere once it is open.
class CExtrasTryAgainDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_DONE = 2 };

    explicit CExtrasTryAgainDialog(const ovra::CXmlNode& node);
    void OnLeftUp() override;
    // Its pictures take the mouse: a click on them closes the dialog as well.
    void OnControlClick(ovra::CGuiControl* control) override;
};

// A won extras level: this play's time and time left beside the adventure's best time of the
// level's number.
class CExtrasLevelCompleteDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2 };

    explicit CExtrasLevelCompleteDialog(const ovra::CXmlNode& node);

    // The statistics stay the field's; the dialog reads them when it shows.
    void ShowWithStatistics(const LevelPlayStatistics* statistics);
    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    const LevelPlayStatistics* _statistics = nullptr;
    ovra::AWidgetContainer* _controls;
};

// The last extras level won for the first time.
class CExtrasGameCompleteDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2 };

    explicit CExtrasGameCompleteDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};
