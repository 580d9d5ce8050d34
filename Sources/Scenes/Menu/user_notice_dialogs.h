#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <string>
#include <vector>

// The question before a player is deleted, naming the player.
class CDeleteUserDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2, RESULT_CANCEL = 3 };

    // Built hidden.
    explicit CDeleteUserDialog(const ovra::CXmlNode& node,
                               ovra::IGuiEventReceiver* receiver = nullptr);

    void SetUserName(const std::string& name);
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    ovra::AWidgetContainer* _page; // the dialog's own or one of its children
};

// The notice that the name entered is another player's.
class CUserExistsDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_OK = 2 };

    // Built hidden.
    explicit CUserExistsDialog(const ovra::CXmlNode& node,
                               ovra::IGuiEventReceiver* receiver = nullptr);

    void OnControlClick(ovra::CGuiControl* control) override;
};

// The question when the players' file, of an earlier version's layout, holds fewer players than
// its backup: bring the missing ones back from it, or leave them out. Names them.
class CMissingPlayersDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BRING_BACK = 2, RESULT_LEAVE_OUT = 3 };

    // Built hidden.
    explicit CMissingPlayersDialog(const ovra::CXmlNode& node,
                                   ovra::IGuiEventReceiver* receiver = nullptr);

    void SetPlayers(const std::vector<std::string>& names);
    void OnControlClick(ovra::CGuiControl* control) override;
};

// The question when the current player's saved game did not load: quit, play on without saving,
// or start the player afresh once a copy of the old save is kept. Names the player and the file
// that keeps their game. Also the question when the whole file is a newer version's: quit or
// play on without saving, naming the file, or, where its backup is this version's and whole, go
// back to the backup, naming where the newer file is then kept. And the question when the file
// is a link to a file that is missing.
class CUnreadGameDialog : public ovra::CGuiDialogEx {
public:
    enum Result {
        RESULT_QUIT = 2,
        RESULT_PLAY_UNSAVED = 3,
        RESULT_START_AFRESH = 4,
        RESULT_USE_BACKUP = 5
    };

    // Built hidden.
    explicit CUnreadGameDialog(const ovra::CXmlNode& node,
                               ovra::IGuiEventReceiver* receiver = nullptr);

    void SetGame(const std::string& player, const std::string& file);
    // kept_as: the name the newer file is kept under when the player takes the backup; empty
    // when there is no whole backup to offer. backup_gone: the backup offered before no longer
    // reads, which the text says.
    void SetNewerFile(const std::string& folder, const std::string& kept_as,
                      bool backup_gone = false);
    // The question when the file is a link whose target is missing: quit, play on without
    // saving or, with a whole backup beside the link, play from it without saving.
    void SetMissingLink(const std::string& link, const std::string& target, bool whole_backup);
    void OnControlClick(ovra::CGuiControl* control) override;
};
