#pragma once

#include "Scenes/Game/GameField/cell_shape.h"

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "kernel/texture.h"

#include <array>
#include <string>
#include <vector>

// How the field shows or hides itself: its picture on an animated plane, the chips growing or
// shrinking row by row.
struct TransitionDesc {
    std::string sound;
    std::string ani_file;
    std::string plane_file;
    std::string bounding_box_file;
    ovra::core::ref_ptr<ovra::ITexture> back_texture; // held from the reading of the settings on
    float chips_delay = 0.0f;                          // seconds
    float chips_time_correction = 0.0f;                // seconds
    float alpha_time = 0.0f;                           // seconds
    int skip_ani_frames = 0;
};

// A tile drawn along the field's outline.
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

// The particle effects of a number shown at a cell, one per decimal digit.
struct DigitEmitterSet {
    std::array<std::string, 10> digits;
    float digit_width = 0.0f;
    ovra::core::point offset;
};

// The caption of a match or combo label and where its digits go.
struct LabelCaption {
    std::string alias;
    ovra::core::point offset;
    ovra::core::point first_digit_offset;
    ovra::core::point next_digit_offset;
};

struct MatchComboLabelSet {
    std::array<std::string, 10> digits;
    LabelCaption match;
    LabelCaption combo;
};

// The field's own tuning, shared by every field and read once at start-up
// (CGameField::LoadCommonSettings).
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
    DigitEmitterSet score_label;
    float pos_combo_match_diff = 0.0f;
    MatchComboLabelSet match_combo_labels;
    unsigned no_moves_delay_ms = 2;
    int no_moves_kill_chips = 2;
    int min_moves_count = 3;
    CellShape multichip_explosion;
    CellShape bombchip_explosion;
    std::vector<std::string> fall_sounds; // by cascade; later cascades repeat the last
};

const GameFieldSettings& GetGameFieldSettings();
