#include "Scenes/Menu/tourney_start_level_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/widget_visibility.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/base_button.h"

#include <algorithm>
#include <array>

namespace {

struct TourneyBonusButton {
    const char* id;
    int bonus; // the player's counter of the bonus
};

// The time bonus is never taken into a tourney level.
constexpr std::array<TourneyBonusButton, 7> bonus_buttons{{
    {"ID_HAMMER", 10},
    {"ID_BOMB", 11},
    {"ID_FIREBALL", 12},
    {"ID_LIGHTNING", 14},
    {"ID_SUPERBOMB", 15},
    {"ID_MIXER", 16},
    {"ID_STAR", 17},
}};

constexpr unsigned ever = ~0u;

} // namespace

CTourneyStartLevelDialog::CTourneyStartLevelDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CTourneyStartLevelDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    _selected = -1;
}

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
        any = any || had;
    }
    _selected = -1;
    return any;
}

void CTourneyStartLevelDialog::OnControlClick(ovra::CGuiControl* control)
{
    const std::string& id = control->GetId();
    _result = ResultOfClick(control, {{"ID_OK", RESULT_START}, {"ID_BACK", RESULT_BACK}}, _result);
    const auto clicked = std::find_if(bonus_buttons.begin(), bonus_buttons.end(),
                                      [&id](const TourneyBonusButton& row) { return id == row.id; });
    if (clicked == bonus_buttons.end())
        return;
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
}

int CTourneyStartLevelDialog::GetSelectedBonus() const
{
    return _selected < 0 ? 0 : bonus_buttons[static_cast<size_t>(_selected)].bonus;
}
