#pragma once

#include "core/geometry.h"
#include "gui/widget/gui_dialog_ex.h"

#include <boost/shared_ptr.hpp>

// The level clock as the share of time left, on one of two layouts (blitz, and the other
// modes), with the water effect that the time bonus pours into it. Its help and menu buttons
// leave the result codes below.
class CTimeGamePanel : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_HELP = 4, RESULT_MENU = 5 };

    explicit CTimeGamePanel(const ovra::CXmlNode& node);

    // Chooses the layout of the player's mode.
    void OnShow() override;
    bool UpdateAfterChildren(float) override { return true; }
    void RenderAfterChildren() override {}
    void OnControlClick(ovra::CGuiControl* control) override;

    // Both layouts are filled, so a layout chosen later shows the right share at once.
    void SetTimeFill(float fraction, bool animate);
    void StartTimeWater();
    void StopTimeWater();
    bool IsTimeWaterActive() const;
    // Where flying time chips go.
    ovra::core::point GetTimeWaterPosition() const;
    // The point an arrow hint at the clock aims at, as a rectangle of that one point.
    ovra::core::rect GetTimeLeftHintPoint() const;

private:
    boost::shared_ptr<ovra::CGuiDialog> _adv_page;
    boost::shared_ptr<ovra::CGuiDialog> _blitz_page;
    boost::shared_ptr<ovra::CGuiDialog> _page; // the current layout
    ovra::core::point _hint_offset;
};
