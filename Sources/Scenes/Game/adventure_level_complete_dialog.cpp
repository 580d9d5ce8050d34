/*
 * Runs the tally of a won adventure level as a state machine stepped each frame by
 * UpdateAfterChildren. ShowWithStatistics keeps a copy of the statistics, and OnShow resets every
 * winder, bar, timer and flag from that copy, so each showing starts a fresh tally. After the
 * start delay, _phase moves from 1 to 4: StartPhase sets each phase's targets and IsPhaseRunning
 * reports when they are reached. When _phase reaches finished_phase, FinishTally runs. A click
 * switches to fast mode, which starts every phase at once and speeds up every winder and bar. One
 * _sound_timer serves first as the period of the winding sound, then as the delay before the
 * finish sound.
 */
#include "Scenes/Game/adventure_level_complete_dialog.h"

#include "Scenes/Common/dialog_page.h"
#include "Scenes/Common/minutes_seconds.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/winder.h"
#include "xml/xml_node.h"

#include <cmath>
#include <vector>

namespace {

// The four counters the level won, the score the last: the top panel's four, in its order.
const char* const resource_ids[] = {"ID_RESOURCE_1", "ID_RESOURCE_2", "ID_RESOURCE_3",
                                    "ID_RESOURCE_4"};
// Both bars show the same time-left share and get the same speed, so only ID_TIME_LEFT is read for
// the fill speed and for the phase 4 running test.
const char* const bar_ids[] = {"ID_TIME_LEFT", "ID_TIME_LEFT_1"};

} // namespace

CAdventureLevelCompleteDialog::CAdventureLevelCompleteDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN), _controls(DialogControlsPage(*this))
{
    const ovra::CXmlNode settings = node.SelectNode("Settings");
    // Delays are authored in seconds and turned by MillisecondsCut into the millisecond counts the
    // timers are started with; absent attributes fall back to the defaults given here.
    _start_delay_ms = MillisecondsCut(settings.GetFloat("delay_before_start", 0.5f));
    _fast_multiplier = settings.GetFloat("fast_finish_speed_multiplier", 4.0f);
    _close_delay_ms = MillisecondsCut(settings.GetFloat("delay_before_close", 0.0f));
    const ovra::CXmlNode sound = settings.SelectNode("Sound");
    _winding_sound = sound.GetString("winding");
    _flush_water_sound = sound.GetString("flush_water");
    _finish_sound = sound.GetString("finish");
    _finish_delay_ms = MillisecondsCut(sound.GetFloat("finish_delay", 0.0f));
    _winding_period_ms = MillisecondsCut(sound.GetFloat("winding_sound_period", 0.0f));

    // A 0 to 100 range lets the TimeLeftPercent result be set on the bars as it is.
    for (const char* id : bar_ids)
        Bar(id).SetRange(0.0f, 100.0f);
    // The authored fill speed is saved because a fast tally multiplies the bars' speed; OnShow
    // restores this value, and OnControlClick scales from it rather than from the current speed.
    _fill_speed = Bar("ID_TIME_LEFT").GetFillSpeed();
    // The authored speed and time of the four resource winders are saved for the same reason:
    // OnShow puts them back after a fast tally has changed them.
    for (size_t i = 0; i < _resource_winds.size(); ++i) {
        const ovra::CGuiWinder& winder = Winder(resource_ids[i]);
        _resource_winds[i] = {winder.GetWindSpeed(), winder.GetWindTime()};
    }
    // Every control the tally needs is there before the dialog is ever shown.
    Winder("ID_YOUR_TIME");
    Winder("ID_REMAINS_TIME");
    BonusEffect();
    _controls.GetChild<ovra::CGuiLabel>("ID_BEST_TIME_S");
    _controls.GetChild<ovra::CGuiLabel>("ID_BEST_TIME_NAME_S");
}

ovra::CGuiWinder& CAdventureLevelCompleteDialog::Winder(const char* id) const
{
    return *_controls.GetChild<ovra::CGuiWinder>(id);
}

// The winder lives on the current page of ID_PAGES. OnShow must therefore set the page from
// bonus_res_type before calling this, or the winder of another resource would be used.
ovra::CGuiWinder& CAdventureLevelCompleteDialog::BonusWinder() const
{
    const auto pages = _controls.GetChild<ovra::CGuiPageControl>("ID_PAGES");
    return *pages->GetCurrentPage()->GetChild<ovra::CGuiWinder>("ID_ADD_RESOURCE");
}

ovra::CGuiProgressBar& CAdventureLevelCompleteDialog::Bar(const char* id) const
{
    return *_controls.GetChild<ovra::CGuiProgressBar>(id);
}

ovra::CGuiEmitter& CAdventureLevelCompleteDialog::BonusEffect() const
{
    return *_controls.GetChild<ovra::CGuiEmitter>("ID_BONUS_RES_EFFECT");
}

// Example: 30 seconds played and 10 left give 10 / 40 * 100 = 25 percent.
float CAdventureLevelCompleteDialog::TimeLeftPercent(float time, float time_left)
{
    const float total = time + time_left;
    return total > 0.0f ? time_left / total * 100.0f : 0.0f;
}

// The start timer is stopped so that UpdateAfterChildren starts the start delay again once the
// dialog is fully shown.
void CAdventureLevelCompleteDialog::ShowWithStatistics(const LevelPlayStatistics& statistics)
{
    _statistics = statistics;
    _start_timer.Stop();
    Show();
}

// The best time is the hiscore entry of the current adventure level when that entry has a name.
// Otherwise it is this run's own time with the current profile's name, or an empty name when there
// are no profiles.
void CAdventureLevelCompleteDialog::ShowBestTime()
{
    const CUser& user = *user_holder.Get();
    const CHiscores* hiscores = hiscores_holder.Get();
    const int level = static_cast<int>(user.GetLevel(GAME_MODE_ADVENTURE, 0));
    float time = _statistics.time;
    std::string name;
    if (hiscores && !hiscores->GetAdventureEntry(level).name.empty()) {
        time = hiscores->GetAdventureEntry(level).time;
        name = hiscores->GetAdventureEntry(level).name;
    } else if (const CUserProfiles* profiles = user_profiles_holder.Get()) {
        name = profiles->GetCurUserName();
    }
    SetMinutesSeconds(*_controls.GetChild<ovra::CGuiLabel>("ID_BEST_TIME_S"), time);
    _controls.GetChild<ovra::CGuiLabel>("ID_BEST_TIME_NAME_S")->GetLabel().SetParam(name);
}

// The order matters here: the page is chosen before BonusWinder is looked up, and the timers and
// flags are cleared last, so a reshown dialog waits for its start delay again.
void CAdventureLevelCompleteDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    ShowBestTime();
    for (size_t i = 0; i < _resource_winds.size(); ++i) {
        ovra::CGuiWinder& winder = Winder(resource_ids[i]);
        winder.SetValue(0, false, true);
        winder.SetWindSpeed(_resource_winds[i].speed);
        winder.SetWindTime(_resource_winds[i].max_time);
    }
    // A bonus_res_type of 1 selects page 0, 2 selects page 1, and so on.
    _controls.GetChild<ovra::CGuiPageControl>("ID_PAGES")->SetPage(
        static_cast<uint32_t>(_statistics.bonus_res_type - 1));

    const float percent = TimeLeftPercent(_statistics.time, _statistics.time_left);
    for (const char* id : bar_ids) {
        Bar(id).SetValue(percent, false);
        Bar(id).SetFillSpeed(_fill_speed);
    }
    // The winders take as long as the bars take to drain their share.
    const auto wind_time = [this](float share) {
        // Example: with a fill speed of 50 per second and 25 percent left, the draining winders
        // get 0.5 seconds and ID_YOUR_TIME gets 75 / 50 = 1.5 seconds. A zero speed gives 0
        // seconds.
        return _fill_speed > 0.0f ? share / _fill_speed : 0.0f;
    };
    const float drain_time = wind_time(percent);
    const std::pair<ovra::CGuiWinder*, float> winds[] = {
        {&Winder("ID_YOUR_TIME"), wind_time(100.0f - percent)},
        {&Winder("ID_REMAINS_TIME"), drain_time},
        {&BonusWinder(), drain_time}};
    // Each winder starts at 0 with its wind time set and its speed cleared; in fast mode
    // OnControlClick scales whatever rate GetWindState then reports.
    for (const auto& [winder, seconds] : winds) {
        winder->SetWindTime(seconds);
        winder->SetWindSpeed(0.0f);
        winder->SetValue(0, false, true);
    }

    BonusEffect().Stop();
    _winding_channel = nullptr;
    _start_timer.Stop();
    _close_timer.Stop();
    _phase = 0;
    _started = _close_requested = _fast = _finished = false;
}

// all_phases starts phases 1 to 4 in order through recursion. Any other value outside 1 to 4 does
// nothing.
void CAdventureLevelCompleteDialog::StartPhase(int phase)
{
    if (phase == all_phases) {
        for (int each = 1; each < finished_phase; ++each)
            StartPhase(each);
        return;
    }
    switch (phase) {
    case 1:
        Winder("ID_YOUR_TIME").SetValue(_statistics.time, true, false);
        break;
    case 2:
        Winder("ID_REMAINS_TIME").SetValue(_statistics.time_left, true, false);
        break;
    case 3:
        for (size_t i = 0; i < _resource_winds.size(); ++i)
            Winder(resource_ids[i]).SetValue(_statistics.resources[i + 1], true, false);
        break;
    // Phase 4 drains both bars to 0 at their fill speed while the bonus winder counts up to the
    // bonus amount.
    case 4:
        PlayPanelSound(_flush_water_sound);
        for (const char* id : bar_ids)
            Bar(id).SetValue(0.0f, true);
        BonusWinder().SetValue(_statistics.bonus_res_amount, true, false);
        break;
    default:
        break;
    }
}

// Phases 0 and 5 are never running. So the first frame after the start delay, with _phase at 0,
// moves straight on to phase 1.
bool CAdventureLevelCompleteDialog::IsPhaseRunning(int phase) const
{
    switch (phase) {
    case all_phases:
        for (int each = 1; each < finished_phase; ++each)
            if (IsPhaseRunning(each))
                return true;
        return false;
    case 1:
        return Winder("ID_YOUR_TIME").IsWinding();
    case 2:
        return Winder("ID_REMAINS_TIME").IsWinding();
    case 3:
        for (const char* id : resource_ids)
            if (Winder(id).IsWinding())
                return true;
        return false;
    case 4: {
        const ovra::CGuiProgressBar& bar = Bar("ID_TIME_LEFT");
        // The bar is still moving while its shown value has not reached its target.
        return bar.GetShownValue() != bar.GetTargetValue() || BonusWinder().IsWinding();
    }
    default:
        return false;
    }
}

// The loop is restarted when no channel exists, when it stopped playing, or when the period timer
// runs out; a zero period makes the timer expire at once.
void CAdventureLevelCompleteDialog::RestartWindingSound()
{
    if (_winding_channel)
        _winding_channel->Stop();
    _winding_channel = PlayTrackedSound(_winding_sound);
    _sound_timer.Start(_winding_period_ms);
}

// The bonus effect may already be running from an OK click, so it is started only if it is idle.
// The same _sound_timer now counts the delay before the finish sound. An OK pressed during the
// tally starts the close delay here.
void CAdventureLevelCompleteDialog::FinishTally()
{
    _finished = true;
    if (!BonusEffect().IsActive())
        BonusEffect().Start(false);
    _sound_timer.Start(_finish_delay_ms);
    if (_close_requested)
        _close_timer.Start(_close_delay_ms);
}

bool CAdventureLevelCompleteDialog::UpdateAfterChildren(float dt)
{
    ovra::CGuiDialogEx::UpdateAfterChildren(dt);
    const bool shown = GetShowState() == ovra::WIDGET_SHOWN;
    if (!_started) {
        // The start delay begins only once the dialog is fully shown. The stopped-state check
        // keeps the timer from being restarted every frame while it runs.
        if (shown && _start_timer.GetState() == _start_timer.stopped)
            _start_timer.Start(_start_delay_ms);
        if (_start_timer.IsExpired()) {
            _started = true;
            _phase = 0;
        }
    }
    if (_started && !_finished) {
        if (!_winding_channel || !_winding_channel->IsPlaying() || _sound_timer.IsExpired())
            RestartWindingSound();
        if (_fast) {
            if (!IsPhaseRunning(all_phases))
                FinishTally();
        } else if (_phase < finished_phase && !IsPhaseRunning(_phase)) {
            if (++_phase == finished_phase)
                FinishTally();
            else
                StartPhase(_phase);
        }
    }
    // The timer is stopped after the finish sound plays, so the sound plays only once.
    if (_started && _finished && _sound_timer.IsExpired()) {
        PlayPanelSound(_finish_sound);
        _sound_timer.Stop();
    }
    // The automatic close waits for the close delay and for the dialog to be fully shown.
    if (_close_requested && _close_timer.IsExpired() && shown) {
        _result = RESULT_CLOSE;
        _close_timer.Stop();
    }
    return true;
}

// Any click hurries the tally. OK on a finished tally closes the dialog. OK during the tally asks
// for a close after it, starts the bonus effect and goes on to hurry.
void CAdventureLevelCompleteDialog::OnControlClick(ovra::CGuiControl* control)
{
    if (control && control->GetId() == "ID_OK") {
        if (_finished) {
            _result = RESULT_CLOSE;
            return;
        }
        if (!_close_requested) {
            _close_requested = true;
            BonusEffect().Start(false);
        }
    }
    // Once fast, further clicks change nothing. Example: a click elsewhere runs the tally at 4
    // times speed, and a later OK only asks for the close, keeping that speed.
    if (_finished || _fast)
        return;
    // The speed-up doubles when OK asked for the close; with the default 4, OK during the tally
    // gives 8.
    const float multiplier = _fast_multiplier * (_close_requested ? 2.0f : 1.0f);
    _started = _fast = true;
    StartPhase(all_phases);
    std::vector<ovra::CGuiWinder*> winders{&Winder("ID_YOUR_TIME"), &Winder("ID_REMAINS_TIME"),
                                           &BonusWinder()};
    for (const char* id : resource_ids)
        winders.push_back(&Winder(id));
    for (ovra::CGuiWinder* winder : winders) {
        float rate = 0.0f;
        float duration = 0.0f;
        // Each of the seven winders keeps its current rate, scaled by the multiplier.
        winder->GetWindState(rate, duration);
        winder->SetWindSpeed(multiplier * rate);
    }
    for (const char* id : bar_ids)
        Bar(id).SetFillSpeed(multiplier * _fill_speed);
}
