/*
 * Runs the adventure's lifecycle on the player object: StartAdventure resets every adventure field
 * and the chip and user-event depots, FinishAdventure and CompleteAdventure end it, and NextEpoch
 * moves through the epochs. SaveEpochStart copies the state an epoch starts from into the
 * _adv_start_epoch_ fields, and RestartEpoch copies it back. A start or an epoch move must
 * therefore take the snapshot before play goes on. Each depot is reached through its holder and
 * skipped when absent.
 */
#include "User/user.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/observers.h"

#include <algorithm>

// The adventure: its start and end, its epochs, and the snapshot taken as each epoch starts so
// that the epoch can be played again.

namespace {

// Posted after the trophies are cleared or restored; with no valid observer registry, nothing is
// told.
void TellAdventureReset()
{
    if (ovra::engine::observers.IsValid())
        ovra::engine::observers->Notify(NOTIFY_ADVENTURE_RESET, ovra::core::variant());
}

} // namespace

// Reads the epoch at _i_epoch, so callers move the index first; without an epochs depot, no
// history entry is added.
void CUser::AddEpochMedia(unsigned level)
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    if (!epochs)
        return;
    const EpochData& epoch = epochs->GetEpoch(_i_epoch);
    AddMediaHistory(level, epoch.background, epoch.music);
}

void CUser::StartAdventure()
{
    // A second start while one runs changes nothing; FinishAdventure or CompleteAdventure must
    // come first.
    if (_adv_is_started)
        return;
    _was_intro_shown = false;
    _was_menu_trophy_button_shown = false;
    _adv_level = 1;
    _adv_playing_level_state = LEVEL_NOT_PLAYING;
    _adv_resource_avails.fill(false);
    _adv_resources.fill(0);
    _adv_prize_resources.fill(0);
    _adv_level_bonus_resources.fill(0);
    _adv_resources[COUNTER_LIVES] = CommonStartLives();
    for (int index : {COUNTER_RESOURCE_1, COUNTER_SCORE, COUNTER_LIVES})
        _adv_resource_avails[index] = true;
    _adv_n_completed_levels = 0;
    _adv_n_lives_delta = 0;
    _i_epoch = 0;
    _city.constructions.clear();
    if (CChipsDepot* chips = chips_depot_holder.Get())
        chips->ResetState();
    if (CUserEventDepot* user_events = user_event_depot_holder.Get())
        user_events->ResetForNewGame(GAME_MODE_ADVENTURE);
    _trophies.clear();
    TellAdventureReset();
    // Taken after every reset above, so restarting the first epoch returns to this fresh state.
    SaveEpochStart();
    // The history stays: the merge passes over what an earlier adventure left behind.
    _media_level = 0;
    AddEpochMedia(1);
    _adv_cur_scene = 2;
    _adv_is_started = true;
    _adv_is_finished = false;
    _adv_is_completed = false;
}

void CUser::FinishAdventure()
{
    // Ends without completion and without touching the best city; the was_ flags stay set for
    // later adventures.
    if (!_adv_is_started)
        return;
    _adv_is_started = false;
    _adv_is_finished = true;
    _adv_is_completed = false;
    _adv_was_finished = true;
}

void CUser::CompleteAdventure()
{
    if (!_adv_is_started)
        return;
    // Only a completed adventure can give its city as the best one.
    KeepBestCity();
    _adv_is_started = false;
    _adv_is_finished = true;
    _adv_is_completed = true;
    _adv_was_finished = true;
    _adv_was_completed = true;
}

void CUser::SaveEpochStart()
{
    // The epoch restarts at the first level not yet won, never past the last level.
    const unsigned last_level = static_cast<unsigned>(CommonLevelCount(GAME_MODE_ADVENTURE));
    // Example: with 12 levels and 5 won, the epoch restarts at level 6; with all 12 won, min(12,
    // 13) keeps it at 12.
    _adv_start_epoch_level = static_cast<int>(std::min(last_level, _adv_n_completed_levels + 1u));
    _adv_start_epoch_finished_levels = static_cast<int>(_adv_n_completed_levels);
    _adv_start_epoch_lives_delta = _adv_n_lives_delta;
    _adv_start_epoch_resources = _adv_resources;
    _adv_start_epoch_resource_avails = _adv_resource_avails;
    _adv_start_epoch_prize_resources = _adv_prize_resources;
    _adv_start_epoch_city = _city;
    _adv_start_epoch_chips.clear();
    if (const CChipsDepot* chips = chips_depot_holder.Get())
        chips->GetChipStates(_adv_start_epoch_chips);
    _adv_start_epoch_trophies = _trophies;
    _adv_start_epoch_user_events.clear();
    if (const CUserEventDepot* user_events = user_event_depot_holder.Get())
        user_events->SaveStates(GAME_MODE_ADVENTURE, _adv_start_epoch_user_events);
    _adv_start_epoch_media_level = _media_level;
}

void CUser::RestartEpoch()
{
    // Neither the epoch index nor the completion flag moves, so the player stays in the same
    // epoch.
    _adv_level = static_cast<unsigned>(_adv_start_epoch_level);
    _adv_n_completed_levels = static_cast<unsigned>(_adv_start_epoch_finished_levels);
    _adv_n_lives_delta = _adv_start_epoch_lives_delta;
    _adv_resources = _adv_start_epoch_resources;
    _adv_resource_avails = _adv_start_epoch_resource_avails;
    _adv_prize_resources = _adv_start_epoch_prize_resources;
    // A restarted epoch always begins with the start lives.
    _adv_resources[COUNTER_LIVES] = CommonStartLives();
    _city = _adv_start_epoch_city;
    if (CChipsDepot* chips = chips_depot_holder.Get())
        chips->SetChipStates(_adv_start_epoch_chips);
    _trophies = _adv_start_epoch_trophies;
    TellAdventureReset();
    if (CUserEventDepot* user_events = user_event_depot_holder.Get())
        user_events->RestoreStates(_adv_start_epoch_user_events);
    _media_level = _adv_start_epoch_media_level;
    _adv_cur_scene = 2;
    _adv_is_started = true;
    _adv_is_finished = false;
}

bool CUser::AllEpochsDone() const { return _i_epoch >= HeldEpochCount(); }

bool CUser::HasAdventureLevelsLeft() const
{
    const int levels = CommonLevelCount(GAME_MODE_ADVENTURE);
    // A negative level count reads as zero levels, so none are left.
    return _adv_n_completed_levels < static_cast<unsigned>(std::max(0, levels));
}

void CUser::NextEpoch()
{
    if (AllEpochsDone())
        return;
    SaveEpochStart(); // before the epoch index moves
    _i_epoch += 1;
    // The new epoch's media start at the level after the current one; past the last epoch, none
    // are added.
    if (!AllEpochsDone())
        AddEpochMedia(_adv_level + 1u);
}
