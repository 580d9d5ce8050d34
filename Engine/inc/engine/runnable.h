#pragma once

// The three per-frame steps the main loop drives (input, update, render), and the runnable that
// joins them with the application's life-cycle events. The game's application object and every
// widget of the GUI tree implement this family.

namespace ovra {

class IInputable {
public:
    virtual void ProcessInput(float dt) = 0;
    virtual ~IInputable() = default;
};

class IUpdatable {
public:
    // False asks the loop to close the application.
    virtual bool Update(float dt) = 0;
    virtual ~IUpdatable() = default;
};

class IRenderable {
public:
    virtual void Render() = 0;
    virtual ~IRenderable() = default;
};

// Implementers that need nothing of an event do nothing and return true where a result is asked.
class IRunnable : public IInputable, public IUpdatable, public IRenderable {
public:
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool OnActivate() = 0;
    virtual bool OnDeactivate() = 0;
    virtual bool OnClose() = 0;
    virtual bool OnDeviceReset() = 0;
};

} // namespace ovra
