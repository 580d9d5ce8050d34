#pragma once

#include <string>
#include <vector>

class CChipsField;

// The chips layer's depots and levels as text, for the layer's tests and fuzz targets alike:
// nothing here needs a test framework.
//
// Chip types: 1 to 6 plain balls, 7 a bonus ball, 10 the puzzle ball, 11 the multi ball
// ('M'), 12 the bomb ball ('B').
inline constexpr int puzzle_chip_type = 10;
inline constexpr int multi_chip_type = 11;
inline constexpr int bomb_chip_type = 12;

// The depots a chips layer reads, made from small documents in memory: the common rules (cells
// of 36 x 36, matches of 3), the chips of the game and the pictures of balls, locks and
// freezes. CreateChipsLayerDepots adds the adventure score tables and a player in adventure
// mode; CreateChipsDepots makes a layer without a player.
void CreateChipsLayerDepots();
void CreateChipsDepots();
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

// The chip types of the layer as rows in the same words ('.' no chip, '#' an inactive cell).
std::vector<std::string> ChipsRows(const CChipsField& field, int width, int height);

// The end of a step of the field while chips fall, as the field runs it once the fall time has
// passed: the chips of the last pass arrive, the landed ones bounce, falls crack freezes, the
// generators refill and the next pass starts. Whether a chip moved.
bool EndFallStep(CChipsField& field);
