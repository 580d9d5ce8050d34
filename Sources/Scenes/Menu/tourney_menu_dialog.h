#pragma once

#include "Scenes/Menu/info_panel_fader.h"

#include "core/geometry.h"
#include "core/timer.h"
#include "engine/observers.h"
#include "gui/widget/gui_dialog.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ovra {
class CGuiPageControl;
}

// The tourney screen of the main menu: the tourney levels page by page, each open level with
// the medal of the player's record on it and each page with its cup (the worst medal on the
// page), an info panel that fades in for the level pointed at, and the ranking of every
// player of the installation. A click on an open level leaves the level and the player's best
// time on it for the menu scene. Back from a level with a better medal, the level and the
// page's cup play their upgrade effects before the new medal and cup show.
class CTourneyDialog : public ovra::CGuiDialog, public ovra::AObserver {
public:
    enum Result { RESULT_BACK = 1, RESULT_LEVEL_CHOSEN = 4 };

    // Medals and cups: lower is better.
    enum Medal { MEDAL_GOLD = 0, MEDAL_SILVER = 1, MEDAL_BRONZE = 2, MEDAL_NONE = 3 };

    explicit CTourneyDialog(const ovra::CXmlNode& node);

    void OnShow() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlEnter(ovra::CGuiControl* control) override;
    void OnControlLeave(ovra::CGuiControl* control) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnNotify(int, const ovra::core::variant&, const ovra::core::variant&) override {}

    // Starts the pending medal and cup upgrades; the menu calls it once the dialog is open.
    void PlayUpgradeEffects();

    // After RESULT_LEVEL_CHOSEN: the level and the player's record on it (-1 none).
    int GetChosenLevel() const { return _chosen_level; }
    float GetChosenBestTime() const { return _chosen_best_time; }

private:
    enum InfoPanelMode { SHOW_LEVEL = 0, HIDE_LEVEL = 1, SHOW_SELECT = 2, HIDE_SELECT = 3 };

    struct MedalUpgrade {
        bool pending = false;
        int slot = -1;
        int old_medal = MEDAL_NONE;
        int new_medal = MEDAL_NONE;
    };
    struct CupUpgrade {
        bool pending = false;
        int old_cup = MEDAL_NONE;
        int new_cup = MEDAL_NONE;
    };

    void ReadSettings(const ovra::CXmlNode& node);
    void CollectInfoPanel(const std::string& panel_id, bool hide);
    void RefreshPage();
    // Previous and Next show only where there is a page to turn to; "ID_PAGE_NUMBER" says which.
    void ShowPageTurns();
    void FillRecordsTable();
    // Starts the fade of a panel; the panel's id, or empty when the dialog has no such panel.
    // An open level keeps its id, any other comes back as -1.
    std::string ShowInfoPanel(int& level, const std::string& slot, InfoPanelMode mode);
    void FillLevelInfo(const std::string& panel_id, int level);
    void ShowMedal(int slot, int medal, bool show);
    static void SetTimeLabel(const ovra::AWidgetContainer& container, const std::string& id,
                             float time);
    // The level of a level button or of the lock over its slot; -1 for any other control.
    int PointedLevel(const ovra::CGuiControl& control, std::string& slot) const;
    bool IsLevelOpen(int level) const;
    int CurrentPage() const;
    void StopEmitter(const std::string& id);
    void StopMedalUpgrade();
    void StopCupUpgrade();
    void ShowCup(int cup);

    int _chosen_level = -1;
    float _chosen_best_time = -1.0f;
    ovra::AWidgetContainer* _box; // the page of ID_BOX, or the dialog itself
    boost::shared_ptr<ovra::CGuiPageControl> _levels;
    std::map<std::string, std::shared_ptr<const InfoPanelLabels>> _info_panels;
    std::vector<InfoPanelFader> _faders;
    ovra::core::timer<ovra::core::loop_clock> _medal_upgrade_timer;
    ovra::core::timer<ovra::core::loop_clock> _cup_upgrade_timer;
    MedalUpgrade _medal_upgrade;
    CupUpgrade _cup_upgrade;

    float _info_appear_delay = 0.0f;
    float _info_appear_speed = 100.0f;
    float _info_disappear_delay = 0.0f;
    float _info_disappear_speed = 150.0f;
    float _medal_appear_delay = 0.5f;
    ovra::core::point _emitter_offsets[3] = {}; // gold, silver, bronze
    std::string _medal_sound;
    float _cup_appear_delay = 0.5f;
    std::string _cup_sound;
};
