#pragma once

#include "core/timer.h"
#include "engine/observers.h"
#include "gui/widget/gui_dialog_ex.h"

#include <cstdint>
#include <string>
#include <vector>

// The panel along the top of the game and shop scenes: the resource counters and the lives, a
// warning that quickens as the level's time runs out, the blink of the resources a purchase
// lacks, the trophy room button with its glare, and the buttons that leave the scene. The
// counters are indicators bound to named values; the panel changes their look only through
// the player's display flags of each resource (bit 0 highlight, bit 1 small font).
class CGameTopPanel : public ovra::CGuiDialogEx, public ovra::AObserver {
public:
    enum Result { RESULT_MENU = 4, RESULT_CITY = 5, RESULT_TROPHY_ROOM = 6 };

    explicit CGameTopPanel(const ovra::CXmlNode& node);

    void OnShow() override;
    bool Update(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    // The level's time left, in seconds, each time the game scene publishes it.
    void UpdateDanger(float time_left);
    void StopDanger();
    void StartTrophyGlare();
    void SetGameLayout();
    void SetShopLayout();
    // One flag per resource from resource 1 on; a set flag blinks that resource's counter.
    void StartResourceBlink(const std::vector<bool>& request);
    void StopResourceBlink();
    // Where the counter of the resource (1 to 4) is: the target of its flying chips.
    ovra::core::point GetResourcePosition(int resource) const;

    // The current warning period, in level milliseconds; 0 while the warning is off.
    uint32_t GetDangerPeriod() const;

private:
    void StartDanger(float time_left);
    void RefreshSmallFont();
    void RefreshTrophyButton();
    void SetResourceBlink(bool on);
    void ShowAddLife();

    float _danger_start_time;
    float _danger_end_time;
    uint32_t _danger_start_period;
    uint32_t _danger_end_period;
    ovra::core::timer<scene_clock> _danger_sound_timer;
    uint32_t _danger_delay_before_sound;
    std::string _danger_sound;
    ovra::core::timer<scene_clock> _danger_timer;
    std::vector<bool> _blink_resources;
    uint32_t _blink_half_period;
    int _blink_steps;
    int _blink_counter = 0;
    ovra::core::timer<ovra::core::loop_clock> _blink_timer;
    std::string _glare_sound;
    bool _is_glare_pending = false;
    int _small_font_value;
};

// The cheat key 0: 5000 of each resource and of the score in the current mode. True when it
// was used in this frame.
bool ApplyResourceCheat();
