#pragma once

#include "core/geometry.h"

#include <string>

// Where the game's data puts a control: the rectangle of control `id` of the dialog at `dialog`
// ("Menu/Dialogs/BottomMenuPanel") in a staged file, in the 1024 x 768 screen. Its size is its
// own width and height, or that of its sprite, or that of the normal sprite of its kind, as the
// resource scripts cut them; a control with none of these (a label) has an empty rectangle at
// its place. A control that cannot be found fails the test and gives an empty rectangle.
ovra::core::irect StagedControlRect(const std::string& file, const std::string& dialog,
                                    const std::string& id);

inline ovra::core::ipoint Centre(const ovra::core::irect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
