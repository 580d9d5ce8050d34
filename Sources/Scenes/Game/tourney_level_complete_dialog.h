#pragma once

#include "User/hiscores.h"

#include "core/timer.h"
#include "gui/widget/gui_dialog_ex.h"

#include <string>

struct LevelPlayStatistics;

// The result of a completed tourney level, which is already booked in the level's records: the
// time of this play and its place, the player's best time and place, the level record or the
// news that this play set it, and the medal, which appears with an effect and a sound a moment
// after the dialog has opened. Replay or back to the menu.
class CTourneyLevelCompleteDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_MENU = 4, RESULT_REPLAY = 5 };

    explicit CTourneyLevelCompleteDialog(const ovra::CXmlNode& node);

    // The statistics stay the field's; the dialog reads them while it shows.
    void ShowResult(const LevelPlayStatistics* statistics);

    void OnShow() override;
    bool Update(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;

private:
    void ShowPlayerBest(const CHiscores::AdventureTable& records);
    void ShowRecord(const CHiscores::AdventureTable& records, int place);
    void ShowMedal(int level, float time);

    const LevelPlayStatistics* _statistics = nullptr;
    bool _medal_appear_started = false;
    ovra::core::timer<ovra::core::loop_clock> _medal_appear_timer;
    float _medal_appear_delay;
    std::string _medal_appear_sound;
    // The texts of the best labels from the data, put back after a showing without a record.
    std::string _best_time_alias;
    std::string _best_place_alias;
};
