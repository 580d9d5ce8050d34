#pragma once

#include "engine/observers.h"
#include "gui/widget/gui_dialog_ex.h"

#include <string>

// The extras menu: play the extras, read the tips and the developer diary, and open the
// wallpapers and soundtracks that ship with the game in the desktop's file browser.
class CExtrasDialog : public ovra::CGuiDialog, public ovra::AObserver {
public:
    enum Result { RESULT_BACK = 1, RESULT_DEV_DIARY = 4, RESULT_TIPS_AND_TRICKS = 5, RESULT_PLAY = 6 };

    explicit CExtrasDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnNotify(int, const ovra::core::variant&, const ovra::core::variant&) override {}

private:
    // Only a folder of ours inside the program's folder is handed to the desktop's opener. One
    // that cannot be opened is logged, and "ID_FOLDER_NOTICE" tells the player until the next
    // click.
    void OpenFolder(const std::string& name);
    void ShowFolderNotice(bool shown);

    std::string _soundtracks_folder;
    std::string _wallpapers_folder;
};

// A text of several pages, turned with wrapping; every showing starts at the first page.
class CExtrasPagesDialog : public ovra::CGuiDialog {
public:
    enum Result { RESULT_BACK = 1 };

    explicit CExtrasPagesDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    void UpdateNavButtons();
};

// Shown instead of the extras while the player has not yet completed the adventure.
class CExtrasPlayDeniedDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_BACK = 1 };

    explicit CExtrasPlayDeniedDialog(const ovra::CXmlNode& node);
    void OnControlClick(ovra::CGuiControl* control) override;
};
