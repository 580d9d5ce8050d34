#pragma once

#include "game/game_systems.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

class CUser;

// The engine systems the game's long-lived objects talk to (named values and the notification
// hub) without the rest of the engine, the player's notifications as they were posted, and the
// game's holders emptied after each test. Depots are made from XML text in the test.
class GameObjectsFixture : public ::testing::Test, private ovra::IObserver {
protected:
    struct Notification {
        int kind;
        ovra::core::variant argument;
    };

    void SetUp() override;
    void TearDown() override;

    // The common depot from the attributes of "Common", the adventure depot from the inside
    // of "Adventure", the player (after them, as the start-up makes it).
    void MakeCommonDepot(const std::string& attributes = "");
    void MakeAdventureDepot(const std::string& inside = "");
    CUser& MakeUser();

    // The named value as its getter makes it now.
    static ovra::core::variant Refreshed(const std::string& name);

    std::vector<Notification> _notifications; // kinds 101 to 103

private:
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

    std::optional<GameSystems> _systems;
};
