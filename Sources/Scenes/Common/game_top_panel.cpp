/*
 * Runs the top panel as a set of independent cycles that Update drives each frame: the danger
 * warning, its delayed sound and the resource blink each run on their own timer. The owning scene
 * calls UpdateDanger with the time left and StartResourceBlink with the resources a purchase
 * lacks, while notifications refresh the trophy button and the lives effects. Counter appearance
 * is changed only by editing the user's per-resource flags, so the user object must exist for
 * blinking and the cheat to act.
 */
#include "Scenes/Common/game_top_panel.h"

#include "Scenes/Common/indicator_refresh.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "engine/values.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/image.h"
#include "gui/controls/indicator.h"
#include "kernel/input.h"

#include <algorithm>

namespace {

// Resources 1 to 4 get indicators and chip targets; only the first three take part in the
// small-font rule.
constexpr int resource_count = 4; // the fourth is the score
constexpr int small_font_resources = 3;
constexpr int flag_highlight = 1;
constexpr int flag_small_font = 2;
constexpr int cheat_key = 11; // 0 of the main keyboard
constexpr int cheat_amount = 5000;

// Builds the child id of a resource's counter, e.g. resource 2 gives "ID_RESOURCE_2".
std::string ResourceId(int resource) { return "ID_RESOURCE_" + std::to_string(resource); }

// Whole milliseconds, cut toward zero; nothing below 0.
uint32_t WholeMilliseconds(float milliseconds)
{
    return static_cast<uint32_t>(std::max(0, ovra::core::saturate_to_int(milliseconds)));
}

} // namespace

// Subscribes to the trophy-added and lives-changed notifications that OnNotify handles, and reads
// the timing and sound settings from the scene document.
CGameTopPanel::CGameTopPanel(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      ovra::AObserver(NOTIFY_TROPHY_ADDED, NOTIFY_LIVES_CHANGED, 0)
{
    // The danger image and the add-life emitter start still and out of sight until something
    // triggers them.
    GetChild<ovra::CGuiImage>("ID_LIFE_DANGER")->StopAnimation();
    const auto add_life = GetChild<ovra::CGuiEmitter>("ID_ADD_LIFE");
    add_life->Hide();
    add_life->Stop();

    const ovra::CXmlNode danger = node.SelectNodeInDocument("Settings/Danger");
    _danger_start_time = danger.GetFloat("start_time", 0.0f);
    _danger_end_time = danger.GetFloat("end_time", 0.0f);
    _danger_start_period = MillisecondsCut(danger.GetFloat("start_period", 0.0f));
    _danger_end_period = MillisecondsCut(danger.GetFloat("end_period", 0.0f));
    _danger_delay_before_sound = MillisecondsCut(danger.GetFloat("delay_before_sound", 0.0f));
    _danger_sound = danger.GetString("sound");
    const ovra::CXmlNode blink = node.SelectNodeInDocument("Settings/NoResourceBlink");
    _blink_half_period = MillisecondsCut(blink.GetFloat("period", 0.0f) / 2.0f);
    // Each blink is an off half and an on half, so a count of 3 gives 6 half-period steps.
    _blink_steps = blink.GetInt("count", 0) * 2;
    _glare_sound = node.SelectNodeInDocument("Settings/TrophyButton").GetString("glare_sound");
    // Counters at or above this value (10000 when absent) switch the first three resources to the
    // small font.
    _small_font_value =
        node.SelectNodeInDocument("Settings/SmallFontResourceStartValue").GetInt("value", 10000);
}

// Counters are forced straight to their current values so that showing the panel does not animate
// them from stale numbers.
void CGameTopPanel::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    RefreshSmallFont();
    for (int resource = 1; resource <= resource_count; ++resource) {
        RefreshIndicatorNow(*GetChild<ovra::CGuiIndicator>(ResourceId(resource)));
    }
    RefreshTrophyButton();
    const auto add_life = GetChild<ovra::CGuiEmitter>("ID_ADD_LIFE");
    add_life->Stop();
    add_life->HideNow();
    GetChild<ovra::CGuiImage>("ID_LIFE_DANGER")->StopAnimation();
}

// Runs every frame; the font flags follow the counters even while the panel is hidden, but the
// timers only advance while it is shown.
bool CGameTopPanel::Update(float)
{
    RefreshSmallFont();
    if (GetShowState() != ovra::WIDGET_SHOWN)
        return true;
    // On each expiry the warning re-reads the level time, so the period shortens step by step as
    // the time drops; once the time is back above the start time the warning ends.
    if (_danger_timer.GetState() == _danger_timer.running && _danger_timer.IsExpired()) {
        const ovra::CGameValue* left = ovra::engine::values->FindValue("GV_LEVEL_TIME_LEFT");
        const float time_left = left ? left->_value.ToFloat() : 0.0f;
        if (time_left < _danger_start_time)
            StartDanger(time_left);
        else
            StopDanger();
    }
    // The sound timer fires once per StartDanger, then stops until the next start.
    if (_danger_sound_timer.IsExpired()) {
        PlayPanelSound(_danger_sound);
        _danger_sound_timer.Stop();
    }
    // The counter alternates the highlight: odd steps turn it off and even steps turn it on, until
    // _blink_steps steps have passed.
    if (_blink_timer.IsExpired()) {
        ++_blink_counter;
        SetResourceBlink(_blink_counter % 2 == 0);
        if (_blink_counter < _blink_steps)
            _blink_timer.Start(_blink_half_period);
        else
            _blink_timer.Stop();
    }
    return true;
}

void CGameTopPanel::OnControlClick(ovra::CGuiControl* control)
{
    // Children are matched by pointer; clicks on other controls leave the result unchanged.
    if (FindChild("ID_MENU").get() == control)
        _result = RESULT_MENU;
    else if (FindChild("ID_SHOW_CITY").get() == control)
        _result = RESULT_CITY;
    else if (FindChild("ID_TROPHY_ROOM").get() == control)
        _result = RESULT_TROPHY_ROOM;
}

void CGameTopPanel::OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant&)
{
    if (kind == NOTIFY_TROPHY_ADDED) {
        RefreshTrophyButton();
        _is_glare_pending = true;
    } else if (kind == NOTIFY_LIVES_CHANGED) {
        // A non-integer argument counts as no change, so nothing plays.
        const int change = a.GetType() == ovra::core::variant::integer ? a.GetInt() : 0;
        const CGameAdventureDepot* adventure = adventure_depot_holder.Get();
        // The add-life effect shows even when no adventure depot exists; only the sounds need one.
        if (change > 0) {
            if (adventure)
                QueuePanelSound(adventure->_add_life_sound);
            ShowAddLife();
        } else if (change < 0 && adventure) {
            QueuePanelSound(adventure->_lose_life_sound);
        }
    }
}

// Acts only when the time crosses the start time; while the warning runs, Update re-times it.
void CGameTopPanel::UpdateDanger(float time_left)
{
    const bool running = _danger_timer.GetState() == _danger_timer.running;
    if (time_left <= _danger_start_time && !running)
        StartDanger(time_left);
    else if (time_left > _danger_start_time && running)
        StopDanger();
}

// Example: start time 30, end time 10, periods 1000 and 200, 20 s left: share 0.5, span 800,
// period 600 ms. At 10 s or less the period is the end period.
void CGameTopPanel::StartDanger(float time_left)
{
    uint32_t period = _danger_end_period;
    if (time_left > _danger_end_time) {
        // The warning quickens as the time runs out: the start period at the start time,
        // falling linearly to the end period at the end time.
        const float span = static_cast<float>(_danger_start_period - _danger_end_period);
        const float share =
            (time_left - _danger_end_time) / (_danger_start_time - _danger_end_time);
        // If the start period were below the end period the span would be negative and the clamp
        // would leave the end period.
        period = _danger_end_period + WholeMilliseconds(span * share);
    }
    _danger_timer.Start(period);
    _danger_sound_timer.Start(_danger_delay_before_sound);
    GetChild<ovra::CGuiImage>("ID_LIFE_DANGER")->PlayAnimation();
}

void CGameTopPanel::StopDanger()
{
    // Calling it while the warning is off changes nothing, so the image and sound timer are left
    // as they are.
    if (_danger_timer.GetState() != _danger_timer.running)
        return;
    _danger_timer.Stop();
    _danger_sound_timer.Stop();
    GetChild<ovra::CGuiImage>("ID_LIFE_DANGER")->StopAnimation();
}

uint32_t CGameTopPanel::GetDangerPeriod() const
{
    // The duration of the last start, i.e. the period StartDanger worked out.
    return _danger_timer.GetState() == _danger_timer.running ? _danger_timer.GetDuration() : 0;
}

void CGameTopPanel::StartTrophyGlare()
{
    // Plays at most once per added trophy; the flag is set by the trophy notification.
    if (!_is_glare_pending)
        return;
    const auto glare = GetChild<ovra::CGuiEmitter>("ID_TROPHY_ROOM_GLARE");
    glare->Show();
    glare->Start(false);
    PlayPanelSound(_glare_sound);
    _is_glare_pending = false;
}

// The game layout hides the menu button and the shop background and shows the city button with the
// game background; the shop layout is the reverse.
void CGameTopPanel::SetGameLayout()
{
    SetShownNow(*GetChild("ID_MENU"), false);
    SetShownNow(*GetChild("ID_BACK_IMG_SHOP"), false);
    SetShownNow(*GetChild("ID_SHOW_CITY"), true);
    SetShownNow(*GetChild("ID_BACK_IMG_GAME"), true);
}

void CGameTopPanel::SetShopLayout()
{
    SetShownNow(*GetChild("ID_MENU"), true);
    SetShownNow(*GetChild("ID_BACK_IMG_SHOP"), true);
    SetShownNow(*GetChild("ID_SHOW_CITY"), false);
    SetShownNow(*GetChild("ID_BACK_IMG_GAME"), false);
}

// Highlights the requested counters at once and restarts the step count, so a new request replaces
// any blink in progress.
void CGameTopPanel::StartResourceBlink(const std::vector<bool>& request)
{
    _blink_resources = request;
    SetResourceBlink(true);
    _blink_counter = 0;
    _blink_timer.Start(_blink_half_period);
}

void CGameTopPanel::StopResourceBlink()
{
    SetResourceBlink(false);
    _blink_timer.Stop();
}

ovra::core::point CGameTopPanel::GetResourcePosition(int resource) const
{
    if (resource < 1 || resource > resource_count)
        return {};
    return GetChild(ResourceId(resource))->GetPosition();
}

void CGameTopPanel::SetResourceBlink(bool on)
{
    CUser& user = *user_holder.Get();
    // Only indices that have both a request flag and a counter are touched; index i is resource i
    // + 1.
    const int count = std::min<int>(static_cast<int>(_blink_resources.size()), counter_count - 1);
    for (int i = 0; i < count; ++i) {
        // Only the highlight bit is rewritten; the small-font bit and any others are kept.
        const int flags = user.GetResourceFlags(i + 1) & ~flag_highlight;
        user.SetResourceFlags(i + 1, on && _blink_resources[i] ? flags | flag_highlight : flags);
    }
}

void CGameTopPanel::RefreshSmallFont()
{
    CUser* user = user_holder.Get();
    if (!user)
        return;
    // Values are small only while all three counters are below the threshold; e.g. with 10000, one
    // counter at 12000 sets the small-font bit on resources 1 to 3.
    const bool small = user->GetCounter(1) < _small_font_value &&
                       user->GetCounter(3) < _small_font_value &&
                       user->GetCounter(2) < _small_font_value;
    for (int resource = 1; resource <= small_font_resources; ++resource) {
        const int flags = user->GetResourceFlags(resource);
        // The flag is written only when it has to change, tested through the value of the flags.
        if (small && flags > 1)
            user->SetResourceFlags(resource, flags & ~flag_small_font);
        else if (!small && flags < 2)
            user->SetResourceFlags(resource, flags | flag_small_font);
    }
}

void CGameTopPanel::RefreshTrophyButton()
{
    const CUser* user = user_holder.Get();
    const auto button = GetChild("ID_TROPHY_ROOM");
    const auto not_available = GetChild("ID_TROPHY_ROOM_NA");
    // The trophy room is live once the user holds any trophy; otherwise the "not available"
    // overlay covers it.
    if (user && !user->_trophies.empty()) {
        button->Enable();
        not_available->Hide();
    } else {
        button->Disable();
        not_available->Show();
    }
}

void CGameTopPanel::ShowAddLife()
{
    const auto add_life = GetChild<ovra::CGuiEmitter>("ID_ADD_LIFE");
    add_life->Show();
    add_life->Start(false);
}

bool ApplyResourceCheat()
{
    CUser* user = user_holder.Get();
    // Acts only in a frame where the key is down, adding to the three resources and the score.
    if (!user || !ovra::kernel::keyboard->IsPressed(cheat_key))
        return false;
    for (int counter = 1; counter <= resource_count; ++counter)
        user->AddCounter(counter, cheat_amount);
    return true;
}
