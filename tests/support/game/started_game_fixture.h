#pragma once

#include "game.h"
#include "game_engine_fixture.h"

#include <optional>

// The game started over its own data, as the loop starts it, through its first start-up steps.
class StartedGameTest : public GameEngineFixture {
protected:
    // The engine, the game's controls and the start-up steps 0 to last_step.
    void StartGame(int last_step);
    // Widgets the test made are to be freed before this runs.
    void TearDown() override;

    std::optional<CGame> game;
};
