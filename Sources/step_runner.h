#pragma once

// Runs a scene's flow (open a dialog, wait for it, fade, load the next level...) as a chain of
// small steps, one call a frame, so that no frame ever waits. A step is a member function of the
// owner; it says what comes next by calling SetSubStep (run again next frame at that part),
// Finish (the flow ends and the owner's state comes back) or Finish then SetStep (the next step
// runs at once, in the same frame). While a step runs, the state word is 1.
template <class Owner>
class CStepRunner {
public:
    using Step = void (Owner::*)();

    static constexpr int step_running = 1;

    explicit CStepRunner(Owner* owner) : _owner(owner) {}

    // Ignored while a step runs: a step that chains calls Finish first.
    void SetStep(Step step)
    {
        if (_state == step_running)
            return;
        _saved_state = _state;
        _step = step;
        _sub_step = 0;
        _state = step_running;
        _repeat = true;
    }

    void Finish()
    {
        if (_state != step_running)
            return;
        _step = nullptr;
        _sub_step = 0;
        _state = _saved_state;
    }

    void SetSubStep(int sub_step)
    {
        if (_state == step_running)
            _sub_step = sub_step;
    }

    // A running step keeps the state at 1; the state it set comes back when the flow ends.
    void SetState(int state)
    {
        if (_state != step_running)
            _state = state;
    }

    // Once a frame, from the owner's update.
    void Run()
    {
        if (_state != step_running || !_step)
            return;
        do {
            _repeat = false;
            (_owner->*_step)();
        } while (_step && _repeat);
    }

    int GetState() const { return _state; }
    int GetSubStep() const { return _sub_step; }
    bool IsRunning() const { return _state == step_running; }
    bool IsCurrentStep(Step step) const { return IsRunning() && _step == step; }

private:
    int _state = 0;
    int _saved_state = 0;
    Owner* _owner;
    Step _step = nullptr;
    int _sub_step = 0;
    bool _repeat = false;
};
