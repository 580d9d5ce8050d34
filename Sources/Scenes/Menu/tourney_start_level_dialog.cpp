/*
 * The bonus picker shown before a tourney level. A fixed table ties each of seven button ids to
 * the player's counter for that bonus and to its text alias. PrepareButtons enables the bonuses
 * the user has had, OnControlClick keeps at most one latched button down and records its row in
 * _selected, and ShowChoice writes that choice into "ID_CHOICE". Disabled buttons get no pointer
 * events, so UpdateAfterChildren times the pointer's rest over them itself and raises
 * OnControlHold. OnHintShown then names the bonus and, for a closed one, the town building whose
 * ball opens it. GetSelectedBonus turns the chosen row into the counter the menu needs.
 */
#include "Scenes/Menu/tourney_start_level_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/locale_text.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "gui/controls/base_button.h"
#include "gui/controls/label_control.h"
#include "kernel/input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One row of the bonus table; the rows' order is the index kept in _selected.
struct TourneyBonusButton {
    const char* id;
    int bonus;        // the player's counter of the bonus
    const char* name; // its text
};

// The time bonus is never taken into a tourney level.
constexpr std::array<TourneyBonusButton, 7> bonus_buttons{{
    {"ID_HAMMER", 10, "trn_bonus_hammer"},
    {"ID_BOMB", 11, "trn_bonus_bomb"},
    {"ID_FIREBALL", 12, "trn_bonus_fireball"},
    {"ID_LIGHTNING", 14, "trn_bonus_lightning"},
    {"ID_SUPERBOMB", 15, "trn_bonus_superbomb"},
    {"ID_MIXER", 16, "trn_bonus_mixer"},
    {"ID_STAR", 17, "trn_bonus_star"},
}};

// ~0u sets every bit, giving the largest unsigned value; PrepareButtons passes it as the level in
// its availability question.
constexpr unsigned ever = ~0u;

// The name of the town's building whose ball opens the bonus, as the town names it; empty when
// no building's ball brings it.
std::string BuildingThatOpens(int bonus)
{
    // If either depot is absent the name is empty, so the hint falls back to "trn_bonus_closed".
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    const CChipsDepot* chips = chips_depot_holder.Get();
    if (!epochs || !chips)
        return {};
    // Epochs are walked in order, each epoch's buildings in theirs, and the first building whose
    // ball chip credits this bonus wins.
    for (unsigned epoch = 0; epoch < epochs->GetEpochCount(); ++epoch)
        for (const ConstructionData& building : epochs->GetEpoch(epoch).constructions)
            if (const ChipDescEx* ball = chips->GetChip(building.ball_type);
                ball && ball->credit_type == bonus)
                return LocaleText("CITY_" + building.id);
    return {};
}

} // namespace

// Built hidden and with no event receiver.
CTourneyStartLevelDialog::CTourneyStartLevelDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CTourneyStartLevelDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    // The choice is cleared on every showing so the line starts as "trn_start_none"; the buttons'
    // down state is not touched here.
    _selected = -1;
    ShowChoice();
}

void CTourneyStartLevelDialog::ShowChoice()
{
    const auto line = FindChild<ovra::CGuiLabel>("ID_CHOICE");
    if (!line)
        return;
    // With no "ID_CHOICE" line the method returns early and no text is written.
    ovra::CLabel& label = line->GetLabel();
    if (_selected < 0) {
        label.SetAlias("trn_start_none");
        return;
    }
    label.SetAlias("trn_start_taken");
    // The localized bonus name is the one parameter of the "trn_start_taken" text.
    label.SetParam(LocaleText(bonus_buttons[static_cast<size_t>(_selected)].name));
}

bool CTourneyStartLevelDialog::UpdateAfterChildren(float dt)
{
    RestOnClosedBonus(dt);
    return true;
}

// Only a disabled button counts, and only while the dialog is fully shown and a mouse exists. If
// the pointer rests from frame to frame with the hold delay at 0.5 s and dt at 0.2 s, the rest
// reads 0.2, 0.4, then 0.6, and the hold fires on the third frame. On the next frame the value
// before is 0.6, past the delay, so the hold does not fire again.
void CTourneyStartLevelDialog::RestOnClosedBonus(float dt)
{
    ovra::AGuiBaseButton* under = nullptr;
    if (GetShowState() == ovra::WIDGET_SHOWN && ovra::kernel::mouse.IsValid()) {
        const ovra::core::point pointer(static_cast<float>(ovra::kernel::mouse->GetX()),
                                        static_cast<float>(ovra::kernel::mouse->GetY()));
        // Where closed buttons overlap, the last one in the table wins.
        for (const TourneyBonusButton& row : bonus_buttons)
            if (const auto button = FindChild<ovra::AGuiBaseButton>(row.id);
                button && !button->IsEnabled() && button->ContainsPoint(pointer))
                under = button.get();
    }
    // A change of button restarts the rest at zero and adds no time this frame, so a rest is
    // always timed from the frame the pointer arrived.
    if (under != _closed_under) {
        if (_closed_under)
            OnControlLeave(_closed_under);
        _closed_under = under;
        _closed_rest = 0.0f;
        return;
    }
    if (!under)
        return;
    // Opens once per rest, as the hint of a live control does.
    const float before = std::exchange(_closed_rest, _closed_rest + dt);
    if (before <= under->GetMouseHoldDelay() && _closed_rest > under->GetMouseHoldDelay())
        OnControlHold(under);
}

// Ids outside the table, and a hint without "ID_NAME", leave the hint as it is. An open bonus
// shows only its name. A closed one shows its name and the building that opens it, or
// "trn_bonus_closed" when no building does.
void CTourneyStartLevelDialog::OnHintShown(const std::string& control_id,
                                           boost::shared_ptr<ovra::CGuiDialogEx> hint)
{
    const auto row = std::find_if(bonus_buttons.begin(), bonus_buttons.end(),
                                  [&control_id](const auto& r) { return control_id == r.id; });
    const auto button =
        row == bonus_buttons.end() ? nullptr : FindChild<ovra::AGuiBaseButton>(row->id);
    const auto name = hint ? hint->FindChild<ovra::CGuiLabel>("ID_NAME") : nullptr;
    if (!button || !name)
        return;
    ovra::CLabel& label = name->GetLabel();
    if (button->IsEnabled()) {
        label.SetAlias(row->name);
        return;
    }
    const std::string bonus = LocaleText(row->name);
    if (const std::string building = BuildingThatOpens(row->bonus); !building.empty()) {
        label.SetAlias("trn_bonus_opened_by");
        label.SetParams(ovra::core::variant(bonus), ovra::core::variant(building));
    } else {
        label.SetAlias("trn_bonus_closed");
        label.SetParam(bonus);
    }
}

// Buttons missing from the dialog are skipped and count as not had.
bool CTourneyStartLevelDialog::PrepareButtons()
{
    const CUser& user = *user_holder.Get();
    bool any = false;
    for (const TourneyBonusButton& row : bonus_buttons) {
        const auto button = FindChild<ovra::AGuiBaseButton>(row.id);
        if (!button)
            continue;
        // Released first: a disabled button shows no pressed state to release.
        button->SetDown(false, true);
        const bool had = user.IsResourceAvailableAtLevel(row.bonus, ever);
        SetEnabled(*button, had);
        // One present button that the player has had is enough to make the dialog worth showing.
        any = any || had;
    }
    // Every button was just released, so the choice is cleared to match.
    _selected = -1;
    ShowChoice();
    return any;
}

void CTourneyStartLevelDialog::OnControlClick(ovra::CGuiControl* control)
{
    const std::string& id = control->GetId();
    // Only "ID_OK" and "ID_BACK" set a result; any other click keeps the previous _result.
    _result = ResultOfClick(control, {{"ID_OK", RESULT_START}, {"ID_BACK", RESULT_BACK}}, _result);
    const auto clicked = std::find_if(bonus_buttons.begin(), bonus_buttons.end(),
                                      [&id](const TourneyBonusButton& row) { return id == row.id; });
    if (clicked == bonus_buttons.end())
        return;
    // Every other bonus button is let up. The clicked one becomes the choice only if it is still
    // pressed after the click, so a second click that lets a latched button up leaves no choice at
    // all.
    _selected = -1;
    for (size_t row = 0; row < bonus_buttons.size(); ++row) {
        const auto button = FindChild<ovra::AGuiBaseButton>(bonus_buttons[row].id);
        if (!button)
            continue;
        if (button.get() != control)
            button->SetDown(false, true);
        else if (button->IsPressed())
            _selected = static_cast<int>(row);
    }
    ShowChoice();
}

int CTourneyStartLevelDialog::GetSelectedBonus() const
{
    // Maps the chosen row to its counter; with no choice the value is 0.
    return _selected < 0 ? 0 : bonus_buttons[static_cast<size_t>(_selected)].bonus;
}
