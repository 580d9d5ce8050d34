/*
 * Fills and animates the blitz menu. Showing the dialog rebuilds every difficulty's hiscore page
 * from the stored table plus the player's running result, picks each cup page and refills the
 * label lists that the crossfade works on. Each frame, Update drives the pending cup upgrade, the
 * alternation of the win and score columns, and the highlight's alpha from its slide. FillCup arms
 * a cup upgrade, Update starts it only once the dialog is fully shown, and the cup page turns
 * after the configured delay. The cup is written back to the player as shown, so the same cup is
 * not armed again.
 */
#include "Scenes/Menu/blitz_menu_dialog.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/panel_sounds.h"
#include "Scenes/Common/control_results.h"
#include "Scenes/Common/locale_text.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Menu/blitz_difficulty_names.h"
#include "User/hiscores.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "engine/locale.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "kernel/input.h"
#include "xml/xml_node.h"

#include <algorithm>
#include <cstdio>

namespace {

// The highlight's alpha slides from 0 to 255 over this many seconds, started on each show.
constexpr float highlight_blink_seconds = 3.0f;

// The phases live in an int that UpdateCrossfade advances with ++, so the order of these values
// matters: each steady phase is followed by the fade that leaves it.
enum FadePhase { WINS_SHOWN = 0, TO_SCORES = 1, SCORES_SHOWN = 2, TO_WINS = 3 };

// A row's control id has a two-digit row number: prefix "ID_NAME" and row 3 give "ID_NAME_03".
std::string RowId(const char* prefix, int row)
{
    char id[48];
    std::snprintf(id, sizeof id, "%s_%02d", prefix, row);
    return id;
}

// A run with no cup (an empty id) shows the cup control's page named NONE.
std::string CupPage(const std::string& cup) { return cup.empty() ? "NONE" : cup; }

int CurrentDifficulty() { return user_holder.Get()->_blz_difficulty; }

} // namespace

CBlitzDialog::CBlitzDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialog(node, nullptr, ovra::WIDGET_HIDDEN),
      ovra::AObserver(cheat_keys_notification, 0, 0)
{
    ReadSettings(node);
}

// Absent settings fall back to 3 digits, a period of 10 and a crossfade time of 1, and no cup
// delay.
void CBlitzDialog::ReadSettings(const ovra::CXmlNode& node)
{
    const ovra::CXmlNode settings = node.SelectNode("Settings");
    const ovra::CXmlNode cup = settings.SelectNode("CupAppear");
    _cup_appear_delay = MillisecondsCut(cup.GetFloat("delay", 0.0f));
    _cup_appear_sound = cup.GetString("sound");
    const ovra::CXmlNode abbr = settings.SelectNode("ScoreAbbr");
    _score_text.abbreviations = {LocaleText(abbr.GetString("kilo")),
                                 LocaleText(abbr.GetString("mega")),
                                 LocaleText(abbr.GetString("giga"))};
    _score_text.n_digits = abbr.GetInt("n_digits", 3);
    _score_text.decimal_point = LocaleText(abbr.GetString("decimal_point"));
    const ovra::CXmlNode appear = settings.SelectNode("ScoreAppear");
    _score_appear_period = MillisecondsCut(appear.GetFloat("period", 10.0f));
    _score_appear_time = MillisecondsCut(appear.GetFloat("appear_time", 1.0f));
}

void CBlitzDialog::OnShow()
{
    ovra::CGuiDialog::OnShow();
    // A cup armed during the last showing is dropped here; FillHiscores below arms it again
    // through FillCup if it still applies.
    _is_cup_pending = false;
    _cup_timer.Stop();
    FillHiscores(0);
    // Upgrade effects still running from the last showing stop; only StartCupEffects or the F4
    // cheat starts them again.
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
        GetChild<ovra::CGuiEmitter>("ID_CUP_UPGRADING_" + BlitzPageName(difficulty))->Stop();
    UpdateDifficultyButtons();
    _highlight_slide.Start(0, 255, highlight_blink_seconds);
}

void CBlitzDialog::OnHide()
{
    ovra::CGuiDialog::OnHide();
    // Both columns go back to full alpha on hide, so no label stays half faded; the next show sets
    // the scores to 0 again.
    SetLabelsAlpha(_level_labels, 255);
    SetLabelsAlpha(_score_labels, 255);
}

void CBlitzDialog::AddFadingLabel(FadingLabels& labels,
                                  const boost::shared_ptr<ovra::CGuiLabel>& label)
{
    // The top byte of the shadow colour is kept as the outline's own alpha, which SetLabelsAlpha
    // later scales with the label's.
    const uint32_t outline = label->GetLabel().GetLabelText()._style._shadow_color;
    labels.push_back({label, static_cast<uint8_t>(outline >> 24)});
}

void CBlitzDialog::FillHiscores(int difficulty)
{
    if (difficulty == 0) {
        // The lists are cleared first because each page appends its labels; the first win phase
        // lasts a period plus a crossfade time, and the scores start invisible.
        _score_labels.clear();
        _level_labels.clear();
        _fade_phase = WINS_SHOWN;
        _fade_timer.Start(_score_appear_period + _score_appear_time);
        for (int d = 1; d <= 3; ++d)
            FillHiscores(d);
        SetLabelsAlpha(_level_labels, 255);
        SetLabelsAlpha(_score_labels, 0);
        return;
    }
    // Values outside 1 to 3, and a difficulty without a records control, fill nothing.
    if (!IsBlitzDifficulty(difficulty))
        return;
    const auto records = FindChild<ovra::CGuiPageControl>("ID_RECORDS_" + BlitzPageName(difficulty));
    if (!records)
        return;
    const ovra::CGuiDialog& page = *records->GetCurrentPage();

    // The running result takes its place among the stored ones, where it would end now.
    const CHiscores& hiscores = *hiscores_holder.Get();
    const CUser& user = *user_holder.Get();
    // A local copy, so whatever InsertBlitzEntry does to it stays out of the stored hiscores.
    CHiscores::BlitzTable table = hiscores.GetBlitzTable(difficulty);
    int running = -1;
    if (user.IsPlayingLevel(GAME_MODE_BLITZ, difficulty)) {
        // The wins of a run in play are its level less one: at level 5 the player has won 4.
        const unsigned wins = user.GetLevel(GAME_MODE_BLITZ, difficulty) - 1;
        running = hiscores.InsertBlitzEntry(table, wins, user.GetScore(GAME_MODE_BLITZ, difficulty));
    }

    // The page's unnumbered ID_SCORE and ID_LEVEL labels fade together with the numbered labels of
    // their columns.
    AddFadingLabel(_score_labels, page.GetChild<ovra::CGuiLabel>("ID_SCORE"));
    AddFadingLabel(_level_labels, page.GetChild<ovra::CGuiLabel>("ID_LEVEL"));
    // Rows run until the first missing name label, so the layout sets the row count; the wins,
    // score and abbreviation labels of a row are optional, and rows past the table's end are
    // hidden.
    for (int row = 0;; ++row) {
        const auto name = page.FindChild<ovra::CGuiLabel>(RowId("ID_NAME", row));
        if (!name)
            break;
        const auto wins = page.FindChild<ovra::CGuiLabel>(RowId("ID_LEVELS", row));
        const auto score = page.FindChild<ovra::CGuiLabel>(RowId("ID_SCORE", row));
        const auto abbreviation = page.FindChild<ovra::CGuiLabel>(RowId("ID_SCORE_ABBR", row));
        if (row < static_cast<int>(table.size())) {
            const CHiscores::BlitzEntry& entry = table[static_cast<size_t>(row)];
            name->GetLabel().SetParam(entry.name);
            SetShownNow(*name, true);
            if (wins) {
                wins->GetLabel().SetParam(static_cast<int>(entry.n_wins));
                SetShownNow(*wins, true);
                AddFadingLabel(_level_labels, wins);
            }
            // The abbreviation is written onto the number ("5,79K"): a label of its own beside
            // the number's stood apart from it by the glyphs' bearings.
            if (score) {
                score->GetLabel().SetParam(FormatScore(entry.score) + GetScoreAbbr(entry.score));
                SetShownNow(*score, true);
                AddFadingLabel(_score_labels, score);
            }
            // The separate abbreviation label is emptied and hidden, since the score label now
            // carries the abbreviation.
            if (abbreviation) {
                abbreviation->GetLabel().SetParam(std::string());
                SetShownNow(*abbreviation, false);
            }
        } else {
            for (const auto& label : {name, wins, score, abbreviation})
                if (label)
                    SetShownNow(*label, false);
        }
        // Only the running result's row gets the marker; with no level in play, running stays -1
        // and no row is marked.
        if (const auto marker = page.FindChild(RowId("ID_CUR_USER_IMAGE", row)))
            SetShownNow(*marker, row == running);
    }

    // The cup follows the player's entry in this table, which may be the running result; with no
    // entry the player counts 0 wins.
    const int mine = hiscores.FindCurUserBlitz(table);
    FillCup(difficulty, mine < 0 ? 0 : static_cast<int>(table[static_cast<size_t>(mine)].n_wins));
}

// The cup of the difficulty: the one the menu last showed for the current difficulty, which a
// better run in play upgrades once the dialog is shown; for the others, the cup of the
// player's best stored run.
void CBlitzDialog::FillCup(int difficulty, int player_wins)
{
    const auto cups = FindChild<ovra::CGuiPageControl>("ID_CUPS_" + BlitzPageName(difficulty));
    if (!cups)
        return;
    const CUser& user = *user_holder.Get();
    const CGameBlitzDepot& blitz = *blitz_depot_holder.Get();
    const std::string& shown_cup = user._blitz[static_cast<size_t>(difficulty)].shown_cup;
    if (difficulty != CurrentDifficulty()) {
        cups->SetPageByName(CupPage(blitz.GetCup(player_wins).id));
        return;
    }
    // The level for difficulty 0, where ~0u means none; widening it to int64 keeps the comparison
    // signed. Example: level 8 against 5 wins looks up the cup for 7 wins and arms it if it
    // differs from the cup shown.
    const unsigned level = user.GetLevel(GAME_MODE_BLITZ, 0);
    if (level != ~0u && static_cast<int64_t>(level) > player_wins) {
        const BlitzCup& reached = blitz.GetCup(static_cast<int>(level) - 1);
        if (reached.id != shown_cup) {
            _pending_cup = reached.id;
            _is_cup_pending = true;
        }
    }
    // The old cup stays on the page until the upgrade's delay has passed, when Update turns to
    // _pending_cup.
    cups->SetPageByName(CupPage(shown_cup));
}

bool CBlitzDialog::Update(float dt)
{
    // The upgrade waits until the dialog is fully shown, then starts on the first frame after
    // that.
    if (_is_cup_pending && GetShowState() == ovra::WIDGET_SHOWN)
        StartCupEffects();
    const int difficulty = CurrentDifficulty();
    // The cup page turns only once the delay that StartCupEffects set has passed, so the effect
    // plays over the old cup first.
    if (_cup_timer.IsExpired()) {
        if (const auto cups = FindChild<ovra::CGuiPageControl>("ID_CUPS_" + BlitzPageName(difficulty)))
            cups->SetPageByName(CupPage(_pending_cup));
        _cup_timer.Stop();
    }
    UpdateCrossfade();
    if (_highlight) {
        _highlight_slide.Update(dt);
        // The slide's value is rounded to the nearest whole alpha.
        _highlight->SetAlpha(static_cast<uint8_t>(ovra::core::round(_highlight_slide.current)));
    }
    return true;
}

void CBlitzDialog::StartCupEffects()
{
    const int difficulty = CurrentDifficulty();
    if (IsBlitzDifficulty(difficulty)) {
        GetChild<ovra::CGuiEmitter>("ID_CUP_UPGRADING_" + BlitzPageName(difficulty))->Start(true);
        // Remembered with the player: the effect plays once per new cup.
        user_holder.Get()->_blitz[static_cast<size_t>(difficulty)].shown_cup = _pending_cup;
    }
    PlayPanelSound(_cup_appear_sound);
    // The delay counts from the start of the effect and sound.
    _cup_timer.Start(_cup_appear_delay);
    _is_cup_pending = false;
}

// The win counts stay for a period and a crossfade at first, then scores and win counts take
// turns, each for a period, crossfading between them.
void CBlitzDialog::UpdateCrossfade()
{
    switch (_fade_phase) {
    case WINS_SHOWN:
    case SCORES_SHOWN:
        if (_fade_timer.IsExpired()) {
            _fade_timer.Start(_score_appear_time);
            // ++ moves WINS_SHOWN to TO_SCORES and SCORES_SHOWN to TO_WINS, and the timer now
            // measures the crossfade.
            ++_fade_phase;
        }
        return;
    default: {
        const bool done = _fade_timer.IsExpired();
        // Example: with a crossfade time of 1000 and 400 elapsed, a = 400 * 255 / 1000 = 102, so
        // in TO_SCORES the win counts stand at 153 and the scores at 102; the product is taken in
        // 64 bits so a long elapsed time cannot overflow.
        const int a = done ? 255
                           : static_cast<int>(static_cast<uint64_t>(_fade_timer.GetElapsed()) * 255 /
                                              _score_appear_time);
        SetLabelsAlpha(_fade_phase == TO_SCORES ? _level_labels : _score_labels, 255 - a);
        SetLabelsAlpha(_fade_phase == TO_SCORES ? _score_labels : _level_labels, a);
        if (done) {
            _fade_timer.Start(_score_appear_period);
            _fade_phase = _fade_phase == TO_SCORES ? SCORES_SHOWN : WINS_SHOWN;
        }
    }
    }
}

void CBlitzDialog::SetLabelsAlpha(const FadingLabels& labels, int alpha)
{
    // Out-of-range input is clamped to 0 to 255 here, so the crossfade may pass any value.
    const int a = std::clamp(alpha, 0, 255);
    for (const FadingLabel& item : labels) {
        item.label->SetAlpha(static_cast<uint8_t>(a));
        // The outline scales with the label: an outline alpha of 128 at a label alpha of 102
        // becomes 128 * 102 / 255 = 51.
        item.label->SetSecondColorAlpha(static_cast<uint8_t>(item.outline_alpha * a / 255));
    }
}

void CBlitzDialog::UpdateDifficultyButtons()
{
    const CUser& user = *user_holder.Get();
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const std::string name = BlitzButtonName(difficulty);
        const bool playing = user.IsPlayingLevel(GAME_MODE_BLITZ, difficulty);
        // A button shows its play label when no level of that difficulty is in play, and its
        // continue label otherwise.
        SetShownNow(*GetChild("ID_PLAY_" + name + "_LBL"), !playing);
        SetShownNow(*GetChild("ID_CONTINUE_" + name + "_LBL"), playing);
        SetShownNow(*GetChild<ovra::CGuiImage>("ID_HIGHLIGHT_" + name), false);
    }
    // Only the current difficulty's highlight is kept for Update to fade, and it is shown only
    // while that difficulty has a level in play.
    _highlight.reset();
    const int current = CurrentDifficulty();
    if (IsBlitzDifficulty(current)) {
        _highlight = GetChild<ovra::CGuiImage>("ID_HIGHLIGHT_" + BlitzButtonName(current));
        SetShownNow(*_highlight, user.IsPlayingLevel(GAME_MODE_BLITZ, current));
    }
}

void CBlitzDialog::OnControlClick(ovra::CGuiControl* control)
{
    // The button ids use the names LOW, MEDIUM and HIGH, while the results use EASY, NORMAL and
    // HARD.
    _result = ResultOfClick(control,
                            {{"ID_BACK", RESULT_BACK},
                             {"ID_PLAY_LOW", RESULT_PLAY_EASY},
                             {"ID_PLAY_MEDIUM", RESULT_PLAY_NORMAL},
                             {"ID_PLAY_HIGH", RESULT_PLAY_HARD}},
                            _result);
}

// The cheat key F4 plays the cup effects of all three difficulties.
void CBlitzDialog::OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&)
{
    // This acts only while the dialog is fully shown and F4 is held; the effects and sound play,
    // but no cup page and no cup the player was shown changes.
    if (kind != cheat_keys_notification || GetShowState() != ovra::WIDGET_SHOWN ||
        !ovra::kernel::keyboard->IsPressed(ovra::KEY_F4))
        return;
    for (int difficulty = 1; difficulty <= 3; ++difficulty)
        GetChild<ovra::CGuiEmitter>("ID_CUP_UPGRADING_" + BlitzPageName(difficulty))->Start(true);
    PlayPanelSound(_cup_appear_sound);
}
