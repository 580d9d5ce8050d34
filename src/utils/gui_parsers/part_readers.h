#pragma once

#include "resources/gui_button_kinds.h"
#include "utils/gui_parsers/kind_origin.h"
#include "xml/xml_node.h"

#include <string>

namespace ovra::gui_parsers_impl {

// Parts that several kinds are made of. Like the kind readers, each leaves what its element
// does not mention at the value it already has.

// A named picture with its size and offset: the name from the attribute given, the rest from
// "width", "height" and "offset".
void ParsePlacedPart(const CXmlNode& node, const char* name_attribute, std::string& name,
                     float& width, float& height, core::point& offset);

// A glyph and its "offset"; false, and nothing read, when the element is absent.
bool ParseGlyphAt(const CXmlNode& node, SGuiGlyphDesc& glyph, core::point& offset,
                  const SGuiKindOrigin& origin);

} // namespace ovra::gui_parsers_impl
