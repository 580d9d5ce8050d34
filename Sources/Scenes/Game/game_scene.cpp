// The game scene: its construction and loading, entry and exit, the mode dialogs and what the
// field and the bonus panel ask of it.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/make_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/adventure_dialogs.h"
#include "Scenes/Game/adventure_level_complete_dialog.h"
#include "Scenes/Game/blitz_top_panel.h"
#include "Scenes/Game/extras_dialogs.h"
#include "Scenes/Game/tourney_top_panel.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/time_game_panel.h"
#include "Scenes/UserEvents/hint_notification.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "core/report.h"
#include "gui/widget/picture.h"
#include "resources/sound_cache.h"
#include "resources/sprite_cache.h"
#include "resources/texture_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace {

// Read in Load: each Background node is one picture, and their count is published to the common
// depot.
const char* const backgrounds_file = "Settings/Scenes/Game/game_backs.xml";

// Kinds heard: the debug keys, a queued hint, a new trophy.
constexpr int trophy_notification = 101;

// Handed to the flying chips widget when Load builds it.
constexpr int flying_chips_order = 20;

} // namespace

// Only the observed kinds and the common dialogs are set here; the widgets and levels are built in
// Load.
CGameScene::CGameScene(boost::shared_ptr<CCommonDialogs> common_dialogs)
    : AScene("Game"),
      AObserver(cheat_keys_notification, hint_queued_notification, trophy_notification),
      _common_dialogs(std::move(common_dialogs))
{
}

// The common dialogs are released from this scene only while their top panel is still parented
// here, so a scene that already holds them is not cleared.
CGameScene::~CGameScene()
{
    DropAdventureDialogs();
    DropModeDialogs(GAME_MODE_NONE);
    if (_common_dialogs && _common_dialogs->GetGameTopPanel() &&
        _common_dialogs->GetGameTopPanel()->GetParent() == this)
        _common_dialogs->SetScene(nullptr);
}

boost::shared_ptr<CGameScene> CreateGameScene(boost::shared_ptr<CCommonDialogs> common_dialogs)
{
    return boost::make_shared<CGameScene>(std::move(common_dialogs));
}

// Builds the scene's parts once: the sound group is kept for the first entry, and the bonus panel
// is built before the field because the field's constructor takes it.
bool CGameScene::Load()
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(settings_file, false));
    const ovra::CXmlNode scene = file->SelectNode(GetId());
    _sound_group = scene.GetInt("sounds_group", -1);
    _sound_theme.Load(scene.SelectNode("SoundTheme"));
    _panels_delay = scene.SelectNode("Settings").GetFloat("panels_after_field_open_delay", 0.0f);

    CreateLevelValues();

    _backgrounds_file = new ovra::CXmlFile(backgrounds_file, false);
    _backgrounds = _backgrounds_file->SelectNodes("//Backgrounds/Background");
    // The depot may be absent; then the count is simply not published.
    if (CGameCommonDepot* common = common_depot_holder.Get())
        common->_n_backgrounds = static_cast<int>(_backgrounds.GetCount());
    // With no Background nodes the picture is built from an empty node.
    _background = boost::make_shared<ovra::CPicture>(
        _backgrounds.GetCount() > 0 ? _backgrounds.GetItem(0) : ovra::CXmlNode(), nullptr);
    _background->ShowNow();

    const ovra::CXmlNode dialogs = scene.SelectNode("Dialogs");
    _bonus_panel = boost::make_shared<CBonusGamePanel>(dialogs.SelectNode("BonusPanel"), *this);
    _field = boost::make_shared<CGameField>(_bonus_panel, this);
    _time_panel = MakeDialog<CTimeGamePanel>(dialogs, "TimePanel");
    _flying_chips = boost::make_shared<CFlyingChipsWidget>(flying_chips_order);
    _flying_chips->ShowNow();
    MakeFaders();

    // AttachWidget skips null pointers, so a dialog missing from the settings leaves no hole here.
    for (const boost::shared_ptr<ovra::AWidget>& widget :
         {boost::shared_ptr<ovra::AWidget>(_background), boost::shared_ptr<ovra::AWidget>(_field),
          boost::shared_ptr<ovra::AWidget>(_bonus_panel),
          boost::shared_ptr<ovra::AWidget>(_time_panel),
          boost::shared_ptr<ovra::AWidget>(_flying_chips),
          boost::shared_ptr<ovra::AWidget>(_dim_fader),
          boost::shared_ptr<ovra::AWidget>(_black_fader)})
        AttachWidget(widget);

    // The adventure dialogs are built at load; the other modes' sets are built on entry by
    // PrepareModeDialogs.
    BuildAdventureDialogs();
    _music_on = true;
    _runner.SetState(GAME_STATE_PLAYING);
    return true;
}

void CGameScene::Unload() {}

void CGameScene::AttachWidget(const boost::shared_ptr<ovra::AWidget>& widget)
{
    if (widget)
        widget->SetParent(this);
}

void CGameScene::BuildAdventureDialogs()
{
    // A non-null level_complete marks the whole adventure set as built, so a second call does
    // nothing.
    if (_adventure.level_complete)
        return;
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(settings_file, false));
    const ovra::CXmlNode dialogs = file->SelectNode(GetId()).SelectNode("Dialogs");
    _adventure.level_complete =
        MakeDialog<CAdventureLevelCompleteDialog>(dialogs, "AdventureLevelCompleteDialog");
    _adventure.lives_left = MakeDialog<CAdventureLivesLeftDialog>(dialogs, "AdventureLivesLeftDialog");
    _adventure.buy_time =
        MakeDialog<CAdventureBuyExtraTimeDialog>(dialogs, "AdventureBuyExtraTimeDialog");
    _adventure.misericorde =
        MakeDialog<CAdventureMisericordeDialog>(dialogs, "AdventureMisericordeDialog");
    _adventure.game_over = MakeDialog<CAdventureGameOverDialog>(dialogs, "AdventureGameOverDialog");
    AttachWidget(_adventure.level_complete);
    AttachWidget(_adventure.lives_left);
    AttachWidget(_adventure.buy_time);
    AttachWidget(_adventure.misericorde);
    AttachWidget(_adventure.game_over);
}

void CGameScene::DropAdventureDialogs()
{
    // The same marker: with no set built there is nothing to detach.
    if (!_adventure.level_complete)
        return;
    for (const boost::shared_ptr<ovra::AWidget>& dialog :
         {boost::shared_ptr<ovra::AWidget>(_adventure.level_complete),
          boost::shared_ptr<ovra::AWidget>(_adventure.lives_left),
          boost::shared_ptr<ovra::AWidget>(_adventure.buy_time),
          boost::shared_ptr<ovra::AWidget>(_adventure.misericorde),
          boost::shared_ptr<ovra::AWidget>(_adventure.game_over)})
        dialog->RemoveFromParent();
    // The members are reset to empty pointers so that BuildAdventureDialogs creates the set again
    // next time.
    _adventure = AdventureDialogs();
}

// Example: entering blitz drops the adventure set, DropModeDialogs(GAME_MODE_BLITZ) drops the
// tourney and extras sets, and then the blitz set is built.
void CGameScene::PrepareModeDialogs(int mode)
{
    if (mode == GAME_MODE_ADVENTURE)
        BuildAdventureDialogs();
    else
        DropAdventureDialogs();
    DropModeDialogs(mode);
    if (mode == GAME_MODE_TOURNEY)
        BuildTourneyDialogs();
    else if (mode == GAME_MODE_BLITZ)
        BuildBlitzDialogs();
    else if (mode == GAME_MODE_EXTRAS)
        BuildExtrasDialogs();
}

// The top panel is reset first, so a mode that sets none (or an unknown one) leaves no stale panel
// from the previous entry.
PlayingLevelData& CGameScene::ChooseRecord(int mode)
{
    CUser& user = *user_holder.Get();
    _mode_top_panel.reset();
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        // Recorded on the user before the adventure's record is returned.
        user._adv_cur_scene = 2;
        if (_common_dialogs && _common_dialogs->GetGameTopPanel()) {
            _mode_top_panel = _common_dialogs->GetGameTopPanel();
            _common_dialogs->GetGameTopPanel()->SetGameLayout();
        }
        return _levels.Get(CGameSceneLevels::ADVENTURE);
    case GAME_MODE_TOURNEY:
        _mode_top_panel = _tourney.top_panel;
        return _levels.Get(CGameSceneLevels::TOURNEY);
    case GAME_MODE_BLITZ: {
        _mode_top_panel = _blitz.top_panel;
        _blitz.top_panel->Refresh();
        const int difficulty = user._blz_difficulty;
        if (difficulty == BLITZ_DIFFICULTY_NONE)
            OVRA_REPORT(ovra::core::report_crush, "Game scene: unset blitz difficulty.");
        if (difficulty > BLITZ_DIFFICULTY_HARD)
            OVRA_REPORT(ovra::core::report_crush, "Game scene: unknown blitz difficulty.");
        // Records follow the difficulties in order: the easy difficulty gives BLITZ_EASY, the next
        // one the record after it. Both reports above still fall through to this index.
        PlayingLevelData& record = _levels.Get(static_cast<CGameSceneLevels::Record>(
            CGameSceneLevels::BLITZ_EASY + difficulty - BLITZ_DIFFICULTY_EASY));
        // The depot's slowdown is put on the clock only while the user is playing a blitz level of
        // this difficulty.
        if (user.IsPlayingLevel(GAME_MODE_BLITZ, difficulty))
            if (const CGameBlitzDepot* blitz = blitz_depot_holder.Get())
                record.play_timer.SetSlowdown(blitz->GetSlowTime(0), blitz->GetSlowTimeCoeff(0));
        return record;
    }
    case GAME_MODE_EXTRAS:
        if (_common_dialogs && _common_dialogs->GetGameTopPanel())
            _common_dialogs->GetGameTopPanel()->SetGameLayout();
        _mode_top_panel = _extras.top_panel;
        return _levels.Get(CGameSceneLevels::EXTRAS);
    default:
        // An unknown mode is reported and then gets the adventure record, so the caller always
        // holds a reference.
        OVRA_REPORT(ovra::core::report_crush, "Game scene: unknown game mode.");
        return _levels.Get(CGameSceneLevels::ADVENTURE);
    }
}

void CGameScene::SaveFieldInto(PlayingLevelData& record) const
{
    _field->SaveLevel(record.game_field, record.level_statistics);
}

// Dialogs are prepared before anything else so that the record and top panel chosen below exist
// for the mode.
void CGameScene::OnEnter()
{
    CUser& user = *user_holder.Get();
    const int mode = user._game_mode;
    PrepareModeDialogs(mode);

    ovra::resources::sprite_cache->Purge();
    ovra::resources::texture_cache->Purge();
    // The sound group is loaded on the first entry only; -1 afterwards prevents loading it again.
    if (_sound_group != -1) {
        ovra::resources::sound_cache->LoadResources(_sound_group);
        _sound_group = -1;
    }

    if (_common_dialogs) {
        _common_dialogs->SetScene(this);
        if (_common_dialogs->GetPauseDialog()) {
            _common_dialogs->GetPauseDialog()->SetGameMode(mode);
            _common_dialogs->GetPauseDialog()->SetTitle("pause_title");
        }
        if (_common_dialogs->GetGameTopPanel())
            _common_dialogs->GetGameTopPanel()->HideNow();
    }
    _time_panel->HideNow();
    _field->HideNow();
    _dim_fader->SetAlpha(0);
    _runner.SetState(GAME_STATE_PLAYING);

    PlayingLevelData& chosen = ChooseRecord(mode);
    // A switch of record first saves the field into the record being left, then loads the new one;
    // the same record is loaded afresh only when the user no longer plays a level in that mode.
    if (&chosen != _levels._cur_level) {
        if (_levels._cur_level)
            SaveFieldInto(*_levels._cur_level);
        _levels._cur_level = &chosen;
        LoadLevel();
    } else if (!user.IsPlayingLevel(mode, 0)) {
        LoadLevel();
    } else {
        LogLevelStart("resumed"); // the level kept in memory goes on
    }
    OVRA_ASSERT(_levels._cur_level != nullptr);

    SetBackground(static_cast<int>(user.GetLevelBackground(mode)));
    // The theme starts only when _music_on is set, and the flag is then set again for the next
    // entry.
    if (_music_on) {
        _sound_theme.SetMusic(user.GetLevelMusic(mode));
        _sound_theme.Play();
    }
    _music_on = true;
    _dim_fader->SetAlpha(0);
    _pause_when_in = false;
    // The level's opening runs as a step from the frame update, not here.
    _runner.SetStep(&CGameScene::StepStartLevel);
}

void CGameScene::OnLeave()
{
    const CUser& user = *user_holder.Get();
    PlayingLevelData* level = _levels._cur_level;
    // The field is saved only when the user still plays that level, so a finished or abandoned
    // level is not written back.
    const bool kept = level && user.IsPlayingLevel(level->mode, level->difficulty);
    if (kept)
        SaveFieldInto(*level);
    LogLevelEnd(kept ? "left, kept to go on later" : "left");
    _hint_timer.Stop();
    _hint_armed = false;
    // The theme is stopped only when the flag says this scene started it.
    if (_music_on)
        _sound_theme.Stop();
}

bool CGameScene::OnDeviceReset()
{
    if (_field)
        _field->OnDeviceReset();
    return AScene::OnDeviceReset();
}

void CGameScene::RenderAfterChildren()
{
    // Drawn after all child widgets, so the field's bonuses appear above the panels and dialogs.
    if (_field)
        _field->RenderBonuses();
}

ovra::core::point CGameScene::GetGameValueTarget(int value_id) const
{
    // Ids from COUNTER_FIRST_BONUS on are bonuses: COUNTER_FIRST_BONUS + 2 targets the centre of
    // bonus button 2.
    if (value_id >= COUNTER_FIRST_BONUS)
        return _bonus_panel->GetBonusButtonCenter(value_id - COUNTER_FIRST_BONUS);
    if (_common_dialogs && _common_dialogs->GetGameTopPanel())
        return _common_dialogs->GetGameTopPanel()->GetResourcePosition(value_id);
    // With no top panel the chips fly to a default-built point.
    return {};
}

ovra::core::point CGameScene::GetTimePanelTarget() const
{
    return _time_panel->GetTimeWaterPosition();
}

void CGameScene::StartTimeWater() { _time_panel->StartTimeWater(); }

void CGameScene::StopTimeWater() { _time_panel->StopTimeWater(); }

bool CGameScene::IsTimeWaterActive() const { return _time_panel->IsTimeWaterActive(); }

void CGameScene::AddLevelTime(float seconds)
{
    // With no level in play the time is dropped; otherwise the clock grows and is published again
    // at once.
    if (!_levels._cur_level)
        return;
    _levels._cur_level->play_timer.AddTime(seconds);
    UpdateLevelTime();
}

int CGameScene::GetSelectedBonus() const { return _field->GetSelectedBonus(); }

void CGameScene::SelectBonus(int bonus, const ovra::core::point& button)
{
    // A bonus picked up while a tutorial points the way (at that very bonus, when it was just
    // charged) is the player going on: the tutorial closes and the field takes the next click.
    if (_runner.GetState() == GAME_STATE_HINT && !_runner.IsRunning() && _hint_dialog) {
        _field->EnableInput();
        _runner.SetStep(&CGameScene::StepHintClosed);
    }
    // The field takes the selection whether or not a tutorial was open.
    _field->SelectBonus(bonus, button);
}

void CGameScene::UnselectBonus(bool fly_back) { _field->UnselectBonus(fly_back); }

// The level counts as ending as soon as the field holds any pending result other than
// PENDING_NONE.
bool CGameScene::IsLevelEnding() const { return _field->GetPendingResult() != PENDING_NONE; }

LevelPlayStatistics& CGameScene::GetFieldStatistics() { return _field->GetStatistics(); }

// Both flying-chip queries go to the scene's one flying chips widget.
bool CGameScene::HasFlyingChips(int counter) const { return _flying_chips->HasFlying(counter); }

int CGameScene::GetFlyingAmount(int counter) const
{
    return _flying_chips->GetFlyingAmount(counter);
}
