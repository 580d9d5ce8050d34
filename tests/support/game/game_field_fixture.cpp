/*
 * Builds a game field on the panel scene fixture. SetUp registers a level clock that reads a
 * counter kept here, makes the chips layers' depots and three tile types from generated XML, and
 * then makes a field with empty settings. Load and LoadText hand level XML to the field and then
 * overwrite its time left. Step moves the loop clock and the level clock by the same milliseconds
 * before one field update. TearDown drops the field before the level depot and clears the clock
 * before the base fixture goes.
 */
#include "game/game_field_fixture.h"

#include "game/chips_field_fixture.h"
#include "xml_text.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "depot_providers.h"

#include "core/timer.h"

#include <boost/make_shared.hpp>

namespace {

// Milliseconds the registered level clock reports. SetUp sets it to 0 and only Step moves it, so
// each test starts at 0.
int level_time_ms = 0;
int LevelTime() { return level_time_ms; }

} // namespace

void GameFieldTest::SetUp()
{
    PanelSceneTest::SetUp();
    // The clock is registered before UseSettings makes the first field, and TearDown clears it
    // only after the field is gone.
    ovra::core::register_level_clock(&LevelTime);
    level_time_ms = 0;
    CreateChipsLayerDepots();
    std::string tiles = "<Tiles>";
    // Each tuple gives a 36 x 36 solid sprite named after its colour and a Tile with four states
    // that uses that sprite by default; type 1, for example, becomes type='1'
    // default_sprite='red'.
    for (const auto& [type, name, rgb] : {std::tuple{0, "grey", grey}, std::tuple{1, "red", red},
                                          std::tuple{2, "blue", blue}}) {
        AddSolidSprite(name, 36, 36, rgb);
        tiles += "<Tile type='" + std::to_string(type) + "' default_sprite='" + name +
                 "'><State name='DEFAULT'/><State name='DEAD'/><State name='LIGHTWAVE'/>"
                 "<State name='GLOW'/></Tile>";
    }
    tiles_depot_holder.Create(XmlElement(tiles + "</Tiles>", "Tiles"), "Tile");
    UseSettings("");
}

void GameFieldTest::TearDown()
{
    // The field goes first, before the level depot is destroyed and the clock is unregistered.
    _field.reset();
    DestroyLevelDepot();
    ovra::core::register_level_clock(nullptr);
    PanelSceneTest::TearDown();
}

void GameFieldTest::UseBallPictures()
{
    AddSolidSprite("ball", 24, 24, ball_colour);
    // The old balls depot is destroyed before a new one is made from the ball looks text.
    DestroyFieldBallsDepot();
    field_balls_depot_holder.Create(XmlElement(BallLooksText("ball"), "Balls"), "Ball");
}

void GameFieldTest::UseSettings(const std::string& inside)
{
    // The old field is released before the shared common settings are reloaded, and the new field
    // is made only after them.
    _field.reset();
    CGameField::LoadCommonSettings(XmlElement("<Common>" + inside + "</Common>", "Common"));
    _field = boost::make_shared<CGameField>(nullptr, &scene);
}

void GameFieldTest::Load(const std::vector<std::string>& rows, const std::string& use_ball_types,
                         const std::string& settings, const LevelPlayStatistics* saved)
{
    LoadText(ChipsLevelText(rows, use_ball_types, settings), saved);
}

void GameFieldTest::LoadText(const std::string& level, const LevelPlayStatistics* saved)
{
    _field->LoadLevel(XmlElement(level, "Level"), saved, 1);
    // This overwrites whatever the level set, so the field shows the fixture's time_left, 60 by
    // default.
    _field->GetStatistics().time_left = time_left;
}

void GameFieldTest::Step(int ms)
{
    loop_ms += ms;
    level_time_ms += ms;
    loop.SetTime(loop_ms);
    loop.NextFrame();
    // The field takes seconds: 20 ms becomes 0.02.
    _field->Update(static_cast<float>(ms) / 1000.0f);
}

int GameFieldTest::RunUntilResult(int max_ms, int step_ms)
{
    // The result is checked before each step, so a field that already has a result runs no frame.
    // Time can overshoot max_ms: with max_ms 100 and step_ms 30, four steps run, 120 ms in all.
    for (int ms = 0; ms < max_ms && _field->GetResult() == FIELD_RESULT_NONE; ms += step_ms)
        Step(step_ms);
    return _field->GetResult();
}

std::vector<std::string> GameFieldTest::Rows() const
{
    // The level depot is dereferenced, so a level must have been loaded first.
    const CLevelDepot& level = *level_depot_holder.Get();
    return ChipsRows(_field->GetChips(), level._field_width, level._field_height);
}
