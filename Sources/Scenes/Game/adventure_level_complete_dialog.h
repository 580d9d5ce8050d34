#pragma once

#include "Scenes/Game/GameField/level_play_statistics.h"

#include "core/ref_ptr.h"
#include "core/timer.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/audio.h"

#include <array>
#include <string>

namespace ovra {
class AWidgetContainer;
class CGuiEmitter;
class CGuiProgressBar;
class CGuiWinder;
} // namespace ovra

// The tally of a won adventure level in four phases: the time the level took, the time left,
// the resources won, then the time left draining out of the bars while the bonus resource it
// was worth counts up. A click hurries the tally; OK closes it once it is over, or by itself
// after the tally when OK was pressed during it. It only shows values: the player object
// chose the bonus resource and its amount when the level was booked.
class CAdventureLevelCompleteDialog : public ovra::CGuiDialogEx {
public:
    enum Result { RESULT_CLOSE = 2 };
    static constexpr int all_phases = -1;
    static constexpr int finished_phase = 5;

    explicit CAdventureLevelCompleteDialog(const ovra::CXmlNode& node);

    // Keeps a copy of the statistics and shows the dialog.
    void ShowWithStatistics(const LevelPlayStatistics& statistics);

    void OnShow() override;
    void OnHide() override {}
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;

    // A phase 1 to 4, or all_phases for all four in order.
    void StartPhase(int phase);
    bool IsPhaseRunning(int phase) const;

    bool IsStarted() const { return _started; }
    bool IsFast() const { return _fast; }
    bool IsFinished() const { return _finished; }
    int GetPhase() const { return _phase; }

    // The share of the time that was left, in percent: 0 when no time was played or left.
    static float TimeLeftPercent(float time, float time_left);

private:
    ovra::CGuiWinder& Winder(const char* id) const;
    ovra::CGuiWinder& BonusWinder() const;
    ovra::CGuiProgressBar& Bar(const char* id) const;
    ovra::CGuiEmitter& BonusEffect() const;
    void ShowBestTime();
    void FinishTally();
    void RestartWindingSound();

    ovra::AWidgetContainer& _controls;
    LevelPlayStatistics _statistics;
    float _fill_speed = 0.0f;
    struct WindSetting {
        float speed = 0.0f;
        float max_time = 0.0f;
    };
    std::array<WindSetting, 4> _resource_winds{};
    float _fast_multiplier = 4.0f;
    uint32_t _start_delay_ms = 0;
    uint32_t _close_delay_ms = 0;
    std::string _winding_sound;
    std::string _flush_water_sound;
    std::string _finish_sound;
    uint32_t _finish_delay_ms = 0;
    uint32_t _winding_period_ms = 0;
    bool _started = false;
    bool _fast = false;
    bool _close_requested = false;
    bool _finished = false;
    int _phase = 0;
    ovra::core::timer<ovra::core::loop_clock> _start_timer;
    ovra::core::timer<ovra::core::loop_clock> _close_timer;
    ovra::core::timer<ovra::core::loop_clock> _sound_timer;
    ovra::core::ref_ptr<ovra::IChannel> _winding_channel;
};
