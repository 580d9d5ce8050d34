/*
 * Tests how the sound theme turns text into random values, one sample element into timed plays,
 * and a theme element into music plus an ordered list of samples. Each test builds its input from
 * literal XML or value text, loads it through the theme's own parsers and checks what comes out. A
 * sample's waits are read from its timer, so each check follows a Reset or Schedule call.
 */
#include "sound_theme.h"

#include "xml/xml_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every value that many draws from the set give.
std::set<int> drawn(const std::string& text, bool seconds)
{
    const CSoundTheme::RandomValue value = CSoundTheme::RandomValue::Parse(text, seconds);
    std::set<int> values;
    // Many draws, so that every value of the small sets below turns up; the largest set has four
    // values.
    for (int i = 0; i < 2000; ++i)
        values.insert(value.Get());
    return values;
}

// Every integer from from to to inclusive; empty when from is greater than to.
std::set<int> span(int from, int to)
{
    std::set<int> values;
    for (int v = from; v <= to; ++v)
        values.insert(v);
    return values;
}

TEST(SoundThemeValues, DrawOnlyWithinTheirRanges)
{
    const struct Case {
        const char* text;
        bool seconds;
        // The exact set the draws give; with seconds set, values are in thousandths, so 1.5/1.502
        // gives 1500, 1501 and 1502.
        std::set<int> values;
    } cases[] = {
        {"", false, {0}},
        {"7", false, {7}},
        {"0x10", false, {16}},
        {"/", false, {0}},
        {"40/42, 80", false, {40, 41, 42, 80}},
        {"5/4", false, {4, 5}}, // high first: still the values between the two
        {"3/1/9", false, {1, 2, 3}},
        {"10, 20, 30, 40, 50, 60", false, {10, 20, 30, 40, 50}}, // the first five only
        {"1.5/1.502", true, span(1500, 1502)},
        {"2", true, {2000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawn(c.text, c.seconds), c.values) << '"' << c.text << '"';
    // Separators and spaces alone leave no value at all.
    EXPECT_TRUE(CSoundTheme::RandomValue::Parse(" , ", false).IsEmpty());
}

CSoundTheme::Sample sample(const std::string& attributes)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(
        new ovra::CXmlFile("<Sample alias=\"birds\" " + attributes + "/>", true));
    CSoundTheme::Sample loaded;
    loaded.Load(file->SelectNode("Sample"));
    return loaded;
}

// The first wait is drawn from the start delay, else from the repeat delay; a sample without a
// repeat delay plays once.
TEST(SoundThemeSamples, WaitForTheirDelaysAndRepeatOnlyWithARepeatDelay)
{
    CSoundTheme::Sample once = sample(R"(start_delay="2")");
    // Reset draws the first wait from the start delay: 2 seconds become 2000.
    once.Reset();
    EXPECT_EQ(once.timer.GetDuration(), 2000u);
    // Without a repeat delay, the next schedule stops the sample instead of timing a repeat.
    once.Schedule();
    EXPECT_TRUE(once.stopped);

    CSoundTheme::Sample repeated = sample(R"(repeat_delay="5/10")");
    // The first pass resets and the other 19 reschedule; every wait must lie within 5000 to 10000.
    for (int playing = 0; playing < 20; ++playing) {
        if (playing == 0)
            repeated.Reset();
        else
            repeated.Schedule();
        EXPECT_FALSE(repeated.stopped);
        EXPECT_GE(repeated.timer.GetDuration(), 5000u);
        EXPECT_LE(repeated.timer.GetDuration(), 10000u);
    }

    CSoundTheme::Sample missing;
    // An empty node loads a sample that is stopped from the start.
    missing.Load(ovra::CXmlNode());
    EXPECT_TRUE(missing.stopped);
}

TEST(SoundThemeLoad, ReadsTheMusicAndEverySampleInOrder)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(R"(<SoundTheme>
        <Music alias="menu_music" volume="70" fade_time="1.5"/>
        <Environment><Sample alias="birds" loop="1" fade_time="0.25"/><Sample alias="water"/>
        </Environment></SoundTheme>)",
                                                                      true));
    CSoundTheme theme;
    theme.Load(file->SelectNode("SoundTheme"));
    EXPECT_EQ(theme.GetMusic(), "menu_music");
    ASSERT_EQ(theme.GetSamples().size(), 2u);
    EXPECT_EQ(theme.GetSamples()[0].name, "birds");
    EXPECT_TRUE(theme.GetSamples()[0].loop);
    // fade_time is read in seconds and kept in milliseconds: 0.25 gives 250.
    EXPECT_EQ(theme.GetSamples()[0].fade_ms, 250);
    EXPECT_EQ(theme.GetSamples()[1].name, "water");
    EXPECT_FALSE(theme.GetSamples()[1].loop);
}

} // namespace
