#pragma once

#include "Scenes/Game/GameField/field_outline.h"

#include <functional>
#include <vector>

// What a cell shows in the picture of the field's frame: the field's own tiles, the background
// texture, or one of the border tiles along the outline.
enum FrameCellClass : int {
    FRAME_OUTSIDE,
    FRAME_BACKGROUND,
    FRAME_LEFT,
    FRAME_TOP_LEFT,
    FRAME_TOP,
    FRAME_TOP_RIGHT,
    FRAME_RIGHT,
};

// One class per cell (index = column + row * width). Inactive cells enclosed by the field show
// the background like the cells that play; areas open to the field's edge stay outside, but
// those reachable from just inside the frame ring are background again.
std::vector<FrameCellClass> ClassifyFrameCells(int width, int height, const FieldOutline& outline,
                                               const std::function<bool(int)>& is_tile,
                                               const std::function<bool(int)>& is_active);
