#pragma once

#include "core/accessors.h"
#include "engine/loop.h"

// A loop whose frame number, game clock and last frame step the caller (a test, the field
// runner) sets by hand; it fills the loop cell while it lives.
class SteppedLoop : public ovra::ILoop {
public:
    SteppedLoop() { ovra::core::accessor<ovra::ILoop>::Fill({this, &_alive}); }
    ~SteppedLoop() override { ovra::core::accessor<ovra::ILoop>::Clear(); }

    void NextFrame() { ++_frame; }
    void SetTime(int ms) { _time_ms = ms; }
    void SetDeltaTime(float seconds) { _delta_time = seconds; }

    int Run(std::shared_ptr<ovra::IRunnable>) override { return 1; }
    int Run(ovra::IRunnable*) override { return 1; }
    void SetFps(float) override {}
    float GetFps() const override { return 0.0f; }
    float GetRealFps() const override { return 0.0f; }
    int GetFrameNumber() const override { return _frame; }
    int GetTime() const override { return _time_ms; }
    float GetTimeSeconds() const override { return static_cast<float>(_time_ms) / 1000.0f; }
    float GetDeltaTime() const override { return _delta_time; }
    float GetFrameInterval() const override { return 0.0f; }
    void ShowDebugInfo(bool) override {}
    bool IsDebugInfoShown() const override { return false; }
    void SetDesignMode(bool) override {}
    bool IsDesignMode() const override { return false; }

private:
    int _frame = 0;
    int _time_ms = 0;
    float _delta_time = 0.0f;
    bool _alive = true;
};
