#pragma once

#include "game/chips_layer_level.h"
#include "game/game_objects_fixture.h"
#include "stepped_loop.h"

#include "Scenes/Game/GameField/chips_field.h"

#include <string>
#include <vector>

// Loads rows (chips_layer_level.h) as the level in play (its level depot) and reads them into
// the layer.
void LoadChipsLevel(CChipsField& field, const std::vector<std::string>& rows,
                    const std::string& use_ball_types = "1 2 3 4",
                    const std::string& settings = "");

// The rows one to a line and indented, for a failure message.
std::string RowsText(const std::vector<std::string>& rows);

// A chips layer over the depots of CreateChipsLayerDepots with a level drawn as text. The loop clock is the
// test's (SteppedLoop). The level uses the plain ball types 1 to 4 unless told otherwise.
class ChipsFieldTest : public GameObjectsFixture {
public:
    static constexpr int multi_type = multi_chip_type;
    static constexpr int bomb_type = bomb_chip_type;
    static constexpr int puzzle_type = puzzle_chip_type;

protected:
    void SetUp() override;

    // Reads the rows into the layer as a level in play (its types are those listed).
    void Load(const std::vector<std::string>& rows, const std::string& use_ball_types = "1 2 3 4",
              const std::string& settings = "");
    // The chip types as rows in the same words ('.' no chip, '#' an inactive cell).
    std::vector<std::string> Rows() const;
    int Cell(int column, int row) const;

    CChipsField& Field() { return _field; }
    SteppedLoop& Loop() { return _loop; }
    // Moves the loop clock on by ms and runs one update of the layer by as many seconds.
    void Advance(int ms);

private:
    SteppedLoop _loop;
    CChipsField _field;
    int _width = 0;
    int _height = 0;
    int _time_ms = 0;
};
