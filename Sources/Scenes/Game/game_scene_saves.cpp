// Saving the level in play: at the points of the modes' flows, once a move has settled, and when
// the player leaves for the menu; and telling the player, over a paused field, when a save could
// not be written.

#include "Scenes/Game/game_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/control_results.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Game/GameField/game_field.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

void CGameScene::SaveProgress()
{
    const CUser& user = *user_holder.Get();
    if (PlayingLevelData* level = _levels._cur_level;
        level && user.IsPlayingLevel(level->mode, level->difficulty))
        SaveFieldInto(*level);
    if (CUserProfiles* profiles = user_profiles_holder.Get())
        profiles->SaveCurUser();
    _settled_saves.Saved();
}

void CGameScene::SaveAndTellWhilePlaying(float dt)
{
    if (_runner.IsRunning() || !IsClockLive())
        return;
    if (_settled_saves.IsDue(dt, _field->IsIdle()))
        SaveProgress();
    CUserProfiles* profiles = user_profiles_holder.Get();
    CSaveNoticeDialog* dialog = SaveNoticeDialog();
    if (!profiles || !dialog)
        return;
    if (const std::optional<SaveNotice> notice = profiles->TakeNotice()) {
        dialog->SetNotice(*notice);
        _runner.SetStep(&CGameScene::StepOpenSaveNotice);
    }
}

CSaveNoticeDialog* CGameScene::SaveNoticeDialog() const
{
    return _common_dialogs ? _common_dialogs->GetSaveNoticeDialog().get() : nullptr;
}

void CGameScene::StepOpenSaveNotice()
{
    OpenDialogOverPausedPlay(SaveNoticeDialog(), GAME_STATE_SAVE_NOTICE);
}

void CGameScene::StepCloseSaveNotice()
{
    ovra::AWidget* dialog = SaveNoticeDialog();
    ResumeFromDialog(dialog ? *dialog : *_dim_fader);
}

void CGameScene::ReadSaveNoticeResult()
{
    if (TakeResult(SaveNoticeDialog()) == CSaveNoticeDialog::RESULT_OK)
        _runner.SetStep(&CGameScene::StepCloseSaveNotice);
}
