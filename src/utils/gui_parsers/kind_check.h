#pragma once

#include "utils/gui_parsers/kind_origin.h"
#include "xml/xml_node.h"

#include <source_location>

namespace ovra::gui_parsers_impl {

// A check of kind data that only a broken file can fail: a failure is a crush report of the
// assertion, its text naming the file and the kind the element belongs to.
void RequireKindData(bool condition, const char* expression, const CXmlNode& node,
                     const SGuiKindOrigin& origin,
                     std::source_location where = std::source_location::current());

} // namespace ovra::gui_parsers_impl
