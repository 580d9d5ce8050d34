/*
 * Reads the placed pictures and glyphs that several kind parsers share, keeping current values for
 * any attributes the element lacks.
 */
#include "utils/gui_parsers/part_readers.h"

#include "utils/gui_parsers/button_kind_parsers.h"

namespace ovra::gui_parsers_impl {

void ParsePlacedPart(const CXmlNode& node, const char* name_attribute, std::string& name,
                     float& width, float& height, core::point& offset)
{
    // The current name serves as the default, so a missing attribute keeps it.
    name = node.GetString(name_attribute, name.c_str());
    height = node.GetFloat("height", height);
    width = node.GetFloat("width", width);
    offset = node.GetPoint("offset", offset);
}

bool ParseGlyphAt(const CXmlNode& node, SGuiGlyphDesc& glyph, core::point& offset,
                  const SGuiKindOrigin& origin)
{
    if (!node.IsValid())
        return false;
    // The glyph is parsed before its offset, and only for an existing element.
    ParseGlyphDesc(node, glyph, origin);
    offset = node.GetPoint("offset", offset);
    return true;
}

} // namespace ovra::gui_parsers_impl
