/*
 * Fills the tourney result dialog. ShowResult stores a pointer to the play statistics and shows
 * the dialog. OnShow then reads the time, looks up the level's records, and fills the time, the
 * place, the player's best, the record page and the medal page. The medal picture is hidden in
 * OnShow. Update then starts its effect and sound on the first fully shown frame, and reveals the
 * picture once the configured delay has run out. The best labels' aliases are taken at
 * construction so they can be put back after a showing without a player record.
 */
#include "Scenes/Game/tourney_level_complete_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/minutes_seconds.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/tourney_records.h"
#include "depot_providers.h"

#include "gui/controls/emitter_control.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "xml/xml_node.h"

#include <cmath>

namespace {

// The locale's text for a tourney time that does not exist.
const char* const empty_time_alias = "gm_trn_time_empty";

std::string LabelAlias(const ovra::CGuiDialog& dialog, const char* id)
{
    const auto label = dialog.FindChild<ovra::CGuiLabel>(id);
    return label ? label->GetLabel().GetLabelText()._alias : std::string();
}

void SetTime(const ovra::AWidgetContainer& container, const char* id, float time)
{
    if (const auto label = container.FindChild<ovra::CGuiLabel>(id))
        SetMinutesSeconds(*label, time);
}

void SetNumber(const ovra::AWidgetContainer& container, const char* id, int number)
{
    if (const auto label = container.FindChild<ovra::CGuiLabel>(id))
        label->GetLabel().SetParam(number);
}

void SetAlias(const ovra::AWidgetContainer& container, const char* id, const std::string& alias)
{
    const auto label = container.FindChild<ovra::CGuiLabel>(id);
    // The alias is set only when it differs, so a label that already shows that text is left
    // alone.
    if (label && label->GetLabel().GetLabelText()._alias != alias)
        label->GetLabel().SetAlias(alias);
}

} // namespace

CTourneyLevelCompleteDialog::CTourneyLevelCompleteDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      _best_time_alias(LabelAlias(*this, "ID_YOUR_BEST_TIME")),
      _best_place_alias(LabelAlias(*this, "ID_YOUR_BEST_PLACE"))
{
    const ovra::CXmlNode appear = node.SelectNode("Settings").SelectNode("MedalAppear");
    _medal_appear_delay = appear.GetFloat("delay", 0.0f);
    _medal_appear_sound = appear.GetString("sound");
}

void CTourneyLevelCompleteDialog::ShowResult(const LevelPlayStatistics* statistics)
{
    _statistics = statistics;
    Show();
}

void CTourneyLevelCompleteDialog::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    // Without statistics from ShowResult, the labels keep whatever they showed last.
    if (!_statistics)
        return;
    // Records and medals count whole seconds, so 83.7 s becomes 83 before ranking.
    const float time = std::floor(_statistics->time);
    const int level = TourneyLevelInPlay();
    const CHiscores::AdventureTable& records = hiscores_holder.Get()->GetTourneyTable(level);
    const int place = TourneyPlace(records, time);
    SetTime(*this, "ID_YOUR_TIME", time);
    // The place is 0-based and the label is 1-based, so place 0 reads 1.
    SetNumber(*this, "ID_YOUR_PLACE", place + 1);
    ShowPlayerBest(records);
    ShowRecord(records, place);
    ShowMedal(level, time);
}

// Without a record of the player's (a booking that did not happen) both labels say so rather
// than show a record that is not there.
void CTourneyLevelCompleteDialog::ShowPlayerBest(const CHiscores::AdventureTable& records)
{
    const int best = hiscores_holder.Get()->FindCurUserTourney(records);
    if (best < 0) {
        SetAlias(*this, "ID_YOUR_BEST_TIME", empty_time_alias);
        SetAlias(*this, "ID_YOUR_BEST_PLACE", empty_time_alias);
        return;
    }
    SetAlias(*this, "ID_YOUR_BEST_TIME", _best_time_alias);
    SetAlias(*this, "ID_YOUR_BEST_PLACE", _best_place_alias);
    // best is an index into the ascending records, so index 2 shows the player's time there and
    // place 3.
    SetTime(*this, "ID_YOUR_BEST_TIME", records[static_cast<size_t>(best)].time);
    SetNumber(*this, "ID_YOUR_BEST_PLACE", best + 1);
}

void CTourneyLevelCompleteDialog::ShowRecord(const CHiscores::AdventureTable& records, int place)
{
    const auto record = FindChild<ovra::CGuiPageControl>("ID_RECORD");
    if (!record)
        return;
    // Place 0 means no record is strictly faster, so page 1 is chosen and the function stops. Any
    // other place selects page 0 and shows the standing record.
    record->SetPage(place > 0 ? 0 : 1);
    if (place == 0)
        return;
    // Reached only with place > 0, which means at least one record is faster, so records.front()
    // exists.
    const ovra::CGuiDialog& page = *record->GetCurrentPage();
    SetTime(page, "ID_BEST_TIME", records.front().time);
    if (const auto player = page.FindChild<ovra::CGuiLabel>("ID_BEST_PLAYER"))
        player->GetLabel().SetParam(records.front().name);
}

void CTourneyLevelCompleteDialog::ShowMedal(int level, float time)
{
    // This flag is cleared so that Update stages the appearance. The no-medal branch sets it again
    // to skip the appearance.
    _medal_appear_started = false;
    const auto medals = FindChild<ovra::CGuiPageControl>("ID_MEDAL");
    if (!medals)
        return;
    const int medal = tourney_depot_holder.Get()->GetMedal(level, time);
    // A medal value at or beyond tourney_no_medal shows the no-medal page with no effect, sound or
    // delay.
    if (medal >= tourney_no_medal) {
        medals->SetPage(tourney_no_medal);
        _medal_appear_started = true;
        return;
    }
    medals->SetPage(static_cast<uint32_t>(medal));
    const ovra::CGuiDialog& page = *medals->GetCurrentPage();
    // The picture hides at once and its effect is stopped, so Update can reveal both in order.
    if (const auto picture = page.FindChild("ID_MEDAL"))
        picture->HideNow();
    if (const auto effect = page.FindChild<ovra::CGuiEmitter>("ID_MEDAL_APPEARING"))
        effect->Stop();
}

bool CTourneyLevelCompleteDialog::Update(float)
{
    // Nothing is staged until the show state is WIDGET_SHOWN, so the delay counts from then.
    if (GetShowState() != ovra::WIDGET_SHOWN)
        return true;
    const auto medals = FindChild<ovra::CGuiPageControl>("ID_MEDAL");
    const ovra::CGuiDialog* page = medals ? medals->GetCurrentPage().get() : nullptr;
    // This runs once per showing: it starts the appearing effect, plays the sound and starts the
    // delay timer.
    if (!_medal_appear_started) {
        if (page)
            if (const auto effect = page->FindChild<ovra::CGuiEmitter>("ID_MEDAL_APPEARING"))
                effect->Start(false);
        PlayPanelSound(_medal_appear_sound);
        _medal_appear_timer.Start(MillisecondsCut(_medal_appear_delay));
        _medal_appear_started = true;
    }
    // When the delay has passed, the picture appears and the timer is stopped.
    if (_medal_appear_timer.IsExpired()) {
        if (page)
            if (const auto picture = page->FindChild("ID_MEDAL"))
                picture->ShowNow();
        _medal_appear_timer.Stop();
    }
    return true;
}

void CTourneyLevelCompleteDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_MENU", RESULT_MENU}, {"ID_REPLAY", RESULT_REPLAY}},
                            _result);
}
