#pragma once

#include "core/ref_ptr.h"
#include "xml/xml_file.h"

#include <string>

namespace ovra::test {

// A document of a few lines of XML.
inline core::ref_ptr<CXmlFile> parse(const char* text)
{
    return core::ref_ptr<CXmlFile>(new CXmlFile(text, true));
}

// The document element of a few lines of XML; the document stays alive with the node.
inline CXmlNode element(const std::string& text)
{
    const core::ref_ptr<CXmlFile> file(new CXmlFile(text, true));
    return file->SelectNode("*");
}

} // namespace ovra::test
