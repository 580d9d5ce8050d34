#pragma once

#include "game/panel_scene_fixture.h"

#include "Scenes/Game/GameField/game_field.h"
#include "stand_in_field_scene.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A game field on a real device with the depots of its layers (game/chips_field_fixture.h), tiles 0
// (grey floor), 1 (red) and 2 (blue) of one cell each, the field's settings from the test's
// text, a level clock and a loop clock the test moves, and a stand-in scene.
class GameFieldTest : public PanelSceneTest {
protected:
    static constexpr uint32_t grey = 0x404040u;
    static constexpr uint32_t red = 0xC00000u;
    static constexpr uint32_t blue = 0x0000C0u;
    // The chips' colour once UseBallPictures has given them a picture.
    static constexpr uint32_t ball_colour = 0x00C000u;

    void SetUp() override;
    void TearDown() override;

    // Gives the chips a green square of 24 x 24 (whatever types a fresh level chooses).
    void UseBallPictures();
    // The field's settings: the inside of a "Common" element; makes a new field.
    void UseSettings(const std::string& inside);
    // A fresh level drawn as rows (ChipsLevelText), or resumed with saved statistics; the
    // clock then shows `time_left` seconds left, as the scene's clock would.
    void Load(const std::vector<std::string>& rows, const std::string& use_ball_types = "1 2 3 4",
              const std::string& settings = "", const LevelPlayStatistics* saved = nullptr);
    void LoadText(const std::string& level, const LevelPlayStatistics* saved = nullptr);
    // Moves the loop and level clocks on by ms and runs one frame of the field with that time.
    void Step(int ms);
    // Frames of step_ms until the field posts a result, at most max_ms; the result.
    int RunUntilResult(int max_ms, int step_ms = 20);
    // The chip types as rows ('.' no chip, '#' an inactive cell).
    std::vector<std::string> Rows() const;

    CGameField& Field() { return *_field; }

    StandInFieldScene scene;
    float time_left = 60.0f;
    int loop_ms = 0;

private:
    boost::shared_ptr<CGameField> _field;
};
