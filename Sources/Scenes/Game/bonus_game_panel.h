#pragma once

#include "Scenes/Common/value_slide.h"

#include "engine/observers.h"
#include "gui/widget/gui_dialog_ex.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

class IBonusPanelHost;
namespace ovra {
class CGuiPanel;
}

// The eight bonuses beside the field: hidden while a bonus is not available in the mode, its
// charge while it grows, and a blinking button that selects it on the field once it is full.
// A bonus that becomes ready is announced once, with a ring, a sound, a gain in the level's
// statistics and the user event. The optional plate "ID_PLATE" under the slots reaches only as
// far as the last available slot (its margin past that slot kept) and hides with none.
class CBonusGamePanel : public ovra::CGuiDialogEx, public ovra::AObserver {
public:
    static constexpr int bonus_count = 8;

    CBonusGamePanel(const ovra::CXmlNode& node, IBonusPanelHost& host);

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    // A used bonus: its charge is shown at once in the next frame. Other indices are ignored.
    void SetChangedBonus(int bonus);
    ovra::core::rect GetBonusButtonBounds(int bonus) const;
    ovra::core::point GetBonusButtonCenter(int bonus) const;
    // The vertical centre line of the bonus's button, top point first: where an arrow points.
    std::pair<ovra::core::point, ovra::core::point> GetBonusButtonAxis(int bonus) const;

    const CValueSlide& GetBlink() const { return _blink; }

private:
    void ApplyChangedBonus();
    void UpdateSlot(int bonus);
    void ApplyCheatKeys();
    // The slot's picture and charge bar together, nothing for a slot the panel lacks.
    std::optional<ovra::core::rect> SlotBounds(int bonus) const;
    void FitPlate();

    IBonusPanelHost& _host;
    std::array<bool, bonus_count> _ready{};
    int _changed_bonus = -1;
    CValueSlide _blink;
    float _blink_period;
    std::string _ready_sound;
    boost::shared_ptr<ovra::CGuiPanel> _plate;
    ovra::core::point _plate_margin; // past the last slot's right and bottom
};
