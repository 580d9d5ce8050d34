// The level in play: loading it afresh or resuming it, the clock each mode starts it with, the
// publication of the clock, and the backgrounds.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/level_document.h"
#include "Scenes/Game/time_game_panel.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/report.h"
#include "engine/values.h"
#include "kernel/log.h"
#include "gui/widget/picture.h"
#include "xml/xml_node.h"

#include <cmath>

namespace {

// Names of engine game values that the level's medal and clock are published under.
const char* const medal_value = "GV_TOURNEY_MEDAL";
const char* const level_time_value = "GV_LEVEL_TIME";
const char* const level_time_left_value = "GV_LEVEL_TIME_LEFT";

// Index of the last chance bonus among the bonuses, as IsBonusCharged expects.
constexpr int last_chance_bonus = COUNTER_LAST_CHANCE - COUNTER_FIRST_BONUS;
// Blitz time left below which a charged last chance fires.
constexpr float last_chance_time = 5.0f;

// Returns null when the value does not exist; every caller checks.
ovra::CGameValue* LevelValue(const char* name) { return ovra::engine::values->FindValue(name); }

} // namespace

// The medal value is bounded from 0 to tourney_no_medal and starts at no medal; the two time
// values start at zero.
void CGameScene::CreateLevelValues()
{
    // The values outlive a scene that is loaded again: the first load makes them.
    ovra::engine::values->CreateBoundedValue(medal_value, nullptr, tourney_no_medal, 0,
                                             tourney_no_medal);
    ovra::engine::values->CreateValue(level_time_value, 0.0f);
    ovra::engine::values->CreateValue(level_time_left_value, 0.0f);
}

// Needs a current level, a user and a level number of at least 1. Running bonuses are dropped
// before loading so none carries into the new field. _lines_at_tutorial starts at the loaded
// field's line count, so a resumed level with lines already made is not taken as before the first
// line.
void CGameScene::LoadLevel()
{
    OVRA_ASSERT(_levels._cur_level != nullptr);
    CUser& user = *user_holder.Get();
    PlayingLevelData& record = *_levels._cur_level;
    const int mode = record.mode;
    const unsigned level = user.GetLevel(mode, record.difficulty);
    OVRA_ASSERT_MSG(ovra::core::report_crush, static_cast<int>(level) >= 1, "i_level >= 1");

    _field->DropRunningBonuses();
    const bool resumed = ResumeLevel(record);
    if (!resumed)
        LoadFreshLevel(mode, level);
    LogLevelStart(resumed ? "resumed" : "started");
    UpdateLevelTime();
    _level_complete = false;
    _level_tutorials = 0;
    _lines_at_tutorial = _field->GetStatistics().n_matches;
}

// The level in play that the player left, when there is one the field can play. One that
// cannot is dropped, and the level starts afresh: refusing it at every continue would lock the
// player out of the mode.
bool CGameScene::ResumeLevel(PlayingLevelData& record)
{
    // No level in play for this mode and difficulty, or no saved field text, means a fresh start.
    if (!user_holder.Get()->IsPlayingLevel(record.mode, record.difficulty) ||
        record.game_field.empty())
        return false;
    const CLevelDocument document =
        CLevelDocument::FromText(record.game_field, "The level in play kept in the profile");
    // The text is cleared before it is checked, so an unplayable field is tried only once.
    record.game_field.clear();
    if (!document.IsPlayable()) {
        OVRA_REPORT(ovra::core::report_error, document.GetFault() + " It starts afresh.");
        return false;
    }
    // A resumed field takes the statistics kept in the record.
    _field->LoadLevel(document.GetLevel(), &record.level_statistics, -1);
    return true;
}

void CGameScene::LoadFreshLevel(int mode, unsigned level)
{
    CUser& user = *user_holder.Get();
    PlayingLevelData& record = *_levels._cur_level;
    const std::string file_name =
        common_depot_holder.Get()->GetLevelFileName(static_cast<int>(level), mode);
    const CLevelDocument document = CLevelDocument::FromFile(file_name);
    // An unplayable level file is reported, and the clock, the profile and the user events are
    // left untouched.
    if (!document.IsPlayable()) {
        OVRA_REPORT(ovra::core::report_crush, document.GetFault());
        return;
    }
    // The third argument combines mode and level, e.g. mode 2 and level 15 give 2015.
    _field->LoadLevel(document.GetLevel(), nullptr, mode * 1000 + static_cast<int>(level));

    // Without a level depot the clock starts at zero.
    const float play_time = level_depot_holder.Get() ? level_depot_holder.Get()->_play_time : 0.0f;
    switch (mode) {
    case GAME_MODE_BLITZ: {
        // A run's clock runs on from level to level; only its first level starts it.
        const CUser::BlitzData& blitz = user._blitz[static_cast<size_t>(record.difficulty)];
        if (blitz.start_level == level) {
            const CGameBlitzDepot& depot = *blitz_depot_holder.Get();
            record.play_timer.Start(depot.GetMaxTime(0), depot.GetStartTime(0));
            _time_panel->SetTimeFill(0.0f, false);
        }
        break;
    }
    // The tourney clock starts like the others but the time panel's fill is not reset.
    case GAME_MODE_TOURNEY:
        record.play_timer.Start(play_time, -1.0f);
        break;
    default:
        record.play_timer.Start(play_time, -1.0f);
        _time_panel->SetTimeFill(0.0f, false);
        break;
    }

    user.StartPlayingLevel(mode, record.difficulty);
    // A profile saved before the scene is left then holds the level.
    if (user.IsPlayingLevel(mode, record.difficulty))
        SaveFieldInto(record);
    // User events learn of the start only when the level was loaded from a file, not when it is
    // resumed.
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        events->OnLevelStarted(_field->GetStatistics());
}

// The fill is time left over time max, e.g. 30 of 120 gives 0.25; a zero max gives 0 instead of
// dividing by zero. The same time is then copied into the statistics, the game values, the mode's
// display and the user events, in that order.
void CGameScene::UpdateLevelTime()
{
    if (!_levels._cur_level)
        return;
    const CPlayTimer& clock = _levels._cur_level->play_timer;
    _time_panel->SetTimeFill(clock._time_max > 0.0f ? clock._time_left / clock._time_max : 0.0f,
                             true);
    LevelPlayStatistics& statistics = _field->GetStatistics();
    statistics.time_left = clock._time_left;
    statistics.time = clock._play_time;
    if (ovra::CGameValue* time = LevelValue(level_time_value))
        time->SetFloat(statistics.time);
    if (ovra::CGameValue* time_left = LevelValue(level_time_left_value))
        time_left->SetFloat(statistics.time_left);
    PublishModeClock(_levels._cur_level->mode, clock);
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        events->OnLevelTimeChanged(statistics);
}

// Adventure: once the top panel reports a danger period, was_time_alert is set and never cleared
// here. Tourney: the medal is looked up by whole seconds played (61.7 counts as 61), and anything
// outside 0 to tourney_no_medal counts as no medal. Blitz: a full clock shows the full time bonus,
// and last chance fires only when it is charged, under last_chance_time is left and the field is
// idle.
void CGameScene::PublishModeClock(int mode, const CPlayTimer& clock)
{
    LevelPlayStatistics& statistics = _field->GetStatistics();
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        if (_common_dialogs && _common_dialogs->GetGameTopPanel()) {
            CGameTopPanel& panel = *_common_dialogs->GetGameTopPanel();
            panel.UpdateDanger(clock._time_left);
            if (panel.GetDangerPeriod() != 0)
                statistics.was_time_alert = true;
        }
        break;
    case GAME_MODE_TOURNEY: {
        const CGameTourneyDepot* tourney = tourney_depot_holder.Get();
        const CUser& user = *user_holder.Get();
        const int medal = tourney ? tourney->GetMedal(static_cast<int>(user.GetLevel(mode, 0)),
                                                      std::floor(statistics.time))
                                  : tourney_no_medal;
        _tourney_medal = medal >= 0 && medal < tourney_no_medal ? medal : tourney_no_medal;
        if (ovra::CGameValue* value = LevelValue(medal_value))
            value->SetInt(_tourney_medal);
        break;
    }
    case GAME_MODE_BLITZ:
        if (clock._time_left == clock._time_max)
            _field->ShowFullTimeBonus();
        if (user_holder.Get()->IsBonusCharged(last_chance_bonus) &&
            statistics.time_left < last_chance_time && _field->IsIdle())
            _field->ActivateLastChance();
        break;
    default:
        break;
    }
}

// The same number, or one past the list, is ignored; a negative number turns into a large unsigned
// value and is ignored too.
void CGameScene::SetBackground(int number)
{
    if (number == _background_number ||
        static_cast<unsigned>(number) >= _backgrounds.GetCount())
        return;
    _background->Load(_backgrounds.GetItem(static_cast<unsigned>(number)));
    _background_number = number;
}
