/*
 * Builds the dialogs that scenes share from XML description files and moves them between scenes.
 * Load builds two groups from one file, plus the trophy room from its own file. SceneDialogs lists
 * whichever dialogs exist in a fixed order, and SetScene, HideAll and HideAllNow all walk that
 * list. The intro and more-games dialogs are built and dropped on their own, joining the current
 * scene when there is one. ShowHint picks a hint dialog by kind and sets its page and, for an
 * arrow hint, its anchor.
 */
#include "Scenes/Common/common_dialogs.h"

#include "Scenes/Common/arrow_hint_dialog.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/more_games_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Intro/intro_dialog.h"
#include "Scenes/Trophies/trophy_room_dialog.h"

#include "core/accessors.h"
#include "core/ref_ptr.h"
#include "gui/widget/scene.h"
#include "kernel/log.h"
#include "resources/sound_cache.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>

namespace {

const char* const common_dialogs_file = "Settings/Scenes/Common/common_dialogs.xml";
const char* const trophy_room_file = "Settings/Scenes/Common/trophy_room.xml";
const char* const intro_file = "Settings/Scenes/Common/intro_dialog.xml";
constexpr int intro_sound_group = 4;

// The root "Dialogs" of a description file; the file lives as long as the node.
ovra::CXmlNode DialogsOf(const char* path)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(path, false));
    return file->SelectNode("Dialogs");
}

} // namespace

// Releases the dialogs in this fixed order, before the members would be destroyed in reverse
// declaration order.
CCommonDialogs::~CCommonDialogs()
{
    _game_top_panel.reset();
    _pause_dialog.reset();
    _help_dialog.reset();
    _epoch_selector_dialog.reset();
    _info_hint_dialog.reset();
    _city_hint_dialog.reset();
    _game_mode_hint_dialog.reset();
    _arrow_hint_dialog.reset();
    _more_games_dialog.reset();
    _save_notice_dialog.reset();
    _trophy_room_dialog.reset();
    _intro_dialog.reset();
}

void CCommonDialogs::Load(int part)
{
    // For example, part 1 gives the first group only and -1 gives both. 0 or 3 give neither and
    // return before the file is opened.
    const bool first = part == 1 || part == -1;
    const bool second = part == 2 || part == -1;
    if (!first && !second)
        return;
    // One parse of the file serves both groups. This method never touches scene membership;
    // SetScene is what puts the built dialogs into a tree.
    const ovra::CXmlNode dialogs = DialogsOf(common_dialogs_file);
    if (first) {
        _game_top_panel = boost::make_shared<CGameTopPanel>(dialogs.SelectNode("GameTopPanel"));
        _pause_dialog = boost::make_shared<CPauseDialog>(dialogs.SelectNode("PauseDialog"));
        _help_dialog = boost::make_shared<CHelpDialog>(dialogs.SelectNode("HelpDialog"));
        _epoch_selector_dialog =
            boost::make_shared<CEpochSelectorDialog>(dialogs.SelectNode("EpochSelectorDialog"));
        _save_notice_dialog =
            boost::make_shared<CSaveNoticeDialog>(dialogs.SelectNode("SaveNoticeDialog"));
    }
    if (second) {
        _info_hint_dialog = boost::make_shared<CInfoHintDialog>(dialogs.SelectNode("InfoHintDialog"));
        _city_hint_dialog = boost::make_shared<CInfoHintDialog>(dialogs.SelectNode("CityHintDialog"));
        _game_mode_hint_dialog =
            boost::make_shared<CInfoHintDialog>(dialogs.SelectNode("GameModeHintDialog"));
        _arrow_hint_dialog =
            boost::make_shared<CArrowHintDialog>(dialogs.SelectNode("ArrowHintDialog"));
        // The trophy room takes both its own node and the whole "Dialogs" root of its file.
        const ovra::CXmlNode trophy_dialogs = DialogsOf(trophy_room_file);
        _trophy_room_dialog = boost::make_shared<CTrophyRoomDialog>(
            trophy_dialogs.SelectNode("TrophyRoomDialog"), trophy_dialogs);
    }
}

std::vector<boost::shared_ptr<ovra::AWidget>> CCommonDialogs::SceneDialogs() const
{
    std::vector<boost::shared_ptr<ovra::AWidget>> dialogs;
    // This order is the order in which dialogs join a scene. The more-games dialog is in the list
    // once loaded; the intro never is.
    for (const boost::shared_ptr<ovra::AWidget>& dialog :
         {boost::shared_ptr<ovra::AWidget>(_game_top_panel), {_trophy_room_dialog},
          {_pause_dialog}, {_help_dialog}, {_epoch_selector_dialog}, {_more_games_dialog},
          {_info_hint_dialog}, {_city_hint_dialog}, {_game_mode_hint_dialog},
          {_arrow_hint_dialog}, {_save_notice_dialog}})
        if (dialog)
            dialogs.push_back(dialog);
    return dialogs;
}

void CCommonDialogs::SetScene(ovra::AScene* scene)
{
    const std::vector<boost::shared_ptr<ovra::AWidget>> dialogs = SceneDialogs();
    // Dialogs are detached from the old tree in reverse order, then attached to the new one in
    // forward order.
    for (auto dialog = dialogs.rbegin(); dialog != dialogs.rend(); ++dialog)
        (*dialog)->RemoveFromParent();
    // The pointer is stored even when null, so later intro or more-games loads stay detached.
    _scene = scene;
    if (!_scene)
        return;
    for (const boost::shared_ptr<ovra::AWidget>& dialog : dialogs)
        dialog->SetParent(_scene);
}

void CCommonDialogs::HideAll()
{
    for (const boost::shared_ptr<ovra::AWidget>& dialog : SceneDialogs())
        dialog->Hide();
}

void CCommonDialogs::HideAllNow()
{
    for (const boost::shared_ptr<ovra::AWidget>& dialog : SceneDialogs())
        dialog->HideNow();
}

boost::shared_ptr<ovra::CGuiDialogEx> CCommonDialogs::ShowHint(int kind, int page,
                                                               const ovra::core::rect& target)
{
    boost::shared_ptr<CHintDialog> hint;
    switch (kind) {
    case HINT_INFO: hint = _info_hint_dialog; break;
    case HINT_CITY: hint = _city_hint_dialog; break;
    case HINT_GAMEMODE: hint = _game_mode_hint_dialog; break;
    case HINT_ARROW: hint = _arrow_hint_dialog; break;
    default:
        ovra::kernel::log->Warning("Unknown hint type encountered.");
        return {};
    }
    // Before Load(2) every hint member is empty, so each known kind returns empty, and without a
    // warning.
    if (!hint) // the second part is not loaded yet
        return {};
    hint->SetPage(page);
    // Only arrow hints use the target; the other kinds ignore it.
    if (kind == HINT_ARROW)
        _arrow_hint_dialog->SetAnchor(target);
    return hint;
}

void CCommonDialogs::LoadIntroDialog()
{
    // Each call builds a new dialog from the file and loads the intro's sound group again; there
    // is no guard like the one the more-games dialog has.
    _intro_dialog = boost::make_shared<CIntroDialog>(DialogsOf(intro_file).SelectNode("IntroDialog"));
    if (_scene)
        _intro_dialog->SetParent(_scene);
    ovra::resources::sound_cache->LoadResources(intro_sound_group);
}

void CCommonDialogs::DropIntroDialog()
{
    if (!_intro_dialog)
        return;
    _intro_dialog->RemoveFromParent();
    _intro_dialog.reset();
}

void CCommonDialogs::LoadMoreGamesDialog()
{
    if (_more_games_dialog)
        return;
    _more_games_dialog =
        boost::make_shared<CMoreGamesDialog>(DialogsOf(common_dialogs_file).SelectNode("MoreGamesDialog"));
    if (_scene)
        _more_games_dialog->SetParent(_scene);
}

void CCommonDialogs::DropMoreGamesDialog()
{
    if (!_more_games_dialog)
        return;
    _more_games_dialog->RemoveFromParent();
    _more_games_dialog.reset();
}

// Only valid after Load has built the second group: the arrow hint is used without a check.
void CCommonDialogs::ClearHintSkip() { _arrow_hint_dialog->ClearSkip(); }

float CCommonDialogs::GetHintArrowLength() const
{
    return _arrow_hint_dialog ? _arrow_hint_dialog->GetArrowLength() : 0.0f;
}
