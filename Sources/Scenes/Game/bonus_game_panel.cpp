/*
 * Drives the bonus slots of the game field. Each slot's back, progress indicator, button,
 * highlight and ring are found by SlotId. Every frame, UpdateSlot sets their visibility from the
 * user's availability and charge and from the host's selection and flying chips. It also announces
 * a newly charged bonus with a ring, a sound, a statistics entry and a user event. FitPlate then
 * resizes the plate around the available slots. Clicks turn into select and unselect calls on the
 * host, and cheat keys grant bonus counters.
 */
#include "Scenes/Game/bonus_game_panel.h"

#include "Scenes/Common/indicator_refresh.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/bonus_panel_host.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "engine/values.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/image.h"
#include "gui/controls/indicator.h"
#include "gui/controls/panel.h"
#include "kernel/input.h"

#include <algorithm>
#include <cstdio>

namespace {

// Posted once per input frame while cheats are on.
constexpr int cheat_notification = 1;
// Keys 1 to 8 of the main keyboard.
constexpr int first_bonus_key = 2;

// Example: ("ID_BTN", 0) gives "ID_BTN_01", and bonus 11 gives "ID_BTN_12".
std::string SlotId(const char* prefix, int bonus)
{
    char id[32];
    std::snprintf(id, sizeof id, "%s_%02d", prefix, bonus + 1);
    return id;
}

// Bonus counters are consecutive from COUNTER_FIRST_BONUS, one per slot.
int BonusCounter(int bonus) { return COUNTER_FIRST_BONUS + bonus; }

} // namespace

CBonusGamePanel::CBonusGamePanel(const ovra::CXmlNode& node, IBonusPanelHost& host)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      ovra::AObserver(cheat_notification, 0, 0),
      _host(host),
      _blink_period(node.GetFloat("bonus_ready_blink_period", 2.0f)),
      _ready_sound(node.GetString("bonus_ready_sound"))
{
    for (int bonus = 0; bonus < bonus_count; ++bonus)
        if (auto ring = FindChild<ovra::CGuiEmitter>(SlotId("ID_RING", bonus)))
            ring->HideNow();
    // Without a plate, no margin is measured, and FitPlate does nothing.
    _plate = FindChild<ovra::CGuiPanel>("ID_PLATE");
    if (!_plate)
        return;
    const ovra::core::rect full = _plate->GetBounds();
    // The margin is measured from the last slot that exists to the plate's right and bottom edges.
    // Example: a plate right edge at 300 and a last slot right edge at 280 give a margin of 20,
    // which FitPlate keeps when it resizes.
    for (int bonus = bonus_count - 1; bonus >= 0; --bonus)
        if (const auto last = SlotBounds(bonus)) {
            _plate_margin = {full.right - last->right, full.bottom - last->bottom};
            break;
        }
}

// A slot's bounds are those of its back, widened to cover its progress indicator when one exists;
// a slot without a back has none.
std::optional<ovra::core::rect> CBonusGamePanel::SlotBounds(int bonus) const
{
    const auto back = FindChild(SlotId("ID_BACK", bonus));
    if (!back)
        return std::nullopt;
    ovra::core::rect bounds = back->GetBounds();
    if (const auto progress = FindChild(SlotId("ID_PROGRESS", bonus))) {
        const ovra::core::rect bar = progress->GetBounds();
        bounds = {std::min(bounds.left, bar.left), std::min(bounds.top, bar.top),
                  std::max(bounds.right, bar.right), std::max(bounds.bottom, bar.bottom)};
    }
    return bounds;
}

// Only the slots a player has are framed: a plate of empty sockets would promise bonuses the
// town has not brought.
void CBonusGamePanel::FitPlate()
{
    if (!_plate)
        return;
    // reach starts at the plate's corner. Each available slot pushes it out to its edge plus the
    // margin, and the plate is hidden when no slot pushes it past the corner on both axes.
    const ovra::core::point corner = _plate->GetPosition();
    ovra::core::point reach = corner;
    const CUser& user = *user_holder.Get();
    for (int bonus = 0; bonus < bonus_count; ++bonus) {
        const auto slot = SlotBounds(bonus);
        if (!slot || !user.IsResourceAvailable(BonusCounter(bonus)))
            continue;
        reach.x = std::max(reach.x, slot->right + _plate_margin.x);
        reach.y = std::max(reach.y, slot->bottom + _plate_margin.y);
    }
    const bool any = reach.x > corner.x && reach.y > corner.y;
    SetShownNow(*_plate, any);
    const ovra::core::point size{reach.x - corner.x, reach.y - corner.y};
    // The plate is resized only when its size actually changes.
    if (!any || size == _plate->GetSize())
        return;
    _plate->Resize(size.x, size.y);
}

void CBonusGamePanel::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    const CUser& user = *user_holder.Get();
    for (int bonus = 0; bonus < bonus_count; ++bonus) {
        _ready[bonus] = user.IsBonusCharged(bonus); // already full: not announced again
        if (auto progress = FindChild<ovra::CGuiIndicator>(SlotId("ID_PROGRESS", bonus))) {
            progress->ShowNow();
            RefreshIndicatorNow(*progress);
        }
    }
    _blink.Stop();
    // The blink runs from 0 to 255 over the period, and its current value becomes the highlight's
    // alpha.
    _blink.Start(0, 255, _blink_period);
}

bool CBonusGamePanel::UpdateAfterChildren(float dt)
{
    _blink.Update(dt);
    for (int bonus = 0; bonus < bonus_count; ++bonus)
        UpdateSlot(bonus);
    FitPlate();
    if (_changed_bonus >= 0)
        ApplyChangedBonus();
    return true;
}

void CBonusGamePanel::UpdateSlot(int bonus)
{
    const auto back = FindChild(SlotId("ID_BACK", bonus));
    if (!back)
        return;
    CUser& user = *user_holder.Get();
    const int counter = BonusCounter(bonus);
    const bool available = user.IsResourceAvailable(counter);
    const bool flying = _host.HasFlyingChips(counter);
    const bool selected = _host.GetSelectedBonus() == bonus;
    const bool empty_flight = flying && _host.GetFlyingAmount(counter) == 0;
    // A bonus counts as ready only when it is charged and no chips are still flying to it. A
    // selected slot, or one whose flight carries nothing, is not usable.
    const bool ready = user.IsBonusCharged(bonus) && !flying;
    const bool usable = available && !selected && !empty_flight;

    SetShownNow(*back, available);
    // A usable slot shows its progress until it is ready, then its button and blinking highlight
    // instead.
    SetShownNow(*GetChild<ovra::CGuiIndicator>(SlotId("ID_PROGRESS", bonus)), usable && !ready);
    SetShownNow(*GetChild(SlotId("ID_BTN", bonus)), usable && ready);
    const auto highlight = GetChild<ovra::CGuiImage>(SlotId("ID_HIGHLIGHT", bonus));
    SetShownNow(*highlight, usable && ready);
    highlight->SetAlpha(static_cast<uint8_t>(ovra::core::round(_blink.current)));

    const auto ring = GetChild<ovra::CGuiEmitter>(SlotId("ID_RING", bonus));
    // A ring is hidden once its emitter stops.
    if (!ring->IsActive())
        SetShownNow(*ring, false);
    // A bonus is announced only on its change to ready while the panel is shown. The gain is
    // stamped with the field's current time.
    if (ready && !_ready[bonus] && GetShowState() == ovra::WIDGET_SHOWN) {
        ring->ShowNow();
        ring->Start(true);
        PlayPanelSound(_ready_sound);
        LevelPlayStatistics& statistics = _host.GetFieldStatistics();
        statistics.AddBonusGain({counter, statistics.time});
        if (CUserEventDepot* events = user_event_depot_holder.Get())
            events->OnBonusReady(counter);
    }
    // An empty flight counts as ready, so a bonus that becomes charged when such a flight ends is
    // not announced.
    _ready[bonus] = ready || empty_flight;
}

// The changed slot's indicator jumps straight to its value, and its ring is hidden. This runs
// after UpdateSlot in the same frame, then clears the request.
void CBonusGamePanel::ApplyChangedBonus()
{
    const auto progress = GetChild<ovra::CGuiIndicator>(SlotId("ID_PROGRESS", _changed_bonus));
    RefreshIndicatorNow(*progress);
    progress->Update(0.0f);
    GetChild<ovra::CGuiEmitter>(SlotId("ID_RING", _changed_bonus))->HideNow();
    _changed_bonus = -1;
}

void CBonusGamePanel::SetChangedBonus(int bonus)
{
    // Values outside 0 to bonus_count - 1 are ignored; -1 means no change is pending.
    if (bonus >= 0 && bonus < bonus_count)
        _changed_bonus = bonus;
}

ovra::core::rect CBonusGamePanel::GetBonusButtonBounds(int bonus) const
{
    return GetChild(SlotId("ID_BTN", bonus))->GetBounds();
}

ovra::core::point CBonusGamePanel::GetBonusButtonCenter(int bonus) const
{
    return GetBonusButtonBounds(bonus).GetCenter();
}

// The axis is a vertical segment through the button's centre, as tall as the button. Example:
// centre (100, 50) and height 40 give (100, 30) to (100, 70).
std::pair<ovra::core::point, ovra::core::point>
CBonusGamePanel::GetBonusButtonAxis(int bonus) const
{
    const ovra::core::point center = GetBonusButtonCenter(bonus);
    const float half = GetChild(SlotId("ID_BTN", bonus))->GetSize().y / 2;
    return {{center.x, center.y - half}, {center.x, center.y + half}};
}

// Clicks are ignored while the level is ending. A button click selects its bonus, first
// unselecting any selected one. A click on the back of the selected slot unselects it.
void CBonusGamePanel::OnControlClick(ovra::CGuiControl* control)
{
    if (_host.IsLevelEnding())
        return;
    for (int bonus = 0; bonus < bonus_count; ++bonus) {
        const auto button = FindChild(SlotId("ID_BTN", bonus));
        if (button.get() == control) {
            if (_host.GetSelectedBonus() >= 0)
                _host.UnselectBonus(true);
            _host.SelectBonus(bonus, button->GetPosition());
            return;
        }
        const auto back = FindChild(SlotId("ID_BACK", bonus));
        if (back && back.get() == control && _host.GetSelectedBonus() == bonus) {
            _host.UnselectBonus(true);
            return;
        }
    }
}

void CBonusGamePanel::OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&)
{
    if (kind == cheat_notification && GetShowState() == ovra::WIDGET_SHOWN)
        ApplyCheatKeys();
}

// Only the first held key is acted on. Its counter is made available and raised by a quarter of
// the game value's integer upper bound: an upper bound of 100 adds 25, and a non-integer bound
// adds 0. A bonus with no game value stops the loop.
void CBonusGamePanel::ApplyCheatKeys()
{
    for (int bonus = 0; bonus < bonus_count; ++bonus) {
        if (!ovra::kernel::keyboard->IsPressed(first_bonus_key + bonus))
            continue;
        const int counter = BonusCounter(bonus);
        const ovra::CGameValue* value = CUser::GetGameValue(counter);
        if (!value)
            return;
        CUser& user = *user_holder.Get();
        user.SetResourceAvailable(counter);
        const ovra::core::variant& upper = value->_upper;
        user.AddCounter(counter, upper.GetType() == ovra::core::variant::integer ? upper.GetInt() / 4 : 0);
        return;
    }
}
