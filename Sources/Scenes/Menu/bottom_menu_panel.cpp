/*
 * Drives the main menu's bottom panel. On each show or Refresh, ShowLock sets every mode lock at
 * once from the player's flag, reached through the member pointer. StartTourneyUnlock or
 * StartBlitzUnlock arms a lock's timer instead; once it expires, Update enables the button and
 * fades the padlock out with a burst and a queued sound, then hides the padlock when the image is
 * no longer busy. Clicks become result codes. The more-games button is hidden unless an engine
 * value turns it on, and the tourney lock's hint shows the adventure score and the progress toward
 * the tourney.
 */
#include "Scenes/Menu/bottom_menu_panel.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "linear_effects.h"

#include "core/accessors.h"
#include "engine/values.h"
#include "gui/controls/base_button.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// More games are offered only in the build for the publisher's site.
bool IsMoreGamesOn()
{
    // Without the engine's value table, or without that value, the button is off.
    if (!ovra::engine::values.IsValid())
        return false;
    const ovra::CGameValue* value = ovra::engine::values->FindValue("for_quor_site");
    return value && value->_value.ToInt() != 0;
}

// How far the player is along the rule of the user events that opens the mode (the levels won
// of the ten the tourney asks for), up to what the rule asks; 0 when no rule opens it.
int ProgressToOpen(const std::string& mode)
{
    const CUserEventDepot* events = user_event_depot_holder.Get();
    if (!events)
        return 0;
    // The first rule with an action that makes the mode available decides. Example: 12 levels won
    // against 10 required gives 10, and a negative counter gives 0.
    for (const UserEventData& rule : events->GetEvents())
        for (const UserEventAction& action : rule.actions)
            if (action.type == THEN_GAME_MODE_AVAILABLE && action.text == mode)
                return std::clamp(rule.if_counter, 0, rule.condition.amount);
    return 0;
}

} // namespace

CBottomMenuPanel::CBottomMenuPanel(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_SHOWN),
      _tourney{"ID_TOURNEY",
               "ID_TOURNEY_LOCK_IMG",
               "ID_TOURNEY_LOCK_AREA",
               "ID_TOURNEY_UNLOCK_EMITTER",
               &CUser::_was_menu_tourney_button_shown,
               {},
               {},
               false},
      _blitz{"ID_BLITZ",
             "ID_BLITZ_LOCK_IMG",
             "ID_BLITZ_LOCK_AREA",
             "ID_BLITZ_UNLOCK_EMITTER",
             &CUser::_was_menu_blitz_button_shown,
             {},
             {},
             false}
{
    // Missing settings give no unlock delay and no fade time.
    const ovra::CXmlNode unlock = node.SelectNode("Settings").SelectNode("UnlockButtons");
    _disappear_time = unlock.GetFloat("disappear_time", 0.0f);
    _tourney.sound = unlock.GetString("tourney_sound");
    _blitz.sound = unlock.GetString("blitz_sound");
    _unlock_delay = unlock.GetFloat("delay", 0.0f);
    if (!IsMoreGamesOn()) {
        GetChild("ID_MORE_GAMES")->HideNow();
        GetChild("ID_MORE_GAMES_IMG")->HideNow();
    }
}

void CBottomMenuPanel::Refresh() { UpdateModeButtons(); }

void CBottomMenuPanel::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    UpdateModeButtons();
}

void CBottomMenuPanel::UpdateModeButtons()
{
    const CUser* user = user_holder.Get();
    // With no current player, both modes show as locked.
    for (ModeLock* lock : {&_tourney, &_blitz})
        ShowLock(*lock, user && user->*(lock->unlocked_flag));
}

// Straight to locked or unlocked, cutting short a fade in progress; a running unlock timer
// keeps running.
void CBottomMenuPanel::ShowLock(ModeLock& lock, bool unlocked)
{
    // Clearing unlocking and the padlock's effects keeps UpdateUnlock from hiding a padlock whose
    // fade was cut. The transparency goes back to 0, so a half-faded lock shows whole.
    lock.unlocking = false;
    const auto button = GetChild<ovra::AGuiBaseButton>(lock.button_id);
    if (unlocked)
        button->Enable();
    else
        button->Disable();
    button->SetState(unlocked ? ovra::BUTTON_NORMAL : ovra::BUTTON_DISABLED);
    const auto image = GetChild<ovra::CGuiImage>(lock.lock_image_id);
    if (unlocked)
        image->Hide();
    else
        image->Show();
    if (image->GetSprite())
        image->GetSprite()->RemoveAllEffects();
    image->SetTransparency(0.0f);
    if (const auto area = FindChild(lock.lock_area_id))
        SetShownNow(*area, !unlocked);
    // The burst emitter is hidden in either state; only UpdateUnlock shows it.
    GetChild<ovra::CGuiEmitter>(lock.emitter_id)->Hide();
}

void CBottomMenuPanel::StartTourneyUnlock() { StartUnlock(_tourney); }

void CBottomMenuPanel::StartBlitzUnlock() { StartUnlock(_blitz); }

void CBottomMenuPanel::StartUnlock(ModeLock& lock) const
{
    lock.unlock_timer.Resume();
    lock.unlock_timer.SetDuration(MillisecondsCut(_unlock_delay));
}

bool CBottomMenuPanel::Update(float)
{
    UpdateUnlock(_tourney);
    UpdateUnlock(_blitz);
    return true;
}

void CBottomMenuPanel::UpdateUnlock(ModeLock& lock)
{
    const auto image = GetChild<ovra::CGuiImage>(lock.lock_image_id);
    // This block runs when the timer armed by StartUnlock expires, and stops that timer at its
    // end.
    if (lock.unlock_timer.IsExpired()) {
        lock.unlocking = true;
        const auto button = GetChild<ovra::AGuiBaseButton>(lock.button_id);
        button->Enable();
        button->SetState(ovra::BUTTON_NORMAL);
        if (const auto area = FindChild(lock.lock_area_id))
            area->HideNow();
        // The padlock's transparency goes from 0 to 1 over the fade time; the check below hides
        // the image once it is no longer busy.
        image->AddEffect(
            boost::make_shared<CTransparencyEffect>(_disappear_time, 0.0f, 1.0f, true, true));
        const auto emitter = GetChild<ovra::CGuiEmitter>(lock.emitter_id);
        emitter->Show();
        emitter->Start(false);
        QueuePanelSound(lock.sound);
        lock.unlock_timer.Stop();
    }
    // Checked every frame after the fade starts; ShowLock clears unlocking if it cuts the fade
    // short.
    if (lock.unlocking && !image->IsBusy()) {
        image->Hide();
        lock.unlocking = false;
    }
}

void CBottomMenuPanel::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control,
                            {{"ID_PLAY", RESULT_PLAY},
                             {"ID_TOURNEY", RESULT_TOURNEY},
                             {"ID_BLITZ", RESULT_BLITZ},
                             {"ID_OPTIONS", RESULT_OPTIONS},
                             {"ID_HELP", RESULT_HELP},
                             {"ID_MORE_GAMES", RESULT_MORE_GAMES},
                             {"ID_EXIT", RESULT_EXIT}},
                            _result);
}

void CBottomMenuPanel::OnHintShown(const std::string& control_id,
                                   boost::shared_ptr<ovra::CGuiDialogEx> hint)
{
    CUser* user = user_holder.Get();
    // Only the tourney's padlock or its lock area carries this hint.
    if ((control_id != _tourney.lock_image_id && control_id != _tourney.lock_area_id) || !hint ||
        !user)
        return;
    const auto label = hint->FindChild<ovra::CGuiLabel>("ID_HINT");
    if (!label)
        return;
    // The score of the adventure, whichever mode the player is in now.
    const int mode = user->_game_mode;
    // The mode is switched to adventure just long enough to read the score counter, then set back
    // with 0 as its second argument.
    user->SetMode(GAME_MODE_ADVENTURE, 0);
    const int score = user->GetCounter(COUNTER_SCORE);
    user->SetMode(mode, 0);
    // The hint's two params are the adventure score and the player's progress toward the rule that
    // opens the tourney.
    label->GetLabel().SetParams(ovra::core::variant(score),
                                ovra::core::variant(ProgressToOpen("tourney")));
}
