#pragma once

#include "engine/runnable.h"

#include <functional>
#include <string>
#include <vector>

// The calls a test records, one a line, in the order they came: the application's, and those of
// whatever else the test puts in its way (an input, a drawing device).
using step_log = std::vector<std::string>;

// An application whose update runs a test's step for each frame (1-based); without one it
// keeps running. It records every call it gets.
class scripted_app : public ovra::IRunnable {
public:
    explicit scripted_app(step_log& steps) : _steps(steps) {}

    std::function<bool(int frame, float dt)> on_update;
    int frames = 0;

    void ProcessInput(float) override { _steps.push_back("ProcessInput"); }
    bool Update(float dt) override
    {
        _steps.push_back("Update");
        ++frames;
        return on_update ? on_update(frames, dt) : true;
    }
    void Render() override { _steps.push_back("Render"); }
    void Start() override { _steps.push_back("Start"); }
    void Stop() override { _steps.push_back("Stop"); }
    bool OnActivate() override { return Event("OnActivate"); }
    bool OnDeactivate() override { return Event("OnDeactivate"); }
    bool OnClose() override { return Event("OnClose"); }
    bool OnDeviceReset() override { return Event("OnDeviceReset"); }

private:
    bool Event(const char* name)
    {
        _steps.push_back(name);
        return true;
    }
    step_log& _steps;
};
