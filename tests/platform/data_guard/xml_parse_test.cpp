#include "data_guard/float_to_int.h"
#include "data_guard/xml_parse.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

namespace {

TEST(SaturateToInt, TruncatesInsideTheRangeAndHoldsAtItsEnds)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(data_guard::saturate_to_int(2.9f), 2);
    EXPECT_EQ(data_guard::saturate_to_int(-2.9f), -2);
    EXPECT_EQ(data_guard::saturate_to_int(2147483648.0f), INT_MAX);
    EXPECT_EQ(data_guard::saturate_to_int(-2147483648.0f), INT_MIN);
    EXPECT_EQ(data_guard::saturate_to_int(-1e30f), INT_MIN);
    EXPECT_EQ(data_guard::saturate_to_int(inf), INT_MAX);
    EXPECT_EQ(data_guard::saturate_to_int(-inf), INT_MIN);
    EXPECT_EQ(data_guard::saturate_to_int(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(data_guard::saturate_to_int(2147483647.5), INT_MAX);
    EXPECT_EQ(data_guard::saturate_to_int(-2147483648.5), INT_MIN);
    EXPECT_EQ(data_guard::saturate_to_int(2147483646.9), 2147483646);
}

// The depth of the tree TinyXML builds, the elements on the longest path.
int tree_depth(const TiXmlNode& node)
{
    int deepest = 0;
    for (const TiXmlElement* child = node.FirstChildElement(); child; child = child->NextSiblingElement())
        deepest = std::max(deepest, tree_depth(*child));
    return node.ToElement() ? deepest + 1 : deepest;
}

// Each case nests three elements, some with markup in places TinyXML reads as something else.
// The walk must find the third element exactly when TinyXML builds it.
TEST(XmlNesting, TheWalkFindsTheElementsTinyXmlOpens)
{
    struct Case {
        const char* text;
        bool deeper_than_two;
    };
    const Case cases[] = {
        {"<a><b><c/></b></a>", true},
        {"<a><b/></a><a><b/></a>", false},
        {"<a><b></b><b>text</b></a>", false},
        {"<a x='</a></a>'><b><c/></b></a>", true},
        {"<a x=\"/>\" y='>'><b><c/></b></a>", true},
        {"<a><!-- </a></a> --><b><c/></b></a>", true},
        {"<a><![CDATA[</a></a>]]><b><c/></b></a>", true},
        {"<?xml version='</a></a>' ?><a><b><c/></b></a>", true},
        {"<a>x &lt;/a&gt; y<b> <c></c> </b></a>", true},
        {"<a><?pi </a> ?><b><c/></b></a>", true}, // the unknown tag ends inside the end tag
        {"<a x=y/><a><b/></a>", false},
        {"<a><b></c><b><c/></b></b></a>", false}, // TinyXML stops at the wrong end tag
        {"<!DOCTYPE a [<!ELEMENT a ANY>]><a><b><c/></b></a>", false}, // nor reads past "]>"
        {"\xef\xbb\xbf<a><b attr=\"\xc3\xa9\"><c/></b></a>", true},
        {"<a><b>\n<c\n/></b></a>", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data_guard::nesting_deeper_than(c.text, 2) != nullptr, c.deeper_than_two) << c.text;
        TiXmlDocument document;
        document.Parse(c.text);
        EXPECT_EQ(tree_depth(document) > 2, c.deeper_than_two) << "TinyXML: " << c.text;
    }
}

std::string nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<e>";
    for (int i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

TEST(XmlNesting, ParseRefusesADeepDocumentBeforeTinyXmlRecurses)
{
    TiXmlDocument allowed;
    EXPECT_FALSE(data_guard::parse_xml(allowed, nested(data_guard::max_xml_depth)));
    EXPECT_EQ(tree_depth(allowed), data_guard::max_xml_depth);

    // Deep enough to overflow the stack of an optimised build.
    const std::string deep = "<?xml version=\"1.0\"?>\n" + nested(40000);
    TiXmlDocument refused;
    const auto failure = data_guard::parse_xml(refused, deep);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "Elements nested deeper than 256");
    EXPECT_EQ(failure->row, 2);
    EXPECT_EQ(failure->column, 3 * 256 + 1);
    EXPECT_EQ(refused.FirstChild(), nullptr) << "nothing is built";
}

// An element's attributes as TinyXML reads them: a="0" b="0" and so on, each name different.
std::string with_attributes(int count)
{
    std::string text = "<a";
    for (int i = 0; i < count; ++i)
        text += " n" + std::to_string(i) + "=\"0\"";
    return text + "/>";
}

TEST(XmlLimits, ManyAttributesOnOneElementAreRefusedBeforeTinyXmlReadsThem)
{
    TiXmlDocument allowed;
    EXPECT_FALSE(data_guard::parse_xml(allowed, "<r>" + with_attributes(256) + "</r>"));
    EXPECT_STREQ(allowed.RootElement()->FirstChildElement()->Attribute("n255"), "0");

    // TinyXML alone takes seconds over these: each attribute is looked up among the others.
    TiXmlDocument refused;
    const auto failure =
        data_guard::parse_xml(refused, "<r>\n  " + with_attributes(100000) + "</r>");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "An element with more than 256 attributes");
    EXPECT_EQ(failure->row, 2);
    EXPECT_EQ(failure->column, 3);
    EXPECT_EQ(refused.FirstChild(), nullptr) << "nothing is built";
}

TEST(XmlLimits, ADocumentLongerThanTheLimitIsRefusedUnread)
{
    // Well-formed all through: only its length refuses it.
    const std::string text = "<a>" + std::string(data_guard::max_xml_bytes - 6, ' ') + "</a>";
    TiXmlDocument refused;
    const auto failure = data_guard::parse_xml(refused, text);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "Document of 16777217 bytes, more than 16777216");
    EXPECT_EQ(refused.FirstChild(), nullptr);
}

TEST(XmlNesting, ParseReportsTinyXmlsErrorsAndNeedsNoTerminatingZero)
{
    TiXmlDocument document;
    const std::string_view bytes("<a v=\"1\"/>trailing", 10);
    EXPECT_FALSE(data_guard::parse_xml(document, bytes));
    EXPECT_STREQ(document.RootElement()->Attribute("v"), "1");

    TiXmlDocument broken;
    const auto failure = data_guard::parse_xml(broken, "<a>\n<b>\n</a>");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->description, "Error reading end tag.");
    EXPECT_EQ(failure->row, 3);
}

} // namespace
