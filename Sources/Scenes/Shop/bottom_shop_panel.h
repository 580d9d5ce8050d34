#pragma once

#include "core/timer.h"
#include "gui/widget/gui_dialog_ex.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

class CGameTopPanel;

// The strip along the bottom of the shop: one slot per construction of the player's epoch,
// each showing the construction's icon and the one button that tells where it stands (plan
// out of reach, plan to win, too dear, affordable, bought), and the way to the next level.
// Hovering a slot opens a help with what its next step costs; when nothing can be done, the
// next-level button glares now and then. Clicks answer through the result code.
class CBottomShopPanel : public ovra::CGuiDialogEx {
public:
    enum Result : int { RESULT_BUY = 4, RESULT_GET_PLAN = 8, RESULT_NEXT_LEVEL = 12 };

    // The help dialogs are the scene's; the plan help serves a construction without its plan,
    // the construction help one whose plan the player holds.
    CBottomShopPanel(const ovra::CXmlNode& node,
                     boost::shared_ptr<ovra::CGuiDialogEx> plan_help_dialog,
                     boost::shared_ptr<ovra::CGuiDialogEx> build_help_dialog,
                     boost::shared_ptr<CGameTopPanel> top_panel);

    // The slots and the glare brought up to date with the player and the epochs.
    void Refresh();
    // Holds the glare countdown while the scene's pause or help is open.
    void SetGlareTimerActive(bool active);

    void OnShow() override;
    bool Update(float dt) override;
    void OnControlEnter(ovra::CGuiControl* control) override;
    void OnControlLeave(ovra::CGuiControl* control) override;
    void OnControlClick(ovra::CGuiControl* control) override;

    // The slot whose help is open; -1 for none.
    int GetHoveredSlot() const { return _hovered_slot; }
    const boost::shared_ptr<ovra::CGuiDialogEx>& GetHelpDialog() const { return _help_dialog; }

private:
    void RefreshGlare(bool actionable);
    void StopGlare();
    void CloseHelp();
    void FillHelp(unsigned slot, bool no_plan);
    void SetMark(int slot, int32_t state);

    boost::shared_ptr<ovra::CGuiDialogEx> _plan_help_dialog;
    boost::shared_ptr<ovra::CGuiDialogEx> _build_help_dialog;
    boost::shared_ptr<ovra::CGuiDialogEx> _help_dialog;
    ovra::core::timer<ovra::core::loop_clock> _help_close_timer;
    int _hovered_slot = -1;
    uint32_t _no_resource_color;
    boost::shared_ptr<CGameTopPanel> _top_panel;
    bool _glare_after_build = false;
    uint32_t _glare_delay_after_build;
    uint32_t _glare_period;
    ovra::core::timer<ovra::core::loop_clock> _glare_timer;
    std::vector<uint32_t> _plan_help_colors;
    std::vector<uint32_t> _build_help_colors;
    float _plan_help_plate_height = 0.0f; // as described, the ball's row included
    float _build_help_plate_height = 0.0f;
};
