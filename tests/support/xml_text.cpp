#include "xml_text.h"

#include "core/ref_ptr.h"
#include "xml/xml_file.h"

#include <gtest/gtest.h>

ovra::CXmlNode XmlElement(const std::string& text, const std::string& path)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file = new ovra::CXmlFile(text, true);
    ovra::CXmlNode node = file->SelectNode(path);
    EXPECT_TRUE(node.IsValid()) << path << " in " << text;
    return node;
}
