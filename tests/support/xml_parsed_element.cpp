/*
 * Parses text into a new reference-counted document and selects the node at path from its top.
 */
#include "xml_text.h"

#include "core/ref_ptr.h"
#include "xml/xml_file.h"

ovra::CXmlNode ParsedElement(const std::string& text, const std::string& path)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file = new ovra::CXmlFile(text, true);
    return file->SelectNode(path);
}
