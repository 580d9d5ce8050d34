#pragma once

#include "resources/gui_button_kinds.h"
#include "utils/gui_parsers/kind_origin.h"
#include "xml/xml_node.h"

#include <string>

namespace ovra {

// Readers of kind records from XML elements. Each leaves every field that its element does not
// mention at the value the record already has. A glyph without its "Sprite" element or with
// an empty "normal" sprite can only come from broken data and is a crush report naming the
// origin.

// "CLICK" or "" give BUTTON_MODE_CLICK, "LOCK" and "RADIO" their modes; any other word gives
// BUTTON_MODE_CLICK and false.
bool ParseButtonMode(int& mode, const std::string& word);

void ParseBorderSprite(const CXmlNode& node, SGuiBorderSprite& desc);
void ParseCornerSprite(const CXmlNode& node, SGuiCornerSprite& desc);
void ParsePanelDesc(const CXmlNode& node, SGuiPanelDesc& desc);
void ParseGlyphDesc(const CXmlNode& node, SGuiGlyphDesc& desc,
                    const SGuiKindOrigin& origin = {});
void ParseButtonDesc(const CXmlNode& node, SGuiButtonDesc& desc,
                     const SGuiKindOrigin& origin = {});

} // namespace ovra
