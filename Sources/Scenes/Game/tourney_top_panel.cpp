/*
 * Drives the live tourney top panel from the engine's level-time value. OnShow takes the medal of
 * the current time without signalling it. Each Update recomputes the medal, marks any change with
 * a sound and an effect, writes the clock, and then picks the rival and the place from the level's
 * records. The constructor sets starting label values and fetches the three required rival widgets
 * up front with GetChild.
 */
#include "Scenes/Game/tourney_top_panel.h"

#include "Scenes/Common/minutes_seconds.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/tourney_records.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/values.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/label_control.h"
#include "xml/xml_node.h"

#include <cmath>

namespace {

// The level clock in whole seconds, as medals and records count it.
float PlayedSeconds()
{
    return std::floor(ovra::engine::values->GetValue("GV_LEVEL_TIME")->_value.ToFloat());
}

} // namespace

CTourneyTopPanel::CTourneyTopPanel(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN),
      _medal_change_sound(node.SelectNode("Settings").GetString("medal_change_sound"))
{
    // Before the first update, the time labels read zero and the place reads 1.
    for (const char* id : {"ID_TIME", "ID_RIVAL_TIME"})
        if (const auto label = FindChild<ovra::CGuiLabel>(id))
            label->GetLabel().SetParams(0, 0.0f);
    if (const auto place = FindChild<ovra::CGuiLabel>("ID_PLACE"))
        place->GetLabel().SetParam(1);
    if (const auto effect = FindChild<ovra::CGuiEmitter>("ID_CUP_CHANGING"))
        effect->Stop();
    // Required: the rival's time and its two captions.
    GetChild<ovra::CGuiLabel>("ID_RIVAL_TIME");
    GetChild("ID_CHAMPION");
    GetChild("ID_YOUR_BEST");
}

void CTourneyTopPanel::OnShow()
{
    ovra::CGuiDialogEx::OnShow();
    // Taking the medal here keeps the first Update from signalling a change from a medal left by
    // an earlier showing.
    _medal = tourney_depot_holder.Get()->GetMedal(TourneyLevelInPlay(), PlayedSeconds());
}

bool CTourneyTopPanel::Update(float)
{
    const float time = PlayedSeconds();
    const int medal = tourney_depot_holder.Get()->GetMedal(TourneyLevelInPlay(), time);
    // Any difference from the last medal seen is signalled once, and the new medal is remembered.
    if (medal != _medal) {
        _medal = medal;
        PlayPanelSound(_medal_change_sound);
        if (const auto effect = FindChild<ovra::CGuiEmitter>("ID_CUP_CHANGING"))
            effect->Start(false);
    }
    if (const auto label = FindChild<ovra::CGuiLabel>("ID_TIME"))
        SetMinutesSeconds(*label, time);
    ShowRival(time);
    return true;
}

void CTourneyTopPanel::ShowRival(float time)
{
    const CHiscores& hiscores = *hiscores_holder.Get();
    const CHiscores::AdventureTable& records = hiscores.GetTourneyTable(TourneyLevelInPlay());
    ovra::AWidget& champion = *GetChild("ID_CHAMPION");
    ovra::AWidget& your_best = *GetChild("ID_YOUR_BEST");
    const auto rival_time = GetChild<ovra::CGuiLabel>("ID_RIVAL_TIME");
    // With no records there is no rival, so both captions and the rival time hide.
    if (records.empty()) {
        for (ovra::AWidget* widget : {&champion, &your_best, static_cast<ovra::AWidget*>(rival_time.get())})
            widget->HideNow();
    } else {
        const int mine = hiscores.FindCurUserTourney(records);
        // The record is the rival while it is slower than the current time, or when the player
        // holds it (mine 0) or has no record (-1). With record 60, the player's best of 70 at
        // index 2 and a time of 65, the record is not slower, so 70 is shown under ID_YOUR_BEST.
        const bool record_is_rival = records.front().time > time || mine <= 0;
        const CHiscores::AdventureEntry& rival =
            record_is_rival ? records.front() : records[static_cast<size_t>(mine)];
        SetShownNow(champion, record_is_rival);
        SetShownNow(your_best, !record_is_rival);
        SetMinutesSeconds(*rival_time, rival.time);
        SetShownNow(*rival_time, true);
    }
    if (const auto place = FindChild<ovra::CGuiLabel>("ID_PLACE"))
        place->GetLabel().SetParam(TourneyPlace(records, time) + 1);
}
