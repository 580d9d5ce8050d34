#pragma once

#include <tinyxml.h>

#include <optional>
#include <string>
#include <string_view>

namespace data_guard {

// Deeper than any document we write or ship, and shallow enough for TinyXML's recursion.
inline constexpr int max_xml_depth = 256;

struct XmlFailure {
    std::string description;
    int row = 0; // 1-based; 0 when unknown
    int column = 0;
};

// Where TinyXML's parse of text (ending in a zero) would first open an element deeper than
// max_depth; null when it never would.
const char* nesting_deeper_than(const char* text, int max_depth,
                                TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Parses text, which needs no terminating zero, into a fresh document. A document nested
// deeper than max_xml_depth is refused before TinyXML builds anything. Nothing when TinyXML
// parsed it without an error, else what went wrong and where.
std::optional<XmlFailure> parse_xml(TiXmlDocument& document, std::string_view text,
                                    TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

} // namespace data_guard
