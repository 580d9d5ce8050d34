// What the player learns of their saves in the menu: how the file loaded at the start when it
// did not load whole, a save that failed, and, when the file is a newer version's, the question
// whether to quit, play on unsaved or go back to a whole backup of this version; when the file is
// a link to a file that is missing, whether to quit, play on unsaved or play from the backup
// beside the link; when a file of
// the earlier layout lacks players its backup holds, whether they come back; when the current
// player's game did not load, the question whether to quit, play on unsaved or start afresh once
// a copy is kept. Each comes once, over the dimmed menu, before anything else the menu would
// show.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "User/profiles.h"
#include "depot_providers.h"

#include <filesystem>

namespace {

// The folder of the players' file, which is all a player needs to find it.
std::string SaveFolder(const CUserProfiles& profiles)
{
    return std::filesystem::path(profiles.GetSaveFile().GetPath()).parent_path().string();
}

} // namespace

CMenuScene::Step CMenuScene::SaveNewsStep()
{
    CUserProfiles* profiles = user_profiles_holder.Get();
    CSaveNoticeDialog* notice =
        _common_dialogs ? _common_dialogs->GetSaveNoticeDialog().get() : nullptr;
    if (!profiles || !notice)
        return nullptr;
    if (const std::optional<SaveNotice> news = profiles->TakeNotice()) {
        notice->SetNotice(*news);
        return &CMenuScene::StepShowSaveNotice;
    }
    if (profiles->TakeNewerFileQuestion()) {
        _unread_game_dialog->SetNewerFile(
            SaveFolder(*profiles),
            profiles->NewerFileHasWholeBackup()
                ? std::filesystem::path(profiles->GetSaveFile().GetNewerKeptPath())
                      .filename()
                      .string()
                : std::string(),
            profiles->NewerFileBackupWentBad());
        return &CMenuScene::StepShowUnreadGame;
    }
    if (profiles->TakeMissingLinkQuestion()) {
        const CSaveFile& file = profiles->GetSaveFile();
        _unread_game_dialog->SetMissingLink(file.GetLinkPath(), file.GetPath(),
                                            profiles->MissingLinkHasWholeBackup());
        return &CMenuScene::StepShowUnreadGame;
    }
    if (const std::vector<std::string> missing = profiles->TakeMissingPlayersQuestion();
        !missing.empty()) {
        _missing_players_dialog->SetPlayers(missing);
        return &CMenuScene::StepShowMissingPlayers;
    }
    if (profiles->TakeUnreadGameQuestion()) {
        _unread_game_dialog->SetGame(profiles->GetCurUserName(), SaveFolder(*profiles));
        return &CMenuScene::StepShowUnreadGame;
    }
    return nullptr;
}

void CMenuScene::StepShowSaveNotice()
{
    OpenDialog(*_common_dialogs->GetSaveNoticeDialog(), Dim::fade, SAVE_NOTICE);
}

void CMenuScene::StepCloseSaveNotice()
{
    if (CloseDialogs({_common_dialogs->GetSaveNoticeDialog().get()}, Dim::fade, MAIN_MENU))
        _runner.SetStep(&CMenuScene::StepMenuReady);
}

void CMenuScene::StepShowUnreadGame() { OpenDialog(*_unread_game_dialog, Dim::fade, UNREAD_GAME); }

// Nothing of the fresh game is saved over the player's: the game ends as the exit dialog ends it.
void CMenuScene::StepQuitUnsaved()
{
    if (SubStep() == 0)
        _unread_game_dialog->Hide();
    if (FadeOutToBlack())
        FinishWith(MENU_RESULT_EXIT);
}

void CMenuScene::StepPlayUnsaved()
{
    if (CloseDialogs({_unread_game_dialog.get()}, Dim::fade, MAIN_MENU))
        _runner.SetStep(&CMenuScene::StepMenuReady);
}

// The player's answer to a question about their saves is carried out, then the question
// closes; whatever the game has to tell of it follows.
void CMenuScene::SettleSaveQuestion(ovra::AWidget* question, void (*settle)(CUserProfiles&))
{
    if (SubStep() == 0) {
        settle(*user_profiles_holder.Get());
        RefreshPlayer();
        GoTo(1);
        return;
    }
    if (CloseDialogsAfterAFrame({question}, Dim::fade, MAIN_MENU))
        _runner.SetStep(&CMenuScene::StepMenuReady);
}

// The notice of the copy kept follows; when no copy could be kept, the notice of that failure,
// and the question again.
void CMenuScene::StepStartAfresh()
{
    SettleSaveQuestion(_unread_game_dialog.get(),
                       [](CUserProfiles& profiles) { profiles.StartCurUserAfresh(); });
}

// The backup's players in play: beside a link whose target is missing, unsaved; over a newer
// file, which is kept aside. When that cannot be done, the question again.
void CMenuScene::StepUseBackup()
{
    SettleSaveQuestion(_unread_game_dialog.get(), [](CUserProfiles& profiles) {
        if (profiles.GetLoaded() == CSaveFile::ELoaded::LINK_MISSING)
            profiles.LoadBackupBesideMissingLink();
        else
            profiles.LoadBackupOverNewerFile();
    });
}

void CMenuScene::StepShowMissingPlayers()
{
    OpenDialog(*_missing_players_dialog, Dim::fade, MISSING_PLAYERS);
}

void CMenuScene::StepBringBackPlayers()
{
    SettleSaveQuestion(_missing_players_dialog.get(),
                       [](CUserProfiles& profiles) { profiles.SettleMissingPlayers(true); });
}

void CMenuScene::StepLeaveOutPlayers()
{
    if (SubStep() == 0) {
        user_profiles_holder.Get()->SettleMissingPlayers(false);
        GoTo(1);
        return;
    }
    if (CloseDialogs({_missing_players_dialog.get()}, Dim::fade, MAIN_MENU))
        _runner.SetStep(&CMenuScene::StepMenuReady);
}
