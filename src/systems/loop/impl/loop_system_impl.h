#pragma once

#include "engine/loop_provider.h"
#include "timing_counter.h"

#include <string>

namespace ovra::engine_impl {

class CLoopSystem : public ILoop, public core::managed_singleton<CLoopSystem, ILoopProvider> {
public:
    explicit CLoopSystem(const LoopDesc& desc);

    core::singleton_ref<ILoop> GetLoop() override { return interface_ref<ILoop>(this); }

    int Run(std::shared_ptr<IRunnable> app) override;
    int Run(IRunnable* app) override;
    void SetFps(float fps) override;
    float GetFps() const override { return _fps; }
    float GetRealFps() const override { return _counter.GetRealFps(); }
    int GetFrameNumber() const override { return _counter.GetCount(); }
    int GetTime() const override { return _time_ms; }
    float GetTimeSeconds() const override { return _time; }
    float GetDeltaTime() const override { return _dt; }
    float GetFrameInterval() const override;
    void ShowDebugInfo(bool show) override { _show_debug_info = show; }
    bool IsDebugInfoShown() const override { return _show_debug_info; }
    void SetDesignMode(bool) override {}
    bool IsDesignMode() const override { return false; }

private:
    // Result of one pass of the loop: go on, or end Run with this code.
    static constexpr int keep_running = 0;

    int Pass();
    bool IsFrameDue();
    void Frame();
    void AdvanceClock(float dt);
    void RequestClose();

    IRunnable* _app = nullptr;
    bool _clear;
    float _fps;
    bool _no_minimum;
    float _period;
    bool _closing = false;
    int32_t _time_ms = 0;
    float _time = 0.0f;
    float _time_whole = 0.0f;
    float _time_fraction = 0.0f;
    float _dt = 0.0f;
    timing_counter _counter;
    std::string _debug_style;
    bool _show_debug_info = false;
};

} // namespace ovra::engine_impl
