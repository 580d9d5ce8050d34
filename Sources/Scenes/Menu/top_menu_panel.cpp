/*
 * Runs the top menu panel: its version line and greeting, which buttons the current player sees,
 * and the trophy button's arrival. AppearTrophyButton hides the real trophy buttons and starts a
 * sprite moving with a move effect. Update watches that effect end and calls Land, which starts
 * the first burst and two timers. When the second timer expires the second burst starts. When the
 * button timer expires the real buttons return and the sprite is dropped. RenderAfterChildren
 * draws the sprite and both bursts over the panel's controls.
 */
#include "Scenes/Menu/top_menu_panel.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "speed_effects.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "engine/values.h"
#include "gui/controls/label_control.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace {

// True while any of the object's effect slots is still running; Update uses this to see the moment
// the flight ends.
bool HasRunningEffects(const ovra::AGfxObject& object)
{
    for (int slot = 0; slot < ovra::AGfxObject::kEffectSlots; ++slot)
        if (object.IsEffectRunning(slot))
            return true;
    return false;
}

boost::shared_ptr<ovra::AEmitter> StartedEmitter(const std::string& alias,
                                                 const ovra::core::point& at)
{
    // Without a particle system no burst is made and the empty pointer is treated as no emitter
    // everywhere else.
    if (!ovra::engine::particles.IsValid())
        return {};
    return ovra::engine::particles->CreateEmitter(alias, at.x, at.y, true);
}

// An emitter is kept while its effect runs.
void UpdateEmitter(boost::shared_ptr<ovra::AEmitter>& emitter, float dt)
{
    if (!emitter)
        return;
    emitter->Update(dt);
    // An emitter that has finished is released, so HasLandingEmitters turns false once both bursts
    // are done.
    if (!emitter->IsActive())
        emitter.reset();
}

} // namespace

CTopMenuPanel::CTopMenuPanel(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_SHOWN)
{
    const ovra::CXmlNode appear = node.SelectNode("Settings").SelectNode("TrophyButtonAppear");
    const ovra::CXmlNode sprite = appear.SelectNode("Sprite");
    _sprite_alias = sprite.GetString("alias");
    _start_offset = sprite.GetPoint("start_offset", {});
    _end_offset = sprite.GetPoint("end_offset", {});
    _move_time = sprite.GetFloat("move_time", 0.1f);
    // Only the first two Emitter nodes are read: the first bursts on landing, the second after its
    // delay. Any further nodes are ignored, and missing ones leave the aliases empty.
    const ovra::CXmlNodeList emitters = appear.SelectNodes("Emitter");
    if (emitters.GetCount() >= 1) {
        _emitter_alias = emitters.GetItem(0).GetString("alias");
        _emitter_offset = emitters.GetItem(0).GetPoint("offset", {});
    }
    if (emitters.GetCount() >= 2) {
        _emitter2_alias = emitters.GetItem(1).GetString("alias");
        _emitter2_offset = emitters.GetItem(1).GetPoint("offset", {});
        _emitter2_delay = emitters.GetItem(1).GetFloat("delay", 0.0f);
    }
    _sound = appear.GetString("sound");
    _button_delay = appear.GetFloat("button_delay", 0.0f);

    // A build whose settings name no version shows no version line rather than an empty one.
    if (const auto version = FindChild<ovra::CGuiLabel>("ID_VERSION")) {
        const ovra::CGameValue* value =
            ovra::engine::values.IsValid() ? ovra::engine::values->FindValue("game_version") : nullptr;
        // A missing value, or a game without a value store, leaves the text empty.
        const std::string text = value ? value->_value.ToStringCopy() : std::string();
        version->GetLabel().SetParam(text);
        SetShownNow(*version, !text.empty());
    }
}

void CTopMenuPanel::UpdateUserInfo()
{
    const CUserProfiles* profiles = user_profiles_holder.Get();
    // With no profiles, the name is empty and the greeting is hidden.
    const std::string name = profiles ? profiles->GetCurUserName() : std::string();
    const auto welcome = GetChild<ovra::CGuiLabel>("ID_WELCOME");
    welcome->GetLabel().SetParam(name);
    // Before the first player is named there is nobody to greet.
    SetShownNow(*welcome, !name.empty());
    ApplyButtonVisibility();
}

void CTopMenuPanel::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    ApplyButtonVisibility();
}

void CTopMenuPanel::ApplyButtonVisibility()
{
    const CUser* user = user_holder.Get();
    // A player who has not yet seen the trophy button arrive, or no player at all, sees no trophy
    // buttons.
    ShowTrophyButtons(user && user->_was_menu_trophy_button_shown);
    const auto best_city = GetChild("ID_BEST_CITY");
    // The best city button only shows for a player whose best city has at least one construction.
    if (user && !user->_best_city.constructions.empty())
        best_city->Show();
    else
        best_city->Hide();
}

void CTopMenuPanel::ShowTrophyButtons(bool shown)
{
    for (const char* id : {"ID_TROPHY_ROOM_BACK", "ID_TROPHY_ROOM"}) {
        const auto button = GetChild(id);
        if (shown)
            button->Show();
        else
            button->Hide();
    }
}

void CTopMenuPanel::AppearTrophyButton()
{
    // The real buttons stay hidden until the button timer that Land starts runs out. Without a
    // sprite alias or sprite cache nothing flies, so Land is never reached and only the sound
    // plays.
    ShowTrophyButtons(false);
    if (!_sprite_alias.empty() && ovra::resources::sprite_cache.IsValid()) {
        // A flight of no time lands where it ends at the first update.
        const bool flies = _move_time > 0.0f;
        const ovra::core::point from = flies ? _start_offset : _end_offset;
        // Distance is the larger of the two axis gaps, and speed is distance over time. For
        // example, from (0, 0) to (300, 100) in 0.5 s gives 300 / 0.5 = 600 per second.
        const float distance = std::max(std::fabs(_end_offset.x - from.x),
                                        std::fabs(_end_offset.y - from.y));
        _sprite = boost::make_shared<ovra::CSprite>(
            ovra::resources::sprite_cache->GetSprite(_sprite_alias.c_str()), from.x, from.y);
        _sprite->AddEffect(boost::make_shared<CMoveEffect>(flies ? distance / _move_time : 0.0f,
                                                           from, _end_offset, false, true, true));
    }
    PlayPanelSound(_sound);
}

bool CTopMenuPanel::Update(float dt)
{
    // Checked before the sprite is updated, so the sprite is dropped on the frame the timer
    // expires and is not updated or drawn again.
    if (_button_timer.IsExpired()) {
        ShowTrophyButtons(true);
        _sprite.reset();
        _button_timer.Stop();
    }
    if (_emitter2_timer.IsExpired()) {
        _emitter2_timer.Stop();
        _emitter2 = StartedEmitter(_emitter2_alias, _emitter2_offset);
    }
    if (_sprite) {
        // The running state is read before and after the update, so Land runs only on the frame
        // the flight ends, not on every later frame.
        const bool was_flying = HasRunningEffects(*_sprite);
        _sprite->Update(dt);
        if (was_flying && !HasRunningEffects(*_sprite))
            Land();
    }
    UpdateEmitter(_emitter, dt);
    UpdateEmitter(_emitter2, dt);
    return true;
}

void CTopMenuPanel::Land()
{
    // The sprite's animation slot only starts once it has landed; a sprite without one just stays
    // still.
    if (const auto& animation = _sprite->GetAnimationSlot())
        animation->Start();
    _emitter = StartedEmitter(_emitter_alias, _emitter_offset);
    // Both timers count from the landing. With button_delay 1.5 s and delay 0.4 s, the second
    // burst starts 0.4 s after landing and the real buttons return 1.5 s after.
    _button_timer.Start(MillisecondsRounded(_button_delay));
    _emitter2_timer.Start(MillisecondsRounded(_emitter2_delay));
}

void CTopMenuPanel::RenderAfterChildren()
{
    if (_sprite)
        _sprite->Render();
    if (_emitter)
        _emitter->Render();
    if (_emitter2)
        _emitter2->Render();
}

void CTopMenuPanel::OnControlClick(ovra::CGuiControl* control)
{
    // The intro control plays the trophy button's arrival instead of closing the panel with a
    // result.
    if (control && control->GetId() == "ID_INTRO") {
        AppearTrophyButton();
        return;
    }
    _result = ResultOfClick(control,
                            {{"ID_BEST_CITY", RESULT_BEST_CITY},
                             {"ID_CHANGE_USER", RESULT_CHANGE_USER},
                             {"ID_TROPHY_ROOM", RESULT_TROPHY_ROOM},
                             {"ID_EXTRAS", RESULT_EXTRAS}},
                            _result);
}
