/*
 * These are hidden dialogs of the extras menu. CExtrasDialog answers four of its buttons through
 * _result and handles the wallpaper and soundtrack buttons itself, opening a folder named in its
 * XML settings; a folder that cannot be opened shows a notice, which the next click or showing
 * hides. CExtrasPagesDialog turns the pages of its "ID_PAGES" control and, after each click,
 * enables previous and next only where a page lies that way. CExtrasPlayDeniedDialog answers its
 * back button.
 */
#include "Scenes/Menu/extras_dialogs.h"

#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/control_results.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Menu/program_folder_path.h"

#include "core/accessors.h"
#include "gui/controls/page_control.h"
#include "kernel/log.h"
#include "os/os_io.h"
#include "os/os_run.h"
#include "xml/xml_node.h"

#include <optional>

CExtrasDialog::CExtrasDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialog(node, nullptr, ovra::WIDGET_HIDDEN),
      ovra::AObserver(cheat_keys_notification, 0, 0)
{
    // Only folder names are read here; OpenFolder looks each one up under the program's folder at
    // every click.
    const ovra::CXmlNode folders = node.SelectNode("Settings").SelectNode("Folders");
    _soundtracks_folder = folders.GetString("soundtracks");
    _wallpapers_folder = folders.GetString("wallpapers");
}

void CExtrasDialog::OnShow()
{
    ovra::CGuiDialog::OnShow();
    ShowFolderNotice(false);
}

void CExtrasDialog::OnControlClick(ovra::CGuiControl* control)
{
    // The notice is hidden before the click is handled, so a folder that fails on this very click
    // shows it again.
    ShowFolderNotice(false);
    _result = ResultOfClick(control,
                            {{"ID_BACK", RESULT_BACK},
                             {"ID_PLAY", RESULT_PLAY},
                             {"ID_TIPS_AND_TRICKS", RESULT_TIPS_AND_TRICKS},
                             {"ID_DEV_DIARY", RESULT_DEV_DIARY}},
                            _result);
    // The two folder buttons are not in the answer table above; the dialog stays open and opens
    // the folder instead.
    const std::string& id = control->GetId();
    if (id == "ID_WALLPAPERS")
        OpenFolder(_wallpapers_folder);
    else if (id == "ID_SOUNDTRACKS")
        OpenFolder(_soundtracks_folder);
}

void CExtrasDialog::OpenFolder(const std::string& name)
{
    const std::optional<std::string> folder =
        ProgramSubfolder(ovra::os::io->GetExecFolder(), name);
    if (folder && ovra::os::run->OpenW(folder->c_str()))
        return;
    if (ovra::kernel::log.IsValid())
        ovra::kernel::log->Error("Extras: the folder '%s' could not be opened.", name.c_str());
    ShowFolderNotice(true);
}

void CExtrasDialog::ShowFolderNotice(bool shown)
{
    // A layout without the notice shows nothing and is not an error.
    if (const auto notice = FindChild("ID_FOLDER_NOTICE"))
        SetShownNow(*notice, shown);
}

CExtrasPagesDialog::CExtrasPagesDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialog(node, nullptr, ovra::WIDGET_HIDDEN)
{
    // The three children the dialog relies on are asked for here, at construction, before any
    // showing; the results are discarded.
    GetChild<ovra::CGuiPageControl>("ID_PAGES");
    GetChild("ID_PREV");
    GetChild("ID_NEXT");
}

void CExtrasPagesDialog::OnShow()
{
    ovra::CGuiDialog::OnShow();
    GetChild<ovra::CGuiPageControl>("ID_PAGES")->SetPage(0);
    UpdateNavButtons();
}

void CExtrasPagesDialog::UpdateNavButtons()
{
    const auto pages = GetChild<ovra::CGuiPageControl>("ID_PAGES");
    // Pages are counted by asking for them until none comes back. With three pages and page 2
    // shown, next is disabled because 2 + 1 == 3, and previous is enabled because the page is not
    // 0.
    const uint32_t page = pages->GetCurrentIndex();
    SetEnabled(*GetChild("ID_PREV"), page != 0);
    uint32_t count = 0;
    while (pages->GetPage(count))
        ++count;
    SetEnabled(*GetChild("ID_NEXT"), page + 1 != count);
}

void CExtrasPagesDialog::OnControlClick(ovra::CGuiControl* control)
{
    const std::string& id = control->GetId();
    const auto pages = GetChild<ovra::CGuiPageControl>("ID_PAGES");
    if (id == "ID_NEXT")
        pages->NextPage(true);
    else if (id == "ID_PREV")
        pages->PrevPage(true);
    else if (id == "ID_BACK")
        _result = RESULT_BACK;
    // The buttons follow every click, back included, so the next showing's OnShow and this stay in
    // step.
    UpdateNavButtons();
}

CExtrasPlayDeniedDialog::CExtrasPlayDeniedDialog(const ovra::CXmlNode& node)
    : ovra::CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
}

void CExtrasPlayDeniedDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_BACK", RESULT_BACK}}, _result);
}
