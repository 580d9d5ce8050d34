/*
 * Tests parametric_snprintf, which formats one or two variant values, or none, into a std::string
 * through a printf-style format. It serves only the conversions it can fill from the values given
 * and copies every other one as text. Each case fixes a format and a value and compares the
 * output, and the returned length is checked against a long value that has to be cut short.
 * count_format_markers and a kernel log fixture check how conversions are counted and that a
 * refused one is logged.
 */
#include "kernel_base_fixture.h"

#include "core/parametric_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

using ovra::core::count_format_markers;
using ovra::core::parametric_snprintf;
using ovra::core::variant;

TEST(ParametricFormat, OneValueOfEveryTypeForEveryConversionKind)
{
    struct Case {
        const char* format;
        variant value;
        const char* expected;
    };
    // A value serves a conversion whatever its type: a float under %d truncates (2.9 gives 2), a
    // string under %d is read as a number, an int under %s prints its digits, and an empty variant
    // gives empty text or 0. With one value only the first conversion is filled, so "%x %X" gives
    // "ff %X". Out-of-range floats are clamped to the int range: 2147483648.0f gives 2147483647,
    // NaN gives 0.
    const Case cases[] = {
        {"Score: %d", variant(42), "Score: 42"},
        {"%05d|%-4d|%+d", variant(7), "00007|%-4d|%+d"},
        {"%x %X %o %u", variant(255), "ff %X %o %u"},
        {"%.2f", variant(2.5f), "2.50"},
        {"%d", variant(2.9f), "2"},
        {"%d", variant("12"), "12"},
        {"%s", variant(7), "7"},
        {"%s", variant(1.5f), "1.500000"},
        {"%s!", variant("Anna"), "Anna!"},
        {"%.3s", variant("abcdef"), "abc"},
        {"%5.1f%%", variant(12), " 12.0%"},
        {"%s", variant(), ""},
        {"[%4s]", variant(), "[    ]"},
        {"%d", variant(), "0"},
        {"%c", variant(65), "A"},
        {"%ld %lld %hd", variant(-3), "-3 %lld %hd"},
        {"no markers", variant(1), "no markers"},
        {"100%% sure", variant(1), "100% sure"},
        {"", variant(1), ""},
        {"%d", variant(2147483648.0f), "2147483647"},
        {"%x", variant(std::numeric_limits<float>::infinity()), "7fffffff"},
        {"%d", variant(-std::numeric_limits<float>::infinity()), "-2147483648"},
        {"%d", variant(std::numeric_limits<float>::quiet_NaN()), "0"},
        {"%c", variant(1e10f), "\xff"},
    };
    // output starts as "old", so each case also checks that formatting replaces the string instead
    // of appending to it.
    for (const Case& c : cases) {
        std::string output = "old";
        parametric_snprintf(output, c.value, c.format);
        EXPECT_EQ(output, c.expected) << c.format;
    }
}

// Text from locale data never makes the formatter read or write what it was not given.
TEST(ParametricFormat, UnservableConversionsAreWrittenAsTheyStand)
{
    struct Case {
        const char* format;
        const char* expected;
    };
    // A refused conversion (%n, %p, star widths, an unknown letter, a lone trailing %, a width
    // with no letter, a width of 99999) is copied as it stands, and the value still goes to a
    // conversion that can take it: "%n%d" gives "%n5".
    const Case cases[] = {
        {"%d%n", "5%n"},
        {"%n%d", "%n5"},
        {"%p", "%p"},
        {"%*d", "%*d"},
        {"%.*f", "%.*f"},
        {"%d %d %s", "5 %d %s"},
        {"%99999d", "%99999d"},
        {"%k", "%k"},
        {"tail %", "tail %"},
        {"%5", "%5"},
    };
    for (const Case& c : cases) {
        std::string output;
        parametric_snprintf(output, variant(5), c.format);
        EXPECT_EQ(output, c.expected) << c.format;
    }
}

TEST(ParametricFormat, TwoValuesAreTakenInOrderWhateverTheirTypes)
{
    const variant values[] = {variant(), variant(3), variant(0.5f), variant("x")};
    // An empty variant prints as nothing and 0.5f as "0.500000"; the loop checks all 16 pairings,
    // and the first value always goes to the first conversion.
    const char* const texts[] = {"", "3", "0.500000", "x"};
    for (int first = 0; first < 4; ++first) {
        for (int second = 0; second < 4; ++second) {
            std::string output;
            parametric_snprintf(output, values[first], values[second], "%s-%s");
            EXPECT_EQ(output, std::string(texts[first]) + "-" + texts[second]);
        }
    }
    std::string output;
    parametric_snprintf(output, variant(640), variant(480), "%dx%d");
    EXPECT_EQ(output, "640x480");
}

TEST(ParametricFormat, WithoutValuesOnlyPercentSignsAreServed)
{
    // With no values even a valid %d stays literal; only %% turns into a single %.
    for (const auto& [format, expected] : {std::pair{"--:--", "--:--"}, std::pair{"100%%", "100%"},
                                           std::pair{"%d:%02d", "%d:%02d"}, std::pair{"%s%n", "%s%n"}}) {
        std::string output;
        parametric_snprintf(output, format);
        EXPECT_EQ(output, expected) << format;
    }
}

TEST(ParametricFormat, OutputStopsAtTheLimitBetweenCharacters)
{
    std::string long_text;
    for (int i = 0; i < 1000; ++i)
        long_text += "\xe2\x82\xac"; // three bytes each
    std::string output;
    // The return counts the full length, 2 + 1000 * 3 = 3002, while the string keeps 2 + 681 * 3 =
    // 2045 bytes and ends on a whole three-byte sequence, not a split one.
    const int length = parametric_snprintf(output, variant(long_text), "ab%s");
    EXPECT_EQ(length, 3002);
    EXPECT_EQ(output.size(), 2045u); // "ab" and 681 whole characters
    EXPECT_EQ(output.substr(output.size() - 3), "\xe2\x82\xac");

    EXPECT_EQ(parametric_snprintf(output, variant(12), "%d"), 2);
    // A null format returns 0 and leaves output empty.
    EXPECT_EQ(parametric_snprintf(output, variant(12), nullptr), 0);
    EXPECT_EQ(output, "");
}

TEST(FormatMarkers, CountConversionsNotPercentSigns)
{
    // %% counts nothing, "%d%%%d" counts 2, and a lone trailing % counts 1 even though formatting
    // copies it literally.
    const std::pair<const char*, int> cases[] = {
        {"", 0},          {"plain", 0},    {"100%%", 0},     {"%d", 1},
        {"%s of %s", 2},  {"%d%%%d", 2},   {"%5.2f %d %s", 3}, {"%", 1},
    };
    for (const auto& [format, count] : cases)
        EXPECT_EQ(count_format_markers(format), count) << format;
    EXPECT_EQ(count_format_markers(nullptr), 0);
}

using ParametricFormatLog = KernelBaseTest;

TEST_F(ParametricFormatLog, RefusedConversionsAreReportedAsWarnings)
{
    ovra::ILog& log = MakeLog();
    std::string output;
    parametric_snprintf(output, variant(1), variant("a"), "%d %s");
    // A fully served format logs nothing at level 2; a refused %n adds one entry, whose text the
    // log then shows.
    EXPECT_EQ(log.GetCount(2), 0);
    parametric_snprintf(output, variant(1), "%d%n");
    EXPECT_EQ(log.GetCount(2), 1);
    EXPECT_NE(LogText().find(">Error: parametric snprinf invalid argument(s).<"),
              std::string::npos);
}

} // namespace
