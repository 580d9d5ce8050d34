#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <string>
#include <utility>
#include <vector>

// A small dialog whose buttons only answer: each listed control id leaves its result code for
// the menu scene; other clicks change nothing.
class CClickResultDialog : public ovra::CGuiDialogEx {
public:
    using Answers = std::vector<std::pair<std::string, int>>;

    CClickResultDialog(const ovra::CXmlNode& node, Answers answers)
        : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN), _answers(std::move(answers))
    {
    }

    void OnControlClick(ovra::CGuiControl* control) override;

private:
    const Answers _answers;
};
