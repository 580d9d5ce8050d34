#pragma once

#include "xml/xml_node.h"

#include <string>

// An element of a document written as text in a test, selected by its path from the document's
// top ("GameSettings/Common"). The node keeps the document alive; a text that does not parse, or
// a path that names nothing, fails the test and gives an invalid node.
ovra::CXmlNode XmlElement(const std::string& text, const std::string& path);
