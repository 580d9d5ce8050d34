/*
 * Keeps the blitz top panel in step with the user's current run. Refresh shows the difficulty name
 * and the cup of the run's win count at once. UpdateCup follows a won level and plays the cup
 * effect when the cup changes. Each frame, the run's hiscore rank is read again and shown on the
 * place label. While the panel is shown, debug key notifications replay the effect or step through
 * the cups.
 */
#include "Scenes/Game/blitz_top_panel.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/indicator_refresh.h"
#include "Scenes/Common/locale_text.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Menu/blitz_difficulty_names.h"
#include "User/game_mode.h"
#include "User/hiscores.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/emitter_control.h"
#include "gui/controls/indicator.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "kernel/input.h"
#include "xml/xml_node.h"

namespace {

constexpr int home_key = 199;
constexpr int max_debug_wins = 200;
// This page is shown when a cup has an empty id, and before any cup is set.
const char* const no_cup_page = "NONE";

// An invalid difficulty falls back to slot 0 of _blitz.
const CUser::BlitzData& CurrentRun(const CUser& user)
{
    const int difficulty = user._blz_difficulty;
    return user._blitz[IsBlitzDifficulty(difficulty) ? static_cast<size_t>(difficulty) : 0];
}

} // namespace

CBlitzTopPanel::CBlitzTopPanel(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      ovra::AObserver(cheat_keys_notification, 0, 0)
{
    // The names are read in the order easy, normal, hard, and Refresh indexes them by difficulty
    // minus 1.
    const ovra::CXmlNode names = node.SelectNode("Settings").SelectNode("DifficultyStrings");
    const char* const attributes[] = {"easy", "normal", "hard"};
    for (size_t i = 0; i < _difficulty_strings.size(); ++i)
        _difficulty_strings[i] = LocaleText(names.GetString(attributes[i]));
    _cups = FindChild<ovra::CGuiPageControl>("ID_CUPS");
    if (_cups)
        _cups->SetPageByName(no_cup_page);
    _place_label = GetChild<ovra::CGuiLabel>("ID_PLACE");
    // The rank is 0-based; the label shows it 1-based.
    _place_label->GetLabel().SetParam(_place + 1);
    if (const auto effect = FindChild<ovra::CGuiEmitter>("ID_CUP_CHANGING"))
        effect->Stop();
}

void CBlitzTopPanel::Refresh()
{
    const CUser& user = *user_holder.Get();
    const auto difficulty = GetChild<ovra::CGuiLabel>("ID_BLITZ_DIFFICULTY");
    const int current = user._blz_difficulty;
    if (IsBlitzDifficulty(current))
        difficulty->GetLabel().SetParam(_difficulty_strings[static_cast<size_t>(current - 1)]);
    const CUser::BlitzData& run = CurrentRun(user);
    int wins = static_cast<int>(run.n_wins);
    // Example: with 3 wins booked, while the user is still playing level 3, the cup for 2 wins is
    // shown.
    if (user.GetLevel(GAME_MODE_BLITZ, 0) == run.n_wins && user.IsPlayingLevel(GAME_MODE_BLITZ, 0))
        --wins;
    SetCup(blitz_depot_holder.Get()->GetCup(wins));
}

// No effect plays when the win count grows within the same cup. _n_wins set here is also the
// starting point of StepCup.
void CBlitzTopPanel::UpdateCup()
{
    _n_wins = static_cast<int>(CurrentRun(*user_holder.Get()).n_wins);
    const BlitzCup& cup = blitz_depot_holder.Get()->GetCup(_n_wins);
    if (cup.id == _cup_id)
        return;
    SetCup(cup);
    StartCupEffect();
}

void CBlitzTopPanel::SetCup(const BlitzCup& cup)
{
    _cup_id = cup.id;
    if (_cups)
        _cups->SetPageByName(_cup_id.empty() ? no_cup_page : _cup_id);
}

void CBlitzTopPanel::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    for (const char* id : {"ID_RESOURCE_4", "ID_LEVEL"})
        if (const auto indicator = FindChild<ovra::CGuiIndicator>(id))
            RefreshIndicatorNow(*indicator);
}

bool CBlitzTopPanel::UpdateAfterChildren(float)
{
    const CHiscores* hiscores = hiscores_holder.Get();
    const CUser* user = user_holder.Get();
    if (!hiscores || !user)
        return true;
    const int place = hiscores->GetBlitzRank(user->_blz_difficulty, CurrentRun(*user).n_wins,
                                             user->GetScore(GAME_MODE_BLITZ, 0));
    // The label is touched only when the rank changes.
    if (place != _place) {
        _place = place;
        _place_label->GetLabel().SetParam(_place + 1);
    }
    return true;
}

void CBlitzTopPanel::OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&)
{
    if (kind != cheat_keys_notification || GetShowState() != ovra::WIDGET_SHOWN)
        return;
    if (ovra::kernel::keyboard->IsPressed(ovra::KEY_F4))
        StartCupEffect();
    // If both keys are held, the home key wins over END.
    if (ovra::kernel::keyboard->IsPressed(home_key))
        StepCup(+1);
    else if (ovra::kernel::keyboard->IsPressed(ovra::KEY_END))
        StepCup(-1);
}

void CBlitzTopPanel::StartCupEffect()
{
    if (const auto effect = FindChild<ovra::CGuiEmitter>("ID_CUP_CHANGING"))
        effect->Start(false);
}

// The count moves one win at a time until the cup id differs from the starting cup. Example: if
// the cup changed at 10 wins, stepping up from 3 stops at 10. At a bound, _n_wins has moved but
// the cup stays as it was.
void CBlitzTopPanel::StepCup(int step)
{
    const CGameBlitzDepot& depot = *blitz_depot_holder.Get();
    const std::string& from = depot.GetCup(_n_wins).id;
    // The bound is tested before each step, so stepping up from 199 still checks 200.
    while (step > 0 ? _n_wins < max_debug_wins : _n_wins > 0) {
        _n_wins += step;
        const BlitzCup& cup = depot.GetCup(_n_wins);
        if (cup.id != from) {
            SetCup(cup);
            StartCupEffect();
            return;
        }
    }
}
