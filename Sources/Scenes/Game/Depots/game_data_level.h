#pragma once

#include "Scenes/Game/Depots/game_data_chips.h"
#include "depot_providers.h"

#include "core/geometry.h"

#include <string>
#include <utility>
#include <vector>

namespace ovra {
class CXmlNode;
}

class IExplosionContainer;

// The geometry and settings of the level in play, from its "Level" element: the field's size in
// cells and place on the screen, the cell size, the play time, the chip types and the puzzle
// layers. Cells are numbered row by row: index = column + row * width.
class CLevelDepot {
public:
    struct PuzzleLayer {
        int tile = 0;
        float angle = 0.0f; // degrees
    };

    explicit CLevelDepot(const ovra::CXmlNode& level);

    bool IsValidCell(int index) const;
    // The cell under a screen point, or -1. The field's left and top edges are inside, its
    // right and bottom edges outside.
    int GetCellAt(float x, float y) const;
    int GetCellIndex(int column, int row) const;
    // The cell `columns` and `rows` away from a cell, or -1 when that lies beyond the row's end
    // or outside the field: the one neighbour test of the field.
    int GetNeighbour(int index, int columns, int rows) const;
    // Whether two cells are side by side in one row or one above the other.
    bool AreNeighbours(int a, int b) const;
    // False, and the outputs untouched, for an invalid index.
    bool GetCellColRow(int index, int& column, int& row) const;
    // (0, 0) for an invalid index.
    std::pair<int, int> GetCellPos(int index) const;
    ovra::core::point GetCellCenter(int index) const;
    bool GetCellCenterXY(int index, float& x, float& y) const;
    ovra::core::point GetCellOrigin(int index) const;
    // The cell's vertical centre line, top to bottom; zeros for an invalid index.
    std::pair<ovra::core::point, ovra::core::point> GetCellAxis(int index) const;

    void MoveField(const ovra::core::point& offset);
    // The level's chip types as the chips depot chooses them for the player's mode and level.
    void SelectChipTypes();

    int _cell_count = 0;
    int _field_width = 0;
    int _field_height = 0;
    ovra::core::point _field_origin; // top-left corner of cell 0
    float _play_time = 0.0f;
    int _allow_chip_types = 0;
    int _allow_bonus_types = 0;
    float _puzzle_ball_probability_at_start = 0.0f;
    float _puzzle_ball_probability = 0.0f;
    int _puzzle_ball_power = 0;
    std::vector<PuzzleLayer> _puzzles;
    std::vector<ChipDesc> used_chip_types;
    IExplosionContainer* _explosion_receiver = nullptr; // set by the field; not owned
    float _cell_width = 0.0f;
    float _cell_height = 0.0f;

private:
    void Load(const ovra::CXmlNode& level);
    void ReadUsedChipTypes(const std::string& text);
};

// Makes the level depot of a newly loaded level; the previous one must have been destroyed.
CLevelDepot* CreateLevelDepot(const ovra::CXmlNode& level);

// The depot of the level in play; only while there is one.
inline const CLevelDepot& LevelInPlay() { return *level_depot_holder.Get(); }
