/*
 * Spot and table checks for the core value helpers. They cover variant conversions, equality and
 * emptiness; the tokenizer and the rect, point, scale, alignment and animation-mode parsers; path
 * normalising; UTF-8 encoding, decoding and truncated input; format's length cut; the seeded
 * random generator; rect geometry and slider scaling; and buffer resizing. Each test builds its
 * values on the spot and compares results with EXPECT checks.
 */
#include "core/buffer.h"
#include "core/float_utils.h"
#include "core/geometry.h"
#include "core/parsers.h"
#include "core/random.h"
#include "core/ref_ptr.h"
#include "core/strings.h"
#include "core/variant.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

using namespace ovra::core;

TEST(Variant, ConversionsByType)
{
    // The expected values show float conversion truncating toward zero (2.9 to 2, -2.9 to -2),
    // clamping out-of-range values and infinity to INT_MAX or INT_MIN, and turning NaN into 0.
    struct Case {
        variant value;
        int as_int;
    } cases[] = {
        {variant("0x1F"), 31}, {variant("12x"), 18}, {variant("abc"), 0},
        {variant(2.9f), 2},    {variant(-2.9f), -2}, {variant(" -7z"), -7},
        {variant(), 0},        {variant(3e9f), INT_MAX}, {variant(-3e9f), INT_MIN},
        {variant(std::numeric_limits<float>::infinity()), INT_MAX},
        {variant(std::numeric_limits<float>::quiet_NaN()), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToInt(), c.as_int) << c.value.ToStringCopy();
}

TEST(Variant, ToStringKeepsTypeAndEqualityIsByType)
{
    variant seven(7);
    EXPECT_EQ(seven.ToString(), "7");
    EXPECT_EQ(seven.GetType(), variant::integer);
    // GetString returns only a stored string, so it is empty for an integer, while ToString
    // formats the number.
    EXPECT_EQ(seven.GetString(), "");
    EXPECT_EQ(variant(1.5f).ToString(), "1.500000");
    // Equality compares the type too, so integer 1 and float 1.0 differ; a C string and a
    // std::string both give the string type.
    EXPECT_NE(variant(1), variant(1.0f));
    EXPECT_EQ(variant("a"), variant(std::string("a")));
    EXPECT_TRUE(variant(0.0f).IsEmpty());
    EXPECT_FALSE(variant("x").IsEmpty());
}

TEST(Parsers, NumbersRectsAndScales)
{
    std::vector<std::string> pieces;
    // Runs of separators, and separators at either end, produce no empty pieces.
    EXPECT_EQ(tokenize(" ,1,, 2 ,", pieces, " ,"), 2u);
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(tokenize("", pieces, " ,"), 0u);

    // The text is x, y, width, height while rect takes corners: 10, 20, 30, 40 gives right 10 + 30
    // = 40 and bottom 20 + 40 = 60.
    EXPECT_EQ(parse_rect("10, 20, 30, 40"), rect(10, 20, 40, 60));
    // Fewer than four numbers return the fallback, an empty rect unless one is passed.
    EXPECT_EQ(parse_rect("1, 2, 3"), rect());
    EXPECT_EQ(parse_rect("1, 2, 3", rect(5, 6, 7, 8)), rect(5, 6, 7, 8));
    // Spaces alone also separate: 1 2 3 4 gives right 1 + 3 = 4 and bottom 2 + 4 = 6.
    EXPECT_EQ(parse_irect("1 2 3 4", irect(5, 6, 7, 8)), irect(1, 2, 4, 6));
    EXPECT_EQ(tokenize(" ,1,, 2 ,", " ,"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(parse_irect("0x10 0 1 1"), irect(16, 0, 17, 1));
    // Adding the size does not wrap: INT_MAX + 1 stays INT_MAX, INT_MIN + -1 stays INT_MIN and 5 +
    // INT_MAX stays INT_MAX.
    EXPECT_EQ(parse_irect("2147483647, 0, 1, 1"), irect(INT_MAX, 0, INT_MAX, 1));
    EXPECT_EQ(parse_irect("-2147483648, 5, -1, 2147483647"), irect(INT_MIN, 5, INT_MIN, INT_MAX));
    EXPECT_EQ(parse_margins("1 2 3 4"), rect(1, 2, 3, 4));
    // A point needs two numbers: one alone keeps the fallback, and a third is ignored.
    EXPECT_EQ(parse_point("5", point(9, 9)), point(9, 9));
    EXPECT_EQ(parse_point("5, 6, 7"), point(5, 6));
    // One number scales both axes alike; empty text keeps the fallback.
    EXPECT_EQ(parse_scale("2", point(1, 1)), point(2, 2));
    EXPECT_EQ(parse_scale("", point(1, 1)), point(1, 1));
}

TEST(Parsers, AlignAndAnimationModes)
{
    // Words match in any case and empty text returns the fallback, but Middle gives 0 whatever the
    // fallback.
    EXPECT_EQ(ovra::ParseAlign("center", 4), 2);
    EXPECT_EQ(ovra::ParseAlign("BOTTOM", 0), 4);
    EXPECT_EQ(ovra::ParseAlign("", 3), 3);
    EXPECT_EQ(ovra::ParseAlign("Middle", 3), 0);
    // Of LOOP and FINITELOOP the later word wins, while PINGPONG and RANDOMSTART combine as bits;
    // spaces, commas and bars all separate words.
    EXPECT_EQ(ovra::ParseAniMode("LOOP FINITELOOP"), ovra::FINITELOOP);
    EXPECT_EQ(ovra::ParseAniMode("FINITELOOP,LOOP"), ovra::LOOP);
    EXPECT_EQ(ovra::ParseAniMode("PINGPONG|RANDOMSTART fixedstart"),
              ovra::PINGPONG | ovra::RANDOMSTART);
}

TEST(Strings, NormalizePath)
{
    // Backslashes become slashes, repeated slashes fold to one and letters are lowercased. A
    // leading pair of slashes is kept, so three leading slashes become two.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Data\\Sub//File.PNG", "data/sub/file.png"},
        {"//Server/x", "//server/x"},
        {"///a", "//a"},
        {"a\\\\b", "a/b"},
    };
    for (const auto& c : cases) {
        std::string path = c.in;
        normalize_path(path);
        EXPECT_EQ(path, c.out) << c.in;
    }
}

TEST(Strings, Utf8RoundTripsAndStopsAtTheEnd)
{
    std::string text;
    utf8_assign(text, 0x20AC);
    EXPECT_EQ(text, "\xE2\x82\xAC");
    utf8_append(text, 'a');
    utf8_append(text, 0xE9);
    // Counts code points, not bytes: 3 + 1 + 2 bytes make 3.
    EXPECT_EQ(utf8_length(text), 3u);
    EXPECT_EQ(utf8_at(text, 0), 0x20ACu);
    EXPECT_EQ(utf8_at(text, 2), 0xE9u);
    EXPECT_EQ(utf8_pop_back(text), 0xE9u);
    EXPECT_EQ(utf8_pop_back(text), uint32_t('a'));
    EXPECT_EQ(utf8_pop_back(text), 0x20ACu);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(utf8_pop_back(text), 0u);

    char out[4];
    // 0x200000 needs 22 bits, one more than a four-byte sequence holds, so nothing is encoded and
    // 0 bytes are reported.
    EXPECT_EQ(utf8_encode(0x200000, out), 0u);

    const std::string truncated = "ab\xE2\x82";
    // The cut-off three-byte sequence counts as one character and decodes as U+FFFD; an index past
    // the end gives 0.
    EXPECT_EQ(utf8_length(truncated), 3u);
    EXPECT_EQ(utf8_at(truncated, 2), 0xFFFDu);
    EXPECT_EQ(utf8_at(truncated, 7), 0u);
}

TEST(Strings, FormatCutsAt255)
{
    EXPECT_EQ(format("%d-%s", 5, "x"), "5-x");
    EXPECT_EQ(format("%s", std::string(400, 'a').c_str()).size(), 255u);
}

TEST(Random, KnownSequence)
{
    seed_random(1);
    EXPECT_EQ(random(0, 9), 9);
    // A draw advances the seed that get_random_seed reports.
    EXPECT_EQ(get_random_seed(), 2745024u);
    seed_random(1);
    for (int i = 0; i < 100; ++i) {
        const float f = frandom(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
    }
    // The next draw after this seed has the largest factor, which rounds to 1 in float.
    seed_random(3254384005u);
    EXPECT_LE(frandom(-0.1f, 0.2f), 0.2f);
    seed_random(3254384005u);
    EXPECT_GE(frandom(0.2f, -0.1f), -0.1f) << "bounds given the other way round";
}

TEST(Geometry, RectOperations)
{
    rect r(0, 0, 10, 20);
    // Contains takes in the right and bottom edges, so (10, 20) is inside.
    EXPECT_TRUE(r.Contains(point(10, 20)));
    EXPECT_FALSE(r.Contains(point(10.1f, 0)));
    // The amounts change the total width and height, half on each side: -4 narrows 0..10 to 2..8
    // and 2 stretches 0..20 to -1..21.
    r.Inflate(-4, 2);
    EXPECT_EQ(r, rect(2, -1, 8, 21));
    r.Unite(rect(-5, 0, 1, 1));
    EXPECT_EQ(r, rect(-5, -1, 8, 21));
    // Left equal to right, a zero width, is not valid.
    EXPECT_FALSE(rect(1, 1, 1, 5).IsValid());
    EXPECT_FLOAT_EQ(slider_to_scale(-1), 0.5f);
    EXPECT_FLOAT_EQ(scale_to_slider(0.5f), -1.0f);
    // 2.5 gives 2: a half is not rounded up here.
    EXPECT_EQ(ovra::core::round(2.5f), 2);
}

TEST(Buffer, ResizeKeepsOrDropsBytes)
{
    ref_ptr<buffer> bytes(new buffer(2, 4));
    bytes->GetData()[0] = 7;
    // Shrinking the size keeps the capacity of 4.
    bytes->Resize(3);
    EXPECT_EQ(bytes->GetCapacity(), 4u);
    // Growing past the capacity raises it to exactly 10 and keeps the size and the bytes.
    bytes->Resize(10);
    EXPECT_EQ(bytes->GetCapacity(), 10u);
    EXPECT_EQ(bytes->GetSize(), 3u);
    EXPECT_EQ(bytes->GetData()[0], 7);
    // With false the bytes are not kept and the size drops to 0.
    bytes->Resize(20, false);
    EXPECT_EQ(bytes->GetSize(), 0u);
    // SetSize stops at the capacity of 20.
    bytes->SetSize(100);
    EXPECT_EQ(bytes->GetSize(), 20u);
}

} // namespace
