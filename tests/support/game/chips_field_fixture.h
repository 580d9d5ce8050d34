#pragma once

#include "game/game_objects_fixture.h"
#include "stepped_loop.h"

#include "Scenes/Game/GameField/chips_field.h"

#include <string>
#include <vector>

// The depots a chips layer reads, made from small documents in memory: the common rules (cells
// of 36 x 36, matches of 3), the adventure score tables, the chips of the game, the pictures of
// balls, locks and freezes, and a player in adventure mode.
//
// Chip types: 1 to 6 plain balls, 7 a bonus ball, 10 the puzzle ball, 11 the multi ball
// ('M'), 12 the bomb ball ('B').
void CreateChipsLayerDepots();
// The pictures of the balls for the balls' depot; with a sprite, every type shows it in every
// state it has.
std::string BallLooksText(const std::string& sprite = "");

// A level drawn as text: one string per row, one word per cell:
//   '.' an empty active cell, '#' an inactive cell, a digit, 'M' or 'B' a chip of that kind,
//   followed by any of: 'g' generator, 'l' one lock level more, 'f' one freeze level more,
//   'd' switched off (active but disabled), 'p' one puzzle layer more. Every cell that is not
//   '#' lies on a floor tile (type 0); its puzzle layers are of type 1. "#t" is a tile on a cell
//   that does not play.
// The words of one row.
std::vector<std::string> Words(const std::string& row);
// The level document of the rows.
std::string ChipsLevelText(const std::vector<std::string>& rows,
                           const std::string& use_ball_types = "1 2 3 4",
                           const std::string& settings = "");
// Makes the rows the level in play (its level depot) and reads them into the layer.
void LoadChipsLevel(CChipsField& field, const std::vector<std::string>& rows,
                    const std::string& use_ball_types = "1 2 3 4",
                    const std::string& settings = "");

// The chip types of the layer as rows in the same words ('.' no chip, '#' an inactive cell).
std::vector<std::string> ChipsRows(const CChipsField& field, int width, int height);

// A chips layer over the depots above with a level drawn as text. The loop clock is the
// test's (SteppedLoop). The level uses the plain ball types 1 to 4 unless told otherwise.
class ChipsFieldTest : public GameObjectsFixture {
public:
    static constexpr int multi_type = 11;
    static constexpr int bomb_type = 12;
    static constexpr int puzzle_type = 10;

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
