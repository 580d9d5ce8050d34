/*
 * Checks the formatting functions behind the HTML log: the page header, each row's table with
 * time, colour, optional bold and source location, colour names by index, escaping, and the cut of
 * long rows to max_row_length. Rows are compared as whole strings for a fixed time, so any change
 * to the markup shows here.
 */
#include "kernel/log/impl/html_row.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ovra::kernel_impl;

ovra::SLocalTime sample_time()
{
    // Single-digit fields show the zero padding: 9:5:4 and 42 ms become 09:05:04.042, and the date
    // becomes 07.03.2026.
    ovra::SLocalTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 7;
    time.hour = 9;
    time.minute = 5;
    time.second = 4;
    time.milliseconds = 42;
    return time;
}

const std::string row_head = "<Table cellspacing=0 cellpadding=0 border=0><tr><td><Font Size "
                             "= 1 Color = GREEN>09:05:04.042&nbsp;&nbsp;-&nbsp;&nbsp;</Font>"
                             "</td><td align=left width='1280'><Font Size = 1 Color = ";
const std::string row_end = "</Font></td></tr></Table>\n";

TEST(HtmlRow, HeaderAndRowsHaveTheLogFileForm)
{
    EXPECT_EQ(html_header(sample_time()),
              "<Title>Log File</Title>\n<Html> <Body BgColor = Cornsilk>\n<B><Font Size = 3 "
              "Color = DarkBlue Face = Verdana>Quor Game Log File - 07.03.2026</B><BR><BR>\n");
    EXPECT_EQ(html_row(sample_time(), 2, true, "broken", 12, "src/a.cpp"),
              row_head + "RED Face = Verdana><B>broken</B><Font Color = GRAY>  [src/a.cpp, "
                         "line 12]</Font>" + row_end);
    // A null file leaves out the gray location part entirely.
    EXPECT_EQ(html_row(sample_time(), 1, false, "plain", 0, nullptr),
              row_head + "BLACK Face = Verdana>plain" + row_end);
}

TEST(HtmlRow, ColourIndexesOutsideTheTableAreGreen)
{
    // Index 8 gives an empty name; index 3 gives green, and so do 0, 12 and -1.
    const std::pair<int, const char*> cases[] = {
        {0, "GREEN"}, {1, "BLACK"},    {2, "RED"},      {3, "GREEN"}, {4, "BLUE"},
        {5, "#FF00FF"}, {6, "DARKCYAN"}, {7, "DARKGRAY"}, {8, ""},      {12, "GREEN"},
        {-1, "GREEN"},
    };
    for (const auto& [colour, name] : cases)
        EXPECT_STREQ(colour_name(colour), name) << colour;
}

TEST(HtmlRow, TextIsEscaped)
{
    // Double and single quotes are escaped as well as angle brackets and ampersands.
    EXPECT_EQ(html_escape("<b>Tom & \"Jerry\"'s</b>"),
              "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&#39;s&lt;/b&gt;");
    const std::string row = html_row(sample_time(), 1, false, "</Table><script>", 3, "<f>");
    EXPECT_NE(row.find("&lt;/Table&gt;&lt;script&gt;"), std::string::npos);
    // The file name in the location part is escaped too.
    EXPECT_NE(row.find("[&lt;f&gt;, line 3]"), std::string::npos);
    EXPECT_EQ(row.find("<script>"), std::string::npos);
}

// The text part of a row of colour 2 with the given tail.
std::string text_of(const std::string& row, bool bold, const std::string& tail)
{
    // Checks the fixed head and tail and returns what lies between them: the text after the cut.
    const std::string head = row_head + "RED Face = Verdana>" + (bold ? "<B>" : "");
    EXPECT_EQ(row.substr(0, head.size()), head);
    EXPECT_EQ(row.substr(row.size() - tail.size()), tail);
    return row.substr(head.size(), row.size() - head.size() - tail.size());
}

// An over-long entry loses the end of its text, never its closing tags, an entity or part of
// a character.
TEST(HtmlRow, LongEntriesAreCutInTheirText)
{
    const std::string tail = "</B><Font Color = GRAY>  [file.cpp, line 7]</Font>" + row_end;
    struct Case {
        std::string text;
        const char* unit; // the text is whole repeats of it
    };
    std::string euros;
    for (int i = 0; i < 300; ++i)
        euros += "\xe2\x82\xac";
    // Each text is well over the limit and made of one repeated unit: an ampersand that escapes to
    // five bytes, one plain byte, or one 3-byte character. A cut inside a unit would leave a
    // remainder.
    const Case cases[] = {
        {std::string(255, '&'), "&amp;"},
        {std::string(900, 'x'), "x"},
        {euros, "\xe2\x82\xac"},
    };
    for (const Case& c : cases) {
        const std::string row = html_row(sample_time(), 2, true, c.text, 7, "file.cpp");
        EXPECT_LE(row.size(), max_row_length);
        // The row ends fewer than six bytes short of the limit, so the cut drops at most a partial
        // unit.
        EXPECT_GT(row.size(), max_row_length - 6);
        const std::string text = text_of(row, true, tail);
        const std::string unit = c.unit;
        // A text made only of whole units shows that the cut never split one.
        ASSERT_EQ(text.size() % unit.size(), 0u) << unit;
        for (size_t i = 0; i < text.size(); i += unit.size())
            ASSERT_EQ(text.compare(i, unit.size(), unit), 0) << unit;
    }
}

} // namespace
