#pragma once

#include "resources/gui_control_kinds.h"
#include "utils/gui_parsers/kind_origin.h"
#include "xml/xml_node.h"

#include <string>

namespace ovra {

// Readers of the track bar, progress bar, check box and indicator kinds, with the conventions
// of button_kind_parsers.h. A check box without "Box" or "Check" is a crush report naming the
// origin.

// False, and nothing read, when the element is absent.
bool ParseGlyphWithOffset(const CXmlNode& node, SGuiOffsetGlyph& desc,
                          const SGuiKindOrigin& origin = {});
void ParseTrackBarDesc(const CXmlNode& node, SGuiTrackBarDesc& desc,
                       const SGuiKindOrigin& origin = {});
// Words in capitals; any other word, or none, is PROGRESS_LINEAR.
int ParseProgressBarType(const std::string& word);
void ParseProgressBarDesc(const CXmlNode& node, SGuiProgressBarDesc& desc);
void ParseCheckBoxDesc(const CXmlNode& node, SGuiCheckBoxDesc& desc,
                       const SGuiKindOrigin& origin = {});
void ParseIndicatorDesc(const CXmlNode& node, SGuiIndicatorDesc& desc);

} // namespace ovra
