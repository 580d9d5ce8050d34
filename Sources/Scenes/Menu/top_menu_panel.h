#pragma once

#include "core/geometry.h"
#include "core/timer.h"
#include "gui/widget/gui_dialog_ex.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class AEmitter;
class CSprite;
} // namespace ovra

// The panel along the top of the main menu: the greeting with the player's name, the change of
// player, the trophy room and best city buttons, the extras and the version. The trophy room
// button shows once the player has seen it arrive: a sprite flies in, lands with a burst and a
// second burst later, and then the real buttons return. Points of the flight are screen
// coordinates, as the controls' are.
class CTopMenuPanel : public ovra::CGuiDialogEx {
public:
    enum Result {
        RESULT_BEST_CITY = 4,
        RESULT_CHANGE_USER = 5,
        RESULT_TROPHY_ROOM = 6,
        RESULT_EXTRAS = 7,
    };

    // Built shown.
    explicit CTopMenuPanel(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver = nullptr);

    // The greeting names the current player; the buttons follow that player.
    void UpdateUserInfo();
    void AppearTrophyButton();

    void OnShow() override;
    bool Update(float dt) override;
    void RenderAfterChildren() override;
    void OnControlClick(ovra::CGuiControl* control) override;

    const boost::shared_ptr<ovra::CSprite>& GetFlyingSprite() const { return _sprite; }
    bool HasLandingEmitters() const { return _emitter || _emitter2; }

private:
    void ApplyButtonVisibility();
    void ShowTrophyButtons(bool shown);
    void Land();

    std::string _sprite_alias;
    ovra::core::point _start_offset;
    ovra::core::point _end_offset;
    float _move_time;
    std::string _emitter_alias;
    ovra::core::point _emitter_offset;
    std::string _emitter2_alias;
    ovra::core::point _emitter2_offset;
    float _emitter2_delay = 0.0f;
    std::string _sound;
    float _button_delay;
    boost::shared_ptr<ovra::CSprite> _sprite;
    boost::shared_ptr<ovra::AEmitter> _emitter;
    boost::shared_ptr<ovra::AEmitter> _emitter2;
    ovra::core::timer<ovra::core::loop_clock> _emitter2_timer;
    ovra::core::timer<ovra::core::loop_clock> _button_timer;
};
