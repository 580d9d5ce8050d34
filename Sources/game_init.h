#pragma once

// The application's start-up, cut into numbered steps that the splash scene runs one after
// another while it shows its progress.
class IGameInit {
public:
    virtual int GetStepCount() const = 0;
    // Runs one step; a number outside 0 to GetStepCount() - 1 does nothing.
    virtual void InitStep(int step) = 0;

protected:
    ~IGameInit() = default;
};
