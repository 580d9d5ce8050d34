#pragma once

#include "sound_theme.h"

#include "core/ref_ptr.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/audio.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class AEmitter;
}

// The seven epochs of the adventure as a row of buttons with the player's current epoch marked:
// the epochs passed, the current one and those ahead each have their own look ("ID_EPOCH_<n>_P",
// "_A", "_D"), and the current epoch's button "_B" and its glow "_G" are live.
//
// The menu layout (0) comes before an adventure game: two fires burn beside the current epoch
// and the exits are back and play. The new-epoch layout (1) follows a completed epoch: an
// effect plays on the new epoch with its sound once the owner enables it, then the fires start
// and the button comes alive; the exits are the menu and continue. The dialog plays a sound
// theme of its own while open.
class CEpochSelectorDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BACK = 4, RESULT_PLAY = 5, RESULT_MENU = 6, RESULT_CONTINUE = 7 };
    enum Layout { LAYOUT_MENU = 0, LAYOUT_NEW_EPOCH = 1 };

    explicit CEpochSelectorDialog(const ovra::CXmlNode& node);
    ~CEpochSelectorDialog() override;

    // Any other value is only kept.
    void Setup(int mode);

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    void RenderAfterChildren() override;
    void OnControlClick(ovra::CGuiControl* control) override;

    // Set by the owner once the dialog has opened in the new-epoch layout: the effect runs.
    bool _is_appear_enabled = false;

private:
    boost::shared_ptr<ovra::AEmitter> CreateAtCurrentEpoch(const std::string& effect,
                                                           const ovra::core::point& offset) const;
    void StartFires();
    // "ID_PROGRESS", when the description has it: the current epoch's buildings built of all.
    void ShowProgress();

    int _mode = LAYOUT_MENU;
    CSoundTheme _sound_theme;
    std::string _appear_emitter_name;
    ovra::core::point _emitter_offset;
    std::string _appear_sound;
    std::string _fire_emitter_name;
    ovra::core::point _left_fire_offset;
    ovra::core::point _right_fire_offset;
    boost::shared_ptr<ovra::AEmitter> _appear_emitter;
    bool _is_appear_sound_played = false;
    boost::shared_ptr<ovra::AEmitter> _left_fire;
    boost::shared_ptr<ovra::AEmitter> _right_fire;
    ovra::core::ref_ptr<ovra::IChannel> _appear_channel;
};
