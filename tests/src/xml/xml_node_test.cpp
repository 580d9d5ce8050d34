/*
 * Tests how CXmlNode turns attribute text into integers, booleans, hex, floats, rectangles, points
 * and scales, and when it falls back to the caller's default. Also tests how the Read forms report
 * whether an attribute exists, how GetText reads a first text child, how the setters write values,
 * and how ParseLabelDesc treats absent attributes. Most cases are one-attribute documents built by
 * value_node.
 */
#include "engine_cells.h"
#include "recording_log.h"
#include "xml/label_desc_parser.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

using ovra::test::parse;

// The node outlives the local handle returned by parse, since node handles keep their document
// alive.
CXmlNode value_node(const char* attribute_text)
{
    const std::string text = std::string("<R><V a=\"") + attribute_text + "\"/></R>";
    return parse(text.c_str())->SelectNode("R/V");
}

} // namespace

TEST(XmlAttributes, IntegerRule)
{
    // Empty or non-numeric text gives 0, not the default 7; only a missing attribute or an invalid
    // node gives the default.
    const std::pair<const char*, int> cases[] = {
        {"0x10", 16}, {"12abc", 12}, {"", 0},  {"-5", -5},
        {"  42", 42}, {"ff", 0},     {"1a x", 26}, {"x", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(value_node(text).GetInt("a", 7), expected) << text;
    EXPECT_EQ(value_node("1").GetInt("missing", 7), 7);
    EXPECT_EQ(CXmlNode().GetInt("a", 7), 7);
}

TEST(XmlAttributes, BooleanRule)
{
    // As the cases show, "true" in lower case or capitals counts, even inside other text, as does
    // a nonzero number; "True", "yes", "on" and "" do not.
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true},  {"true", true},  {"1", true},    {"0x1", true}, {"2", true},
        {"it is true", true}, {"True", false}, {"0", false}, {"no", false},
        {"yes", false},  {"on", false},   {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(value_node(text).GetBool("a", !expected), expected) << text;
    EXPECT_TRUE(value_node("0").GetBool("missing", true));
    EXPECT_FALSE(value_node("1").GetBool("missing", false));
}

TEST(XmlAttributes, HexAndFloat)
{
    // Hex is read with or without "0x" and in either case; "ff00ff00" needs the full unsigned
    // range, and text with no hex digits gives 0, not 9.
    const std::pair<const char*, unsigned> hex_cases[] = {
        {"FF", 255}, {"ff", 255}, {"0xFF", 255}, {"ff00ff00", 0xff00ff00u}, {"zz", 0},
    };
    for (const auto& [text, expected] : hex_cases)
        EXPECT_EQ(value_node(text).GetHex("a", 9), expected) << text;
    EXPECT_EQ(value_node("1").GetHex("missing", 9), 9u);
    EXPECT_FLOAT_EQ(value_node("2.5e1").GetFloat("a", 1), 25.0f);
    // A float text with no number gives 0, not the default.
    EXPECT_FLOAT_EQ(value_node("abc").GetFloat("a", 1), 0.0f);
    EXPECT_FLOAT_EQ(value_node("").GetFloat("missing", 1.5f), 1.5f);
}

TEST(XmlAttributes, RectanglesPointsAndScales)
{
    const core::rect fallback(1, 1, 1, 1);
    // The third and fourth numbers are added to the first two: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(value_node("10, 20, 30, 40").GetRect("a", fallback), core::rect(10, 20, 40, 60));
    // Three numbers give an empty rect, not the fallback.
    EXPECT_EQ(value_node("1, 2, 3").GetRect("a", fallback), core::rect());
    EXPECT_EQ(value_node("1").GetRect("missing", fallback), fallback);
    // Blanks separate the numbers as well as commas: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_EQ(value_node("1 2 3 4").GetIntRect("a", {}), core::irect(1, 2, 4, 6));
    EXPECT_EQ(value_node("1 2").GetIntRect("a", {5, 5, 5, 5}), core::irect());
    // The twins keep the default for a short text as well.
    EXPECT_EQ(value_node("1, 2, 3").GetRectOrDefault("a", fallback), fallback);
    EXPECT_EQ(value_node("1, 2, 3, 4").GetRectOrDefault("a", fallback), core::rect(1, 2, 4, 6));
    EXPECT_EQ(value_node("1 2").GetIntRectOrDefault("a", {5, 5, 5, 5}), core::irect(5, 5, 5, 5));
    EXPECT_EQ(value_node("1").GetIntRectOrDefault("missing", {5, 5, 5, 5}),
              core::irect(5, 5, 5, 5));

    EXPECT_EQ(value_node("3, 4").GetPoint("a", {9, 9}), core::point(3, 4));
    // A point needs two numbers, while a scale takes a single number for both axes (281) and falls
    // back only on empty text (283).
    EXPECT_EQ(value_node("3").GetPoint("a", {9, 9}), core::point(9, 9));
    EXPECT_EQ(value_node("3,4").GetIntPoint("a", {9, 9}), core::ipoint(3, 4));
    EXPECT_EQ(value_node("2").GetScale("a", {9, 9}), core::point(2, 2));
    EXPECT_EQ(value_node("2, 3").GetScale("a", {9, 9}), core::point(2, 3));
    EXPECT_EQ(value_node("").GetScale("a", {9, 9}), core::point(9, 9));

    auto doc = parse("<R><A margins=\"1, 2, 3, 4\"/><B/></R>");
    // Margins keep the four numbers as written, with no adding as in GetRect, and a missing
    // attribute gives an empty rect.
    EXPECT_EQ(doc->SelectNode("R/A").GetMargins(), core::rect(1, 2, 3, 4));
    EXPECT_EQ(doc->SelectNode("R/B").GetMargins(), core::rect());
}

TEST(XmlAttributes, ReadFormsTellWhetherTheAttributeExists)
{
    CXmlNode node = parse("<R s=\"text\" i=\"0x1f\" b=\"TRUE\"/>")->SelectNode("R");
    std::string s;
    int i = 0;
    bool b = false;
    EXPECT_TRUE(node.ReadString("s", s, "d"));
    EXPECT_EQ(s, "text");
    EXPECT_FALSE(node.ReadString("x", s, "d"));
    EXPECT_EQ(s, "d");
    EXPECT_TRUE(node.ReadInt("i", i, 3));
    // "0x1f" is read as hex: 31.
    EXPECT_EQ(i, 31);
    EXPECT_FALSE(node.ReadInt("x", i, 3));
    EXPECT_EQ(i, 3);
    // With the default before the target, ReadInt still reports the missing attribute and stores
    // the default 4 in i.
    EXPECT_FALSE(node.ReadInt("x", 4, i)) << "the default-first order";
    EXPECT_EQ(i, 4);
    EXPECT_TRUE(node.ReadBool("b", b, false));
    EXPECT_TRUE(b);
    // An invalid node reports false and still writes the default into b.
    EXPECT_FALSE(CXmlNode().ReadBool("b", b, false));
    EXPECT_FALSE(b);
    EXPECT_EQ(node.GetString(std::string("s"), "d"), "text");
    EXPECT_EQ(CXmlNode().GetString("s", "d"), "d");
}

TEST(XmlAttributes, TextOfTheFirstChild)
{
    auto doc = parse("<R><T>hello</T><E><X/>late text</E><Empty/></R>");
    std::string text = "stale";
    EXPECT_TRUE(doc->SelectNode("R/T").GetText(text));
    EXPECT_EQ(text, "hello");
    // E's first child is the element X, not text, so GetText fails and clears the string even
    // though text follows later.
    EXPECT_FALSE(doc->SelectNode("R/E").GetText(text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(doc->SelectNode("R/Empty").GetText(text));
    text = "stale";
    // An invalid node also clears the string.
    EXPECT_FALSE(CXmlNode().GetText(text));
    EXPECT_EQ(text, "");
}

TEST(XmlAttributes, SettersWriteTheirTextsAndRefuseInvalidNodes)
{
    auto doc = parse("<R/>");
    CXmlNode node = doc->SelectNode("R");
    EXPECT_TRUE(node.SetBool("off", false));
    EXPECT_TRUE(node.SetBool("on", true));
    EXPECT_TRUE(node.SetInt("i", -12));
    EXPECT_TRUE(node.SetFloat("f", 1.5f));
    EXPECT_TRUE(node.SetString("s", "x"));
    // Setting an existing attribute replaces its value.
    EXPECT_TRUE(node.SetString("s", "replaced"));
    EXPECT_EQ(node.GetString("off"), "0");
    EXPECT_EQ(node.GetString("on"), "1");
    EXPECT_EQ(node.GetString("i"), "-12");
    // Floats are written with six decimal places.
    EXPECT_EQ(node.GetString("f"), "1.500000");
    EXPECT_EQ(node.GetString("s"), "replaced");
    CXmlNode invalid;
    EXPECT_FALSE(invalid.SetBool("b", false));
    EXPECT_FALSE(invalid.SetString("s", "x"));
    // A path that selects nothing gives an invalid node, whose setters refuse.
    EXPECT_FALSE(doc->SelectNode("R/Missing").SetInt("i", 1));
}

TEST(LabelDescription, AbsentAttributesKeepTheirFields)
{
    auto doc = parse("<R><A string=\"ID_TEXT\" angle=\"45\"/><B style=\"\"/></R>");
    LabelDesc desc;
    desc._string = "old";
    desc._style = "old style";
    desc._angle = 10;
    // Only attributes present in the element overwrite fields, so _style keeps "old style".
    ParseLabelDesc(desc, doc->SelectNode("R/A"));
    EXPECT_EQ(desc._string, "ID_TEXT");
    EXPECT_EQ(desc._style, "old style");
    EXPECT_FLOAT_EQ(desc._angle, 45);
    ParseLabelDesc(desc, doc->SelectNode("R/B"));
    EXPECT_EQ(desc._string, "ID_TEXT");
    // An empty attribute is present, so it overwrites the field with "".
    EXPECT_EQ(desc._style, "");
    // An invalid node changes no field.
    ParseLabelDesc(desc, CXmlNode());
    EXPECT_FLOAT_EQ(desc._angle, 45);
}
