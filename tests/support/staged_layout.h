#pragma once

#include "core/geometry.h"

#include <string>

namespace ovra {
class CXmlNode;
}

// Where the data puts a control given by its description, in its parent's coordinates: its size
// is its own width and height, or that of its sprite, or for a button or glyph that of the
// normal sprite of its kind, as the resource scripts cut them; a control with none of these has
// an empty rectangle.
ovra::core::irect ControlRect(const ovra::CXmlNode& control);

// The sprite that a button or glyph kind of the controls script (or of a script it includes)
// shows in the state ("normal", "hover", "pressed"); a kind that cannot be found fails the test.
std::string KindSprite(const std::string& kind, const char* state);

// Where the game's data puts a control: the ControlRect of control `id` of the dialog at
// `dialog` ("Menu/Dialogs/BottomMenuPanel") in a staged file, in the 1024 x 768 screen. A
// control that cannot be found fails the test and gives an empty rectangle.
ovra::core::irect StagedControlRect(const std::string& file, const std::string& dialog,
                                    const std::string& id);

// The element of the dialog, at any depth, whose attribute `key` is `value`: a control by its id
// by default, or a hint by the control it belongs to. One that cannot be found fails the test
// and gives an invalid node.
ovra::CXmlNode StagedElement(const std::string& file, const std::string& dialog,
                             const std::string& value, const std::string& element = "Control",
                             const char* key = "id");

inline ovra::core::ipoint Centre(const ovra::core::irect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
