#pragma once

#include "engine/design_mode_provider.h"
#include "engine/loop_provider.h"

#include "debug_overlay.h"
#include "game_time.h"
#include "loop_timing.h"
#include "presented_rate.h"
#include "rest_rule.h"
#include "timing_counter.h"

#include <memory>
#include <string>

namespace ovra::engine_impl {

class CLoopSystem : public ILoop,
                    public IDesignModeProvider,
                    public core::managed_singleton<CLoopSystem, ILoopProvider> {
public:
    CLoopSystem(const LoopDesc& desc, std::unique_ptr<ILoopTiming> timing);
    ~CLoopSystem() override;

    core::singleton_ref<ILoop> GetLoop() override { return interface_ref<ILoop>(this); }

    int Run(std::shared_ptr<IRunnable> app) override;
    int Run(IRunnable* app) override;
    void SetFps(float fps) override;
    float GetFps() const override { return _fps; }
    float GetRealFps() const override { return _counter.GetRealFps(); }
    int GetFrameNumber() const override { return _counter.GetCount(); }
    int GetTime() const override { return _clock.GetMilliseconds(); }
    float GetTimeSeconds() const override { return _clock.GetSeconds(); }
    float GetDeltaTime() const override { return _dt; }
    float GetFrameInterval() const override;
    void ShowDebugInfo(bool show) override;
    bool IsDebugInfoShown() const override { return _overlay != nullptr; }
    void SetDesignMode(bool) override {}
    bool IsDesignMode() const override { return false; }

    void OnDesignEvent(int, int) override {}

private:
    // Result of one pass of the loop: go on, or end Run with this code.
    static constexpr int keep_running = 0;

    int Pass();
    bool IsResting();
    bool IsFrameDue();
    bool IsRestingFrameDue();
    void Frame();
    // The application's picture as it stands, drawn and shown; true when its scene could begin.
    bool DrawPicture();
    void RequestClose();

    std::unique_ptr<ILoopTiming> _timing;
    IRunnable* _app = nullptr;
    bool _clear;
    float _fps;
    bool _no_minimum;
    float _period;
    bool _closing = false;
    // The window was uncovered (or first shown by a window manager) since its last picture.
    bool _exposed = false;
    game_time _clock;
    float _dt = 0.0f;
    timing_counter _counter;
    presented_rate _presented;
    rest_rule _rest;
    std::string _debug_style;
    std::unique_ptr<debug_overlay> _overlay; // null while the overlay is off
};

// The loop on a clock and sleep of the caller's.
core::singleton_ref<ILoopProvider> CreateLoopSystem(const LoopDesc& desc,
                                                    std::unique_ptr<ILoopTiming> timing);

} // namespace ovra::engine_impl
