#pragma once

#include "xml/xml_node.h"

#include <string>

// An element of a document written as text, selected by its path from the document's top
// ("GameSettings/Common"). The node keeps the document alive; it is invalid when the text does
// not parse or the path names nothing. Needs no test framework (xml_parsed_element.cpp).
ovra::CXmlNode ParsedElement(const std::string& text, const std::string& path);

// The same in a test, where a text that does not parse, or a path that names nothing, fails
// the test.
ovra::CXmlNode XmlElement(const std::string& text, const std::string& path);
