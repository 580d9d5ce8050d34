/*
 * Wraps ParsedElement so that an invalid node fails the current test, reporting the path and the
 * text.
 */
#include "xml_text.h"

#include <gtest/gtest.h>

ovra::CXmlNode XmlElement(const std::string& text, const std::string& path)
{
    ovra::CXmlNode node = ParsedElement(text, path);
    EXPECT_TRUE(node.IsValid()) << path << " in " << text;
    return node;
}
