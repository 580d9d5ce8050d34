#pragma once

#include <functional>

// What the application asks of the user events. This stand-in holds no rules yet: the user
// events replace it with the depot that loads "Settings/user_events.xml".
class CUserEventDepot {
public:
    // Whether a rule waiting for a notification is met: its condition id and amount.
    using ConditionTest = std::function<bool(int condition, int amount)>;

    // Offers every rule that waits for notification `kind` to the test and fires the ones it
    // accepts.
    void Notify(int kind, const ConditionTest& test)
    {
        (void)kind;
        (void)test;
    }

    // A counter of the player grew by `gain` (notification 4).
    void OnResourceGain(int counter, int gain)
    {
        (void)counter;
        (void)gain;
    }
};
