#pragma once

#include "core/timer.h"
#include "gui/widget/gui_dialog_ex.h"

#include <string>

class CUser;

// The panel along the bottom of the main menu: the buttons that start a game mode, the
// options, help, more games and exit. The tourney and blitz buttons stay locked behind their
// lock images until the player has earned them; the menu then starts their unlock, which after
// a delay fades the lock away with a burst and a sound.
class CBottomMenuPanel : public ovra::CGuiDialogEx {
public:
    enum Result {
        RESULT_PLAY = 4,
        RESULT_TOURNEY = 5,
        RESULT_BLITZ = 6,
        RESULT_OPTIONS = 7,
        RESULT_HELP = 8,
        RESULT_MORE_GAMES = 9,
        RESULT_EXIT = 10,
    };

    // Built shown.
    explicit CBottomMenuPanel(const ovra::CXmlNode& node,
                              ovra::IGuiEventReceiver* receiver = nullptr);

    // The mode buttons as the current player has them, locked or not.
    void Refresh();
    void StartTourneyUnlock();
    void StartBlitzUnlock();

    void OnShow() override;
    bool Update(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    // The hint of the tourney lock tells the adventure score.
    void OnHintShown(const std::string& control_id,
                     boost::shared_ptr<ovra::CGuiDialogEx> hint) override;

private:
    // One locked mode button: its controls, the player's flag that it was unlocked, its sound.
    struct ModeLock {
        const char* button_id;
        const char* lock_image_id;
        // Optional, over the whole button while it is locked: a disabled button takes no hover,
        // and the area tells the lock's hint as the padlock does.
        const char* lock_area_id;
        const char* emitter_id;
        bool CUser::*unlocked_flag;
        std::string sound;
        ovra::core::timer<ovra::core::loop_clock> unlock_timer;
        bool unlocking = false;
    };

    void UpdateModeButtons();
    void ShowLock(ModeLock& lock, bool unlocked);
    void StartUnlock(ModeLock& lock) const;
    void UpdateUnlock(ModeLock& lock);

    float _disappear_time;
    float _unlock_delay;
    ModeLock _tourney;
    ModeLock _blitz;
};
