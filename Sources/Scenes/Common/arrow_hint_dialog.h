#pragma once

#include "Scenes/Common/hint_dialog.h"

// A hint panel "ID_PANEL" with an arrow at one of its four corners that points at something on
// the screen, a continue button and a check box "ID_SKIP" that asks to skip the tutorials.
class CArrowHintDialog : public CHintDialog {
public:
    explicit CArrowHintDialog(const ovra::CXmlNode& node);

    // The target's (left, top) is the point above the thing to point at, (right, bottom) the
    // point below it. The dialog moves so that the first arrow whose placement keeps the panel
    // on the screen points there: a bottom arrow at the point above, a top arrow at the point
    // below. When none does, the panel is centred on the screen without an arrow.
    void SetAnchor(const ovra::core::rect& target);
    // How far a bottom arrow reaches down past the point it is placed at.
    float GetArrowLength() const;
    void ClearSkip();

    void OnControlClick(ovra::CGuiControl* control) override;
};
