#pragma once

#include "engine/runnable.h"

#include <memory>

namespace ovra {

// The one loop that drives the program: pumps window messages, paces frames, keeps the game
// clock and runs the application's input, update and render steps each frame.
class ILoop {
public:
    // Holds the application for the duration and runs it. 1: no application or it asked to
    // close; 2: the window was closed otherwise; 3: a crush ended the loop.
    virtual int Run(std::shared_ptr<IRunnable> app) = 0;
    virtual int Run(IRunnable* app) = 0;
    virtual void SetFps(float fps) = 0;
    // The requested rate.
    virtual float GetFps() const = 0;
    // The measured rate.
    virtual float GetRealFps() const = 0;
    // Frames run so far.
    virtual int GetFrameNumber() const = 0;
    // The game clock in milliseconds.
    virtual int GetTime() const = 0;
    virtual float GetTimeSeconds() const = 0;
    // The last frame step in seconds, after the stall clamp.
    virtual float GetDeltaTime() const = 0;
    // The real interval between the last two frames in seconds, unclamped.
    virtual float GetFrameInterval() const = 0;
    virtual void ShowDebugInfo(bool show) = 0;
    virtual bool IsDebugInfoShown() const = 0;
    virtual void SetDesignMode(bool on) = 0;
    virtual bool IsDesignMode() const = 0;
    virtual ~ILoop() = default;
};

} // namespace ovra
