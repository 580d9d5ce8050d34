#pragma once

#include "engine/runnable.h"

// Draws colour bars over the whole logical screen in its first frame and asks to close in the
// second. With crush set, its first update reports a crush instead.
class test_pattern_app : public ovra::IRunnable {
public:
    explicit test_pattern_app(bool crush) : _crush(crush) {}

    void ProcessInput(float) override {}
    bool Update(float dt) override;
    void Render() override;
    void Start() override {}
    void Stop() override {}
    bool OnActivate() override { return true; }
    bool OnDeactivate() override { return true; }
    bool OnClose() override { return true; }
    bool OnDeviceReset() override { return true; }

private:
    bool _crush;
    int _frames = 0;
};
