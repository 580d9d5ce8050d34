#pragma once

#include <string>

namespace ovra {
class CXmlFile;
}

// The document as the XML layer prints it, declaration first.
std::string XmlDocumentText(const ovra::CXmlFile& document);
