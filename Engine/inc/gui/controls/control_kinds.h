#pragma once

#include "resources/gui_button_kinds.h"
#include "resources/gui_control_kinds.h"
#include "xml/xml_node.h"

namespace ovra {

// A control's look: the record of the node's "kind" in the GUI kinds cache (which logs an
// unknown kind and falls back to the kind "0"); when the cache gives none, the record that the
// node describes itself. Either way the control gets its own copy.
SGuiPanelDesc FindPanelKind(const CXmlNode& node);
SGuiGlyphDesc FindGlyphKind(const CXmlNode& node);
SGuiButtonDesc FindButtonKind(const CXmlNode& node);
SGuiTrackBarDesc FindTrackBarKind(const CXmlNode& node);
SGuiProgressBarDesc FindProgressBarKind(const CXmlNode& node);
SGuiCheckBoxDesc FindCheckBoxKind(const CXmlNode& node);
SGuiIndicatorDesc FindIndicatorKind(const CXmlNode& node);

} // namespace ovra
