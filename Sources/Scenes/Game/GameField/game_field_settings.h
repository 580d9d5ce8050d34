#pragma once

#include "Scenes/Game/Depots/digit_emitters.h"
#include "Scenes/Game/GameField/cell_shape.h"

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "kernel/texture.h"

#include <array>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// How the field shows or hides itself: the 3D plane it plays the field's picture on, and the
// timing of the chips that grow or shrink row by row.
struct TransitionDesc {
    std::string sound;
    std::string ani_file;
    std::string plane_file;
    std::string bounding_box_file;
    ovra::core::ref_ptr<ovra::ITexture> back_texture; // fetched once, when the settings are read
    float chips_delay = 0.0f;
    float chips_time_correction = 0.0f;
    float alpha_time = 0.0f;
    int skip_ani_frames = 0;

    void Load(const ovra::CXmlNode& node);
};

// One of the tiles drawn along the field's outline.
struct BorderTile {
    int type = -1;
    float angle = 0.0f; // degrees
};

enum BorderTileSlot : int {
    BORDER_LEFT,
    BORDER_LEFT_TOP,
    BORDER_TOP,
    BORDER_RIGHT_TOP,
    BORDER_RIGHT,
    BORDER_TILE_COUNT
};

// The score that rises from a struck cell.
struct DigitEmitterSet {
    DigitEmitterNames digits;
    float digit_width = 0.0f;
    ovra::core::point offset;
};

// A caption with a number after it.
struct LabelCaption {
    std::string alias;
    ovra::core::point offset;
    ovra::core::point first_digit_offset;
    ovra::core::point next_digit_offset;
};

// The labels of a long match and of a combo; they share their digits.
struct MatchComboLabelSet {
    DigitEmitterNames digits;
    LabelCaption match;
    LabelCaption combo;
};

// The field's own tuning, from the game settings' "Common" element; read once at start-up and
// shared by every field.
struct GameFieldSettings {
    TransitionDesc appear;
    TransitionDesc disappear;
    std::array<BorderTile, BORDER_TILE_COUNT> fill_tiles;
    unsigned hide_time_ms = 0; // the chips' fade-out while the scene hides the field
    unsigned show_time_ms = 0; // and their fade-in afterwards
    std::string level_start_emitter;
    ovra::core::point level_start_offset;
    std::string level_start_sound;
    std::string selected_cell_sprite;
    std::string mouse_over_sprite;
    std::string bonus_over_sprite;
    // The two cells of the move a tutorial points at.
    std::string hinted_move_sprite;
    DigitEmitterSet score_label;
    float pos_combo_match_diff = 0.0f;
    MatchComboLabelSet match_combo_labels;
    unsigned no_moves_delay_ms = 2;
    int no_moves_kill_chips = 2;
    int min_moves_count = 3;
    CellShape multichip_explosion;
    CellShape bombchip_explosion;
    std::vector<std::string> fall_sounds;

    // The sound of the cascade (counting from 0): past the list's end, its last entry; empty
    // without a list.
    const std::string& FallSound(unsigned cascade) const;
};

// Reads the field's values. Absent values take the defaults above, except the three no-moves
// rules, which keep the values in force.
void ReadGameFieldSettings(const ovra::CXmlNode& common);
const GameFieldSettings& GetGameFieldSettings();

// Everything the field and its layers read from "Common": the field's values, then the tiles
// layer, the chips layer, the landing bounce and the move hint.
void LoadFieldCommonSettings(const ovra::CXmlNode& common);
