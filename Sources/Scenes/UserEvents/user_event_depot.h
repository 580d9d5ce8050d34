#pragma once

#include "Scenes/UserEvents/user_event_records.h"

#include <functional>
#include <string>
#include <vector>

struct LevelPlayStatistics;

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

    // A level was won (notification 8), a construction built (12) or upgraded (13).
    void OnLevelCompleted(const LevelPlayStatistics& statistics) { (void)statistics; }
    void OnConstructionBuilt(const std::string& name) { (void)name; }
    void OnConstructionUpgraded(const std::string& name, unsigned upgrade)
    {
        (void)name;
        (void)upgrade;
    }

    // The events of game lifespan of a mode: back to their defaults for a new game, and their
    // states kept and put back for the start of an adventure epoch.
    void ResetForNewGame(int mode) { (void)mode; }
    std::vector<UserEventStateData> SaveStates(int mode) const
    {
        (void)mode;
        return {};
    }
    void RestoreStates(const std::vector<UserEventStateData>& states) { (void)states; }
};
