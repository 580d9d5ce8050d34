// The main menu: its construction and loading, entry and exit, the frame and what it hears.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/City/constructions.h"
#include "Scenes/Common/cheat_notification.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Menu/add_user_dialog.h"
#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/blitz_small_dialogs.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/exit_dialogs.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/menu_scene_dialogs.h"
#include "Scenes/Menu/options_dialog.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/tourney_start_level_dialog.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "Scenes/UserEvents/hint_notification.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "engine/values.h"
#include "gui/controls/page_control.h"
#include "kernel/graphics.h"
#include "kernel/input.h"
#include "kernel/log.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace {

// The menu file is read at each Load; the scene's node in it is found by the scene's id.
const char* const menu_file = "Settings/Scenes/Menu/menu.xml";

// A missing "extras" value counts as switched off; any nonzero value switches the extras on.
bool IsExtrasSwitchedOn()
{
    const ovra::CGameValue* extras = ovra::engine::values->FindValue("extras");
    return extras && extras->_value.ToInt() != 0;
}

} // namespace

// The scene hears the cheat keys, queued hints and presses on the city's constructions, and takes
// the whole screen as its size at construction.
CMenuScene::CMenuScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
                       boost::shared_ptr<CCommonCity> common_city)
    : AScene("Menu"),
      AObserver(cheat_keys_notification, hint_queued_notification, CCommonCity::construction_pressed),
      _common_dialogs(std::move(common_dialogs)),
      _common_city(std::move(common_city))
{
    SetSize(static_cast<float>(ovra::kernel::graphics->GetWidth()),
            static_cast<float>(ovra::kernel::graphics->GetHeight()));
}

// Each shared part is let go only while it is still parented to this scene, so one that a later
// scene has already taken over is left alone.
CMenuScene::~CMenuScene()
{
    // The shared set and the city must not point at a scene that is gone.
    if (_common_dialogs && _common_dialogs->GetEpochSelectorDialog() &&
        _common_dialogs->GetEpochSelectorDialog()->GetParent() == this)
        _common_dialogs->SetScene(nullptr);
    if (_common_city && _common_city->GetConstructions() &&
        _common_city->GetConstructions()->GetParent() == this)
        _common_city->SetScene(nullptr);
}

boost::shared_ptr<CMenuScene> CreateMenuScene(boost::shared_ptr<CCommonDialogs> common_dialogs,
                                              boost::shared_ptr<CCommonCity> common_city)
{
    return boost::make_shared<CMenuScene>(std::move(common_dialogs), std::move(common_city));
}

// A null widget is skipped.
void CMenuScene::Attach(const boost::shared_ptr<ovra::AWidget>& widget)
{
    if (widget)
        widget->SetParent(this);
}

bool CMenuScene::Load()
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(menu_file, false));
    const ovra::CXmlNode scene = file->SelectNode(GetId());
    _sound_theme.Load(scene.SelectNode("SoundTheme"));
    const ovra::CXmlNode dialogs = scene.SelectNode("Dialogs");

    // The panels are built first, then the dim fader is attached, then the dialogs are built, and
    // the black fader is attached last.
    _top_panel = BuildDialog<CTopMenuPanel>(dialogs, "TopMenuPanel");
    _bottom_panel = BuildDialog<CBottomMenuPanel>(dialogs, "BottomMenuPanel");
    // With the extras switched off, the top panel's extras box and its current page are hidden at
    // once; a panel without the box is left as it is.
    if (!IsExtrasSwitchedOn())
        if (const auto box = _top_panel->FindChild<ovra::CGuiPageControl>("ID_EXTRAS_BOX")) {
            if (box->GetCurrentPage())
                box->GetCurrentPage()->HideNow();
            box->HideNow();
        }

    MakeFaders();
    Attach(_dim_fader);

    _options_dialog = BuildDialog<COptionsDialog>(dialogs, "OptionsDialog");
    _restart_fail_dialog = BuildDialog<CAdventureRestartDialog>(dialogs, "AdventureRestartFailDialog");
    _restart_complete_dialog =
        BuildDialog<CAdventureRestartDialog>(dialogs, "AdventureRestartCompleteDialog");
    _exit_dialog = BuildDialog<CExitDialog>(dialogs, "ExitDialog");
    _user_select_dialog = BuildDialog<CUserSelectDialog>(dialogs, "UserSelectDialog");
    _add_user_dialog = BuildDialog<CAddUserDialog>(dialogs, "AddUserDialog");
    _new_user_dialog = BuildDialog<CAddUserDialog>(dialogs, "NewUserDialog");
    _user_exists_dialog = BuildDialog<CUserExistsDialog>(dialogs, "UserExistsDialog");
    _delete_user_dialog = BuildDialog<CDeleteUserDialog>(dialogs, "DeleteUserDialog");
    _unread_game_dialog = BuildDialog<CUnreadGameDialog>(dialogs, "UnreadGameDialog");
    _missing_players_dialog = BuildDialog<CMissingPlayersDialog>(dialogs, "MissingPlayersDialog");

    Attach(_black_fader);
    _black_fader->SetAlpha(clear_alpha);

    if (CUser* user = user_holder.Get())
        user->SetMode(GAME_MODE_NONE, BLITZ_DIFFICULTY_NONE);
    _runner.SetState(MAIN_MENU);
    // Until the first OnEnter clears this flag, a leave does not stop the sound theme.
    _keep_theme_on_leave = true;
    return true;
}

void CMenuScene::OnEnter()
{
    // The user is dereferenced unchecked, so a current user must exist whenever the menu is
    // entered.
    CUser& user = *user_holder.Get();
    const int mode = user._game_mode;
    // The shared dialogs and the city are moved into this scene on each entry; the destructor
    // gives them up.
    if (_common_dialogs)
        _common_dialogs->SetScene(this);
    if (_common_city)
        _common_city->SetScene(this);

    // Everything the menu may have left open is hidden at once, so each entry starts from the same
    // hidden state before the city is shown again.
    HideCityNow();
    _top_panel->HideNow();
    _bottom_panel->HideNow();
    if (_common_dialogs && _common_dialogs->GetEpochSelectorDialog())
        _common_dialogs->GetEpochSelectorDialog()->HideNow();
    if (_tourney_dialog)
        _tourney_dialog->HideNow();
    if (_blitz_dialog)
        _blitz_dialog->HideNow();
    _dim_fader->SetAlpha(0);

    // The entry is adjusted from the user's mode. Coming from a game with no mode set counts as a
    // start. Extras mode always counts as a return from a game, so MENU_ENTRY_FROM_CITY with
    // GAME_MODE_EXTRAS still goes back to the extras dialog.
    int entry = _entry_param;
    if (entry == MENU_ENTRY_FROM_GAME && mode == GAME_MODE_NONE)
        entry = MENU_ENTRY_START;
    // The extras have no game scene of their own to come back from: their dialog always returns.
    if (mode == GAME_MODE_EXTRAS)
        entry = MENU_ENTRY_FROM_GAME;

    ShowCityNow();
    switch (entry) {
    case MENU_ENTRY_FROM_GAME:
        // A return from a game loads its mode's dialogs and shows the mode's dialog at once; any
        // other mode resets the user and shows the menu.
        switch (mode) {
        case GAME_MODE_TOURNEY:
            LoadTourneyDialogs();
            _tourney_dialog->ShowNow();
            _runner.SetStep(&CMenuScene::StepReturnToTourney);
            break;
        case GAME_MODE_BLITZ:
            LoadBlitzDialogs();
            _blitz_dialog->ShowNow();
            _runner.SetStep(&CMenuScene::StepReturnToBlitz);
            break;
        case GAME_MODE_EXTRAS:
            LoadExtrasDialogs();
            _extras_dialog->ShowNow();
            _runner.SetStep(&CMenuScene::StepReturnToExtras);
            break;
        default:
            user.SetMode(GAME_MODE_NONE, BLITZ_DIFFICULTY_NONE);
            _runner.SetStep(&CMenuScene::StepMenuAppear);
            break;
        }
        break;
    case MENU_ENTRY_FROM_CITY:
        // From the city view the black fader is cleared at once; from the best city FadeIn is
        // started on it instead. Both then return through the same step.
        _black_fader->SetAlpha(0);
        _runner.SetStep(&CMenuScene::StepReturnFromCity);
        break;
    case MENU_ENTRY_FROM_BEST_CITY:
        _black_fader->FadeIn(black_alpha, 0);
        _runner.SetStep(&CMenuScene::StepReturnFromCity);
        break;
    default:
        user.SetMode(GAME_MODE_NONE, BLITZ_DIFFICULTY_NONE);
        _runner.SetState(MAIN_MENU);
        _runner.SetStep(&CMenuScene::StepMenuAppear);
        break;
    }
    // From here on, leaving the menu stops the theme.
    _keep_theme_on_leave = false;
    // The entry asked for is logged, not the adjusted one.
    ovra::kernel::log->Debug("Menu scene entered (entry %d)", _entry_param);
}

void CMenuScene::OnLeave()
{
    if (!_keep_theme_on_leave)
        _sound_theme.Stop();
}

// Children update first, then the theme. Answers are read before the runner runs, so a step set by
// this frame's answer is in place for Run. The method returns whether the scene is still active.
bool CMenuScene::UpdateAfterChildren(float dt)
{
    AScene::UpdateAfterChildren(dt);
    _sound_theme.Update();
    DispatchResults();
    _runner.Run();
    return GetSceneState() == ovra::SCENE_ACTIVE;
}

void CMenuScene::OnLeftDown()
{
    // Only the main menu itself lies over the city; elsewhere the press is not the city's.
    if (_runner.GetState() != MAIN_MENU || _top_panel->IsHovered() || _bottom_panel->IsHovered())
        return;
    _runner.SetStep(&CMenuScene::StepShowCity);
}

void CMenuScene::OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b)
{
    // A press on a construction counts as a press on the city, with the same checks.
    if (kind == CCommonCity::construction_pressed) {
        OnLeftDown();
        return;
    }
    if (kind == hint_queued_notification) {
        // Only hints for which HintSlotFor finds a slot for this scene are queued. ReadMainMenu
        // opens them when the main menu is next read and no save news comes first.
        if (const std::optional<int> slot = HintSlotFor(GetId(), a, b))
            _hints_to_show.push_back(*slot);
        return;
    }
    // Cheat keys count only while the scene is active and a user exists.
    if (kind != cheat_keys_notification || GetSceneState() != ovra::SCENE_ACTIVE)
        return;
    CUser* user = user_holder.Get();
    if (!user)
        return;
    const ovra::IKeyboard& keyboard = *ovra::kernel::keyboard.get();
    // F3 and F4 unlock the tourney or blitz only when it is not yet unlocked and the bottom panel
    // is fully shown. The unlock animation plays only the first time for that user, and the
    // progress is saved either way.
    const bool panel_shown = _bottom_panel->GetShowState() == ovra::WIDGET_SHOWN;
    if (keyboard.IsPressed(ovra::KEY_F3)) {
        if (!user->_trn_is_enabled && panel_shown) {
            user->_trn_is_enabled = true;
            if (!user->_was_menu_tourney_button_shown) {
                _bottom_panel->StartTourneyUnlock();
                user->_was_menu_tourney_button_shown = true;
            }
            SaveProgress();
        }
    } else if (keyboard.IsPressed(ovra::KEY_F4)) {
        if (!user->_blz_is_enabled && panel_shown) {
            user->_blz_is_enabled = true;
            if (!user->_was_menu_blitz_button_shown) {
                _bottom_panel->StartBlitzUnlock();
                user->_was_menu_blitz_button_shown = true;
            }
            SaveProgress();
        }
    } else if (keyboard.IsPressed(ovra::KEY_F9) && !_runner.IsRunning()) {
        // F9 starts the adventure step with _show_intro set, and only while no step is running.
        _show_intro = true;
        _runner.SetStep(&CMenuScene::StepAdventure);
    }
}
