#pragma once

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ovra {
class AScene;
class AWidget;
class CGuiDialogEx;
} // namespace ovra

class CArrowHintDialog;
class CEpochSelectorDialog;
class CGameTopPanel;
class CHelpDialog;
class CInfoHintDialog;
class CIntroDialog;
class CMoreGamesDialog;
class CPauseDialog;
class CSaveNoticeDialog;
class CTrophyRoomDialog;

// The dialogs that more than one scene shows, built once from their descriptions and moved
// into the widget tree of whichever scene is entered. The start-up builds the set in two parts;
// the intro and the more-games dialogs come and go on demand.

class CCommonDialogs {
public:
    // The hint kinds of the user events' queue.
    enum HintKind { HINT_UNKNOWN = 0, HINT_INFO = 1, HINT_CITY = 2, HINT_GAMEMODE = 3, HINT_ARROW = 4 };

    CCommonDialogs() = default;
    CCommonDialogs(const CCommonDialogs&) = delete;
    CCommonDialogs& operator=(const CCommonDialogs&) = delete;
    virtual ~CCommonDialogs();

    // Part 1: the top panel, pause, help, the epoch selector and the saves' notice. Part 2: the
    // four hint dialogs and the trophy room. -1: both; any other value nothing.
    void Load(int part);
    // Moves the dialogs (not the intro) into the scene's tree; null leaves them detached.
    void SetScene(ovra::AScene* scene);
    // The closing transition of every dialog but the intro; a dialog not fully shown stays.
    void HideAll();
    void HideAllNow();
    // The hint dialog of the kind on the page, an arrow hint anchored at the target (screen
    // coordinates); the caller shows it. Empty, with a warning, for an unknown kind.
    boost::shared_ptr<ovra::CGuiDialogEx> ShowHint(int kind, int page,
                                                   const ovra::core::rect& target);
    void LoadIntroDialog();
    void DropIntroDialog();
    // Builds the dialog once; another call while it exists does nothing.
    void LoadMoreGamesDialog();
    void DropMoreGamesDialog();
    void ClearHintSkip();
    // How far the arrow hint's arrow reaches past the point it is aimed at; 0 before it loads.
    float GetHintArrowLength() const;

    boost::shared_ptr<CGameTopPanel> GetGameTopPanel() const { return _game_top_panel; }
    boost::shared_ptr<CPauseDialog> GetPauseDialog() const { return _pause_dialog; }
    boost::shared_ptr<CTrophyRoomDialog> GetTrophyRoomDialog() const
    {
        return _trophy_room_dialog;
    }
    boost::shared_ptr<CHelpDialog> GetHelpDialog() const { return _help_dialog; }
    boost::shared_ptr<CIntroDialog> GetIntroDialog() const { return _intro_dialog; }
    boost::shared_ptr<CEpochSelectorDialog> GetEpochSelectorDialog() const
    {
        return _epoch_selector_dialog;
    }
    boost::shared_ptr<CMoreGamesDialog> GetMoreGamesDialog() const { return _more_games_dialog; }
    boost::shared_ptr<CSaveNoticeDialog> GetSaveNoticeDialog() const
    {
        return _save_notice_dialog;
    }

private:
    // The dialogs that join a scene, in the order they join it; those not built are left out.
    std::vector<boost::shared_ptr<ovra::AWidget>> SceneDialogs() const;

    boost::shared_ptr<CGameTopPanel> _game_top_panel;
    boost::shared_ptr<CPauseDialog> _pause_dialog;
    boost::shared_ptr<CTrophyRoomDialog> _trophy_room_dialog;
    boost::shared_ptr<CHelpDialog> _help_dialog;
    boost::shared_ptr<CIntroDialog> _intro_dialog;
    boost::shared_ptr<CEpochSelectorDialog> _epoch_selector_dialog;
    boost::shared_ptr<CMoreGamesDialog> _more_games_dialog;
    boost::shared_ptr<CSaveNoticeDialog> _save_notice_dialog;
    boost::shared_ptr<CInfoHintDialog> _info_hint_dialog;
    boost::shared_ptr<CInfoHintDialog> _city_hint_dialog;
    boost::shared_ptr<CInfoHintDialog> _game_mode_hint_dialog;
    boost::shared_ptr<CArrowHintDialog> _arrow_hint_dialog;
    ovra::AScene* _scene = nullptr; // not owned
};
