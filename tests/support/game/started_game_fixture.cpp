/*
 * Starts the engine with the game's description, registers its controls, then makes and starts the
 * game and runs start-up steps 0 through last_step; TearDown stops and frees these before the base
 * fixture shuts down the engine.
 */
#include "game/started_game_fixture.h"

#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"

#include "engine/controls.h"

void StartedGameTest::StartGame(int last_step)
{
    StartEngine(MakeGameEngineDesc());
    RegisterGameControls(*ovra::engine::controls.get());
    game.emplace();
    game->Start();
    for (int step = 0; step <= last_step; ++step)
        game->InitStep(step);
}

void StartedGameTest::TearDown()
{
    if (game)
        game->Stop();
    game.reset();
    DestroyUserProfiles();
    GameEngineFixture::TearDown();
}
