#pragma once

#include <tinyxml.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace data_guard {

// Deeper than any document we write or ship, and shallow enough for TinyXML's recursion.
inline constexpr int max_xml_depth = 256;
// More attributes on one element than any document we write or ship: TinyXML's reading of
// an element costs the square of its attributes.
inline constexpr int max_xml_attributes = 256;
// Far larger than any document we write or ship; TinyXML's tree takes several times the text.
inline constexpr std::size_t max_xml_bytes = std::size_t{16} << 20;

struct XmlFailure {
    std::string description;
    int row = 0; // 1-based; 0 when unknown
    int column = 0;
};

// Where TinyXML's parse of text (ending in a zero) would first open an element deeper than
// max_depth; null when it never would.
const char* nesting_deeper_than(const char* text, int max_depth,
                                TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Parses text, which needs no terminating zero, into a fresh document. A document larger than
// max_xml_bytes, nested deeper than max_xml_depth or with an element of more than
// max_xml_attributes attributes is refused before TinyXML builds anything. Nothing when
// TinyXML parsed it without an error, else what went wrong and where (row 0 for the size).
std::optional<XmlFailure> parse_xml(TiXmlDocument& document, std::string_view text,
                                    TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

} // namespace data_guard
