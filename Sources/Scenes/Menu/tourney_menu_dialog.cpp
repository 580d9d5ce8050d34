/*
 * Runs the tourney level chooser: pages of level buttons with locks, medals and a cup, an info
 * panel for the level under the pointer, and the records table. RefreshPage lays out the current
 * page. When it finds the level last played has a better medal than before, it marks a medal
 * upgrade pending, and likewise a cup upgrade. PlayUpgradeEffects then starts the bursts, sounds
 * and timers for any pending upgrade. UpdateAfterChildren shows the new medal or cup when its
 * timer expires and runs the info panel faders. OnShow lays out the page and then clears the
 * played level and last time, so the next page refresh finds no upgrade.
 */
#include "Scenes/Menu/tourney_menu_dialog.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/dialog_page.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Menu/tourney_time_text.h"
#include "User/hiscores.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/emitter_control.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "xml/xml_node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The number of level slots tried on each page; slots with no button are skipped.
constexpr int slots_per_page = 10;
// Level info panels are ID_LEVEL_STAT_00 to ID_LEVEL_STAT_07, one for each slot that has its own.
constexpr int info_panel_slots = 8;
const std::string level_prefix = "TOURNEY_LEVEL_";
// Indexed by cup, from best to none; ShowCup clamps the index to these four.
const char* const cup_pages[] = {"GOLD", "SILVER", "BRONZE", "NONE"};
// Printed with a slot or row number, as in "ID_GOLD_03"; indexed by medal from gold to bronze.
const char* const medal_widgets[] = {"ID_GOLD_%02d", "ID_SILVER_%02d", "ID_BRONZE_%02d"};
const char* const medal_emitters[] = {"ID_MEDAL_GOLD_UPGRADING", "ID_MEDAL_SILVER_UPGRADING",
                                      "ID_MEDAL_BRONZE_UPGRADING"};
const char* const cup_emitter = "ID_CUP_UPGRADING";
const char* const select_panel = "ID_SELECT_LEVEL";
const char* const not_available_panel = "ID_LEVEL_NOT_AVAILABLE";

std::string Printed(const char* format, int value)
{
    char text[64];
    // snprintf cuts the text at 63 characters and always ends it.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string LevelButtonId(int page, int slot)
{
    char text[64];
    // For page 1 and slot 7 this gives "TOURNEY_LEVEL_1_07"; the depot maps such button ids to
    // level ids.
    std::snprintf(text, sizeof text, "TOURNEY_LEVEL_%1d_%02d", page, slot);
    return text;
}

std::string InfoPanelId(const std::string& slot) { return "ID_LEVEL_STAT_" + slot; }

// The fade speed of a full fade taking the time: no time (or nonsense) is an instant change.
float FadeSpeed(float seconds)
{
    // 255 alpha spread over the time: 0.5 s gives 510 per second. Zero or a negative time gives
    // infinity, so the whole fade happens in one step.
    return seconds > 0.0f ? 255.0f / seconds : std::numeric_limits<float>::infinity();
}

// The current player's record on a tourney level; -1 when there is none.
float PlayerRecord(int level)
{
    const CHiscores& hiscores = *hiscores_holder.Get();
    const CHiscores::AdventureTable& records = hiscores.GetTourneyTable(level);
    const int mine = hiscores.FindCurUserTourney(records);
    // FindCurUserTourney gives the player's index in the level's table, or a negative number when
    // the player has no entry there.
    return mine < 0 ? -1.0f : records[static_cast<size_t>(mine)].time;
}

} // namespace

CTourneyDialog::CTourneyDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialog(node, nullptr, ovra::WIDGET_HIDDEN),
      ovra::AObserver(cheat_keys_notification, 0, 0),
      _box(&DialogControlsPage(*this))
{
    // Settings are read before the panels are collected; without a Settings node the fade and
    // delay fields keep their declared values.
    ReadSettings(node);
    _levels = FindChild<ovra::CGuiPageControl>("ID_LEVELS");
    for (int slot = 0; slot < info_panel_slots; ++slot)
        CollectInfoPanel(Printed("ID_LEVEL_STAT_%02d", slot), true);
    // The choose-a-level and level-closed panels are shared by every slot and start transparent
    // but not hidden.
    CollectInfoPanel(select_panel, false);
    CollectInfoPanel(not_available_panel, false);
}

void CTourneyDialog::ReadSettings(const ovra::CXmlNode& node)
{
    const ovra::CXmlNode settings = node.SelectNode("Settings");
    if (!settings.IsValid())
        return;
    const ovra::CXmlNode appear = settings.SelectNode("InfoAppear");
    _info_appear_speed = FadeSpeed(appear.GetFloat("time", 0.0f));
    _info_appear_delay = appear.GetFloat("delay", 0.0f);
    const ovra::CXmlNode disappear = settings.SelectNode("InfoDisappear");
    _info_disappear_speed = FadeSpeed(disappear.GetFloat("time", 0.0f));
    _info_disappear_delay = disappear.GetFloat("delay", 0.0f);
    const ovra::CXmlNode medal = settings.SelectNode("MedalAppear");
    _medal_appear_delay = medal.GetFloat("delay", 0.0f);
    _emitter_offsets[MEDAL_GOLD] = medal.GetPoint("emitter_gold_offset", {});
    _emitter_offsets[MEDAL_SILVER] = medal.GetPoint("emitter_silver_offset", {});
    _emitter_offsets[MEDAL_BRONZE] = medal.GetPoint("emitter_bronze_offset", {});
    _medal_sound = medal.GetString("sound");
    const ovra::CXmlNode cup = settings.SelectNode("CupAppear");
    _cup_appear_delay = cup.GetFloat("delay", 0.0f);
    _cup_sound = cup.GetString("sound");
}

// The labels of a panel's first page start transparent; those of the level panels also start
// hidden, since their rows are shown by what a level has to show.
void CTourneyDialog::CollectInfoPanel(const std::string& panel_id, bool hide)
{
    const auto panel = _box->FindChild<ovra::CGuiPageControl>(panel_id);
    if (!panel)
        return;
    // Only the labels of page 0 are collected and faded, so the panel is first put on that page.
    panel->SetPage(0);
    auto labels = std::make_shared<InfoPanelLabels>();
    panel->GetCurrentPage()->ForEachChild([&](const boost::shared_ptr<ovra::AWidget>& child) {
        const auto label = boost::dynamic_pointer_cast<ovra::CGuiLabel>(child);
        if (!label)
            return;
        label->SetAlpha(0);
        label->SetSecondColorAlpha(0);
        if (hide)
            label->HideNow();
        labels->push_back(label);
    });
    // A panel collected again replaces its earlier label list, and a panel that is not found has
    // no entry. ShowInfoPanel then shows nothing for it.
    _info_panels[panel_id] = std::move(labels);
}

void CTourneyDialog::OnShow()
{
    ovra::CGuiDialog::OnShow();
    _chosen_level = -1;
    // The choose-a-level panel is shown at full alpha whenever the dialog opens, before any
    // pointer moves.
    if (const auto found = _info_panels.find(select_panel); found != _info_panels.end())
        SetLabelsAlpha(*found->second, 255);
    for (const char* emitter : medal_emitters)
        StopEmitter(emitter);
    StopEmitter(cup_emitter);
    RefreshPage();
    FillRecordsTable();
    // The upgrade test of the page has used the level last played and its old record.
    CUser& user = *user_holder.Get();
    user.SetLevel(~0u, GAME_MODE_TOURNEY, 0);
    user._trn_last_time = -1.0f;
}

bool CTourneyDialog::IsLevelOpen(int level) const
{
    // Levels are open up to and including the player's highest available level. The -1 check is
    // needed because -1 (no level) is less than any such limit.
    return level != -1 && level <= static_cast<int>(user_holder.Get()->_trn_max_avail_level);
}

int CTourneyDialog::CurrentPage() const
{
    return _levels ? static_cast<int>(_levels->GetCurrentIndex()) : 0;
}

void CTourneyDialog::StopEmitter(const std::string& id)
{
    if (const auto emitter = FindChild<ovra::CGuiEmitter>(id))
        emitter->Stop();
}

void CTourneyDialog::StopMedalUpgrade()
{
    // A timer that is not running has already shown its medal or was never started, so its
    // emitters are left alone.
    if (_medal_upgrade_timer.GetState() != _medal_upgrade_timer.running)
        return;
    for (const char* emitter : medal_emitters)
        StopEmitter(emitter);
    _medal_upgrade_timer.Stop();
}

void CTourneyDialog::StopCupUpgrade()
{
    if (_cup_upgrade_timer.GetState() != _cup_upgrade_timer.running)
        return;
    StopEmitter(cup_emitter);
    _cup_upgrade_timer.Stop();
}

void CTourneyDialog::ShowCup(int cup)
{
    if (const auto cups = FindChild<ovra::CGuiPageControl>("ID_PAGE_CUP"))
        cups->SetPageByName(cup_pages[std::clamp(cup, 0, 3)]);
}

void CTourneyDialog::ShowPageTurns()
{
    const uint32_t page = _levels->GetCurrentIndex();
    const uint32_t pages = _levels->GetPageCount();
    if (const auto previous = FindChild("ID_PREV_PAGE"))
        SetShownNow(*previous, page > 0);
    if (const auto next = FindChild("ID_NEXT_PAGE"))
        SetShownNow(*next, page + 1 < pages);
    if (const auto number = FindChild<ovra::CGuiLabel>("ID_PAGE_NUMBER"))
        number->GetLabel().SetParams(ovra::core::variant(static_cast<int>(page) + 1),
                                     ovra::core::variant(static_cast<int>(pages)));
}

void CTourneyDialog::RefreshPage()
{
    if (!_levels)
        return;
    ShowPageTurns();
    StopMedalUpgrade();
    StopCupUpgrade();
    // A page refresh drops any upgrade left from the page before; only the upgrade found below
    // stays pending.
    _medal_upgrade.pending = false;
    _cup_upgrade.pending = false;

    const CGameTourneyDepot& tourney = *tourney_depot_holder.Get();
    const CUser& user = *user_holder.Get();
    const int played_level = static_cast<int>(user.GetLevel(GAME_MODE_TOURNEY, 0));
    const ovra::CGuiDialog& page = *_levels->GetCurrentPage();
    // Better medals have smaller numbers, as the upgrade test now < before shows. The page's cup
    // is therefore the largest, meaning the worst, medal over its slots, starting from gold.
    int old_cup = MEDAL_GOLD;
    int new_cup = MEDAL_GOLD;
    for (int slot = 0; slot < slots_per_page; ++slot) {
        const std::string button_id = LevelButtonId(CurrentPage(), slot);
        const auto button = page.FindChild(button_id);
        if (!button)
            continue;
        const int level = tourney.GetLevelId(button_id);
        const bool open = IsLevelOpen(level);
        SetEnabled(*button, open);
        for (const char* medal : medal_widgets)
            if (const auto widget = FindChild(Printed(medal, slot)))
                SetShownNow(*widget, false);

        if (open) {
            const float record = PlayerRecord(level);
            // A level with no record from the player has no medal.
            const int now = record < 0.0f ? MEDAL_NONE : tourney.GetMedal(level, record);
            int before = now;
            // Only the level last played can be upgraded, and its earlier medal comes from the
            // last time kept before that play.
            if (level == played_level) {
                before = user._trn_last_time >= 0.0f ? tourney.GetMedal(level, user._trn_last_time)
                                                      : MEDAL_NONE;
                // For example, silver before and gold now counts as an upgrade. The slot's medal
                // then stays hidden below until the medal timer expires.
                if (now < before)
                    _medal_upgrade = {true, slot, before, now};
            }
            ShowMedal(slot, now, now == before);
            old_cup = std::max(old_cup, before);
            new_cup = std::max(new_cup, now);
        } else {
            // A closed level leaves the page without a cup, since later open slots cannot lower
            // the worst medal back down.
            old_cup = MEDAL_NONE;
            new_cup = MEDAL_NONE;
        }
        // The lock over a slot is named with no page number, as in "TOURNEY_LEVEL_07", and stands
        // over closed levels only.
        if (const auto lock = FindChild(level_prefix + Printed("%02d", slot))) {
            if (open)
                lock->Hide();
            else
                lock->Show();
        }
    }
    // The page first shows the cup from before the play; the better one appears when the cup timer
    // expires.
    ShowCup(old_cup);
    if (new_cup < old_cup)
        _cup_upgrade = {true, old_cup, new_cup};
}

void CTourneyDialog::ShowMedal(int slot, int medal, bool show)
{
    // MEDAL_NONE and other values outside gold to bronze have no widget, so nothing is shown.
    if (medal < MEDAL_GOLD || medal > MEDAL_BRONZE)
        return;
    if (const auto widget = FindChild(Printed(medal_widgets[medal], slot)))
        SetShownNow(*widget, show);
}

void CTourneyDialog::PlayUpgradeEffects()
{
    if (_medal_upgrade.pending) {
        const int medal = _medal_upgrade.new_medal;
        const auto button =
            _levels ? _levels->GetCurrentPage()->FindChild(
                          LevelButtonId(CurrentPage(), _medal_upgrade.slot))
                    : nullptr;
        if (button && medal >= MEDAL_GOLD && medal <= MEDAL_BRONZE) {
            const auto emitter = GetChild<ovra::CGuiEmitter>(medal_emitters[medal]);
            const ovra::core::point& offset = _emitter_offsets[medal];
            // The burst is placed at the upgraded slot's button, moved by the offset set for that
            // medal in the settings.
            emitter->SetPosition(button->GetLeft() + offset.x, button->GetTop() + offset.y);
            emitter->Start(false);
        }
        _medal_upgrade_timer.Start(MillisecondsCut(_medal_appear_delay));
        PlayPanelSound(_medal_sound);
        // Clearing pending makes each upgrade play only once, however often this is called.
        _medal_upgrade.pending = false;
    }
    if (_cup_upgrade.pending) {
        if (const auto emitter = FindChild<ovra::CGuiEmitter>(cup_emitter))
            emitter->Start(false);
        _cup_upgrade_timer.Start(MillisecondsCut(_cup_appear_delay));
        PlayPanelSound(_cup_sound);
        _cup_upgrade.pending = false;
    }
}

bool CTourneyDialog::UpdateAfterChildren(float dt)
{
    // The medal shown here is the one RefreshPage recorded, on the slot it was found on.
    if (_medal_upgrade_timer.IsExpired()) {
        ShowMedal(_medal_upgrade.slot, _medal_upgrade.new_medal, true);
        _medal_upgrade_timer.Stop();
    }
    if (_cup_upgrade_timer.IsExpired()) {
        ShowCup(_cup_upgrade.new_cup);
        _cup_upgrade_timer.Stop();
    }
    for (InfoPanelFader& fader : _faders)
        fader.Update(dt);
    // Finished faders are removed after the updates, so a fader ends its last step before it goes.
    std::erase_if(_faders, [](const InfoPanelFader& fader) { return !fader.IsRunning(); });
    return true;
}

std::string CTourneyDialog::ShowInfoPanel(int& level, const std::string& slot, InfoPanelMode mode)
{
    std::string panel;
    // The select modes always use the choose-a-level panel, and set level to -1 so the fader
    // search below matches it by its labels.
    if (mode == SHOW_SELECT || mode == HIDE_SELECT) {
        panel = select_panel;
        level = -1;
    } else if (!IsLevelOpen(level)) {
        panel = not_available_panel;
        level = -1;
    } else {
        panel = InfoPanelId(slot);
    }
    const auto found = _info_panels.find(panel);
    if (found == _info_panels.end())
        return {}; // a slot without a panel of its own shows none
    const std::shared_ptr<const InfoPanelLabels>& labels = found->second;

    // A fader for the same level, or for the same shared panel when there is no level, is still
    // running. That fader is turned around rather than a second one being started on the same
    // labels.
    const auto same = std::find_if(_faders.begin(), _faders.end(), [&](const InfoPanelFader& f) {
        return f.level == level && (level != -1 || f.labels == labels);
    });
    if (same != _faders.end()) {
        same->Reverse(_info_appear_speed);
    } else {
        // New faders wait for their delay first; fading in uses the appear time and delay, and
        // fading out uses the disappear ones.
        const bool fade_in = mode == SHOW_LEVEL || mode == SHOW_SELECT;
        InfoPanelFader& fader = _faders.emplace_back();
        if (fade_in)
            fader.Start(_info_appear_delay, _info_appear_speed, true, labels, level);
        else
            fader.Start(_info_disappear_delay, _info_disappear_speed, false, labels, level);
    }
    return panel;
}

int CTourneyDialog::PointedLevel(const ovra::CGuiControl& control, std::string& slot) const
{
    const std::string& id = control.GetId();
    // The slot is the id's last two characters: "TOURNEY_LEVEL_1_07" gives "07".
    slot = id.size() < 3 ? std::string() : id.substr(id.size() - 2);
    const CGameTourneyDepot& tourney = *tourney_depot_holder.Get();
    int level = tourney.GetLevelId(id);
    // A lock id such as "TOURNEY_LEVEL_07" names no level, so the button under it on the current
    // page is looked up instead. On page 1 that is "TOURNEY_LEVEL_1_07".
    if (level == -1 && id.starts_with(level_prefix)) {
        char button_id[64];
        std::snprintf(button_id, sizeof button_id, "TOURNEY_LEVEL_%1d_%s", CurrentPage(),
                      slot.c_str());
        level = tourney.GetLevelId(button_id);
    }
    return level;
}

void CTourneyDialog::OnControlEnter(ovra::CGuiControl* control)
{
    ovra::CGuiDialog::OnControlEnter(control);
    std::string slot;
    int level = PointedLevel(*control, slot);
    if (level == -1)
        return;
    // ShowInfoPanel may set level to -1 for a closed level; in that case the level-closed panel is
    // shown with nothing to fill.
    const std::string panel = ShowInfoPanel(level, slot, SHOW_LEVEL);
    if (panel.empty())
        return;
    if (level != -1)
        FillLevelInfo(panel, level);
    // The choose-a-level panel fades out while the level's panel fades in.
    ShowInfoPanel(level, slot, HIDE_SELECT);
}

void CTourneyDialog::FillLevelInfo(const std::string& panel_id, int level)
{
    const ovra::CGuiDialog& page = *_box->GetChild<ovra::CGuiPageControl>(panel_id)->GetCurrentPage();
    const CHiscores& hiscores = *hiscores_holder.Get();
    const CHiscores::AdventureTable& records = hiscores.GetTourneyTable(level);
    const int mine = hiscores.FindCurUserTourney(records);
    // The player leads when they are first in the table. Then the winner line is shown in place of
    // the player's own time.
    const bool leads = mine == 0;
    const auto show = [&page](const char* id, bool shown) {
        if (const auto label = page.FindChild(id))
            SetShownNow(*label, shown);
    };
    SetTimeLabel(page, "ID_YOUR_BEST_TIME",
                 mine < 0 ? -1.0f : records[static_cast<size_t>(mine)].time);
    show("ID_YOUR_BEST_TIME", !leads);
    show("ID_YOU_ARE_WINNER", leads);
    // An empty table gives -1, which is passed to TourneyTimeText as no time.
    SetTimeLabel(page, "ID_BEST_TIME", records.empty() ? -1.0f : records.front().time);
    show("ID_BEST_TIME", true);
    if (const auto name = page.FindChild<ovra::CGuiLabel>("ID_BEST_PLAYER_NAME")) {
        if (!records.empty())
            name->GetLabel().SetParam(records.front().name);
        SetShownNow(*name, !records.empty());
    }
    show("ID_NO_PLAYER_NAME", records.empty());
}

void CTourneyDialog::OnControlLeave(ovra::CGuiControl* control)
{
    ovra::CGuiDialog::OnControlLeave(control);
    std::string slot;
    int level = PointedLevel(*control, slot);
    if (level == -1)
        return;
    if (ShowInfoPanel(level, slot, HIDE_LEVEL).empty())
        return;
    // Moving off a level brings the choose-a-level panel back only when a panel was being shown
    // for it.
    ShowInfoPanel(level, slot, SHOW_SELECT);
}

void CTourneyDialog::SetTimeLabel(const ovra::AWidgetContainer& container, const std::string& id,
                                  float time)
{
    if (const auto label = container.FindChild<ovra::CGuiLabel>(id))
        label->GetLabel().SetParam(TourneyTimeText(time));
}

void CTourneyDialog::OnControlClick(ovra::CGuiControl* control)
{
    const std::string& id = control->GetId();
    if (id.starts_with(level_prefix)) {
        // Only an open level is chosen: the lock over a closed one names none.
        const int level = tourney_depot_holder.Get()->GetLevelId(id);
        // A closed level, or a lock that names no level, is ignored and leaves the dialog open.
        if (!IsLevelOpen(level))
            return;
        _chosen_level = level;
        // The player's record on the chosen level is kept beside it, and is -1 when the player has
        // none.
        _chosen_best_time = PlayerRecord(level);
        _result = RESULT_LEVEL_CHOSEN;
    } else if (id == "ID_BACK") {
        _chosen_level = -1;
        _result = RESULT_BACK;
    } else if (id == "ID_PREV_PAGE" || id == "ID_NEXT_PAGE") {
        if (!_levels)
            return;
        // The pages end at the first and the last: before the first lie no levels.
        if (id == "ID_PREV_PAGE")
            _levels->PrevPage(false);
        else
            _levels->NextPage(false);
        // Medals, locks, cup and page buttons are laid out again for the new page, and any pending
        // upgrade is dropped.
        RefreshPage();
    }
}

void CTourneyDialog::FillRecordsTable()
{
    const auto table = _box->FindChild<ovra::CGuiPageControl>("ID_RECORDS_TABLE");
    if (!table)
        return;
    const CHiscores& hiscores = *hiscores_holder.Get();
    std::vector<CHiscores::TourneyRankEntry> rows;
    hiscores.BuildTourneyRanking(rows);
    const ovra::CGuiDialog& page = *table->GetCurrentPage();
    int row_count = 0;
    // The table's length is the number of consecutive ID_NAME_nn labels from 00 on.
    while (page.FindChild(Printed("ID_NAME_%02d", row_count)))
        ++row_count;
    // A player ranked below the table's rows is shown in its last row, in place of the rival
    // ranked there, so that the player always sees where they stand.
    const auto mine = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
        return hiscores.IsCurUser(row.uuid, row.name);
    });
    int my_row = mine == rows.end() ? -1 : static_cast<int>(mine - rows.begin());
    // With 5 rows and the player ranked eighth (index 7), the player's entry is swapped into index
    // 4 and marked there. The rival from index 4 goes to index 7, which is not shown.
    if (my_row >= row_count && row_count > 0) {
        std::iter_swap(rows.begin() + (row_count - 1), mine);
        my_row = row_count - 1;
    }
    for (int row = 0; row < row_count; ++row) {
        const auto name = page.FindChild<ovra::CGuiLabel>(Printed("ID_NAME_%02d", row));
        // Rows beyond the ranking are hidden with their medal counts.
        const bool filled = row < static_cast<int>(rows.size());
        const auto show = [filled](ovra::AWidget& widget) {
            if (filled)
                widget.Show();
            else
                widget.Hide();
        };
        if (filled)
            name->GetLabel().SetParam(rows[static_cast<size_t>(row)].name);
        show(*name);
        for (int medal = MEDAL_GOLD; medal <= MEDAL_BRONZE; ++medal) {
            const auto count = page.FindChild<ovra::CGuiLabel>(Printed(medal_widgets[medal], row));
            if (!count)
                continue;
            if (filled)
                count->GetLabel().SetParam(
                    static_cast<int>(rows[static_cast<size_t>(row)].medals[medal]));
            show(*count);
        }
        // The marker shows only on the player's own row; no row is marked when the player is not
        // ranked.
        if (const auto marker = page.FindChild(Printed("ID_CUR_USER_IMAGE_%02d", row)))
            SetShownNow(*marker, row == my_row);
    }
}
