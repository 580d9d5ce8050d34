#pragma once

#include "core/parsers.h"
#include "xml/xml_node.h"

namespace ovra {

// Reads "string", "style" and "angle" of the node; an absent attribute leaves its field as it was.
void ParseLabelDesc(LabelDesc& desc, const CXmlNode& node);

} // namespace ovra
