/*
 * Tests report, which hands each known report kind to the callback set by set_report_callback. For
 * a crush it then throws crush_exception carrying the text, file and line; for break, error and
 * warning it returns. The fixture records every callback call in g_seen and clears the callback
 * after each test, so no test's recorder outlives it.
 */
#include "core/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ovra::core;

struct Seen {
    int kind;
    bool is_assert;
    std::string text;
};
std::vector<Seen> g_seen;

int record(int kind, bool is_assert, const char*, unsigned, const char* text)
{
    // A null text is stored as "(null)", so each entry can keep a std::string.
    g_seen.push_back({kind, is_assert, text ? text : "(null)"});
    return 0;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_seen.clear();
        set_report_callback(record);
    }
    void TearDown() override { set_report_callback(nullptr); }
};

TEST_F(ReportTest, CrushThrowsWithItsText)
{
    try {
        report(report_crush, false, "file.cpp", 12, "broken");
        FAIL() << "no exception";
    } catch (const crush_exception& e) {
        EXPECT_STREQ(e.what(), "broken");
        EXPECT_EQ(e.file(), "file.cpp");
        EXPECT_EQ(e.line(), 12u);
    }
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].kind, report_crush);
}

TEST_F(ReportTest, CrushWithoutTextSaysNoDescription)
{
    try {
        // A null text still throws, with "no description" as what().
        report(report_crush, false, nullptr, 0, static_cast<const char*>(nullptr));
        FAIL() << "no exception";
    } catch (const crush_exception& e) {
        EXPECT_STREQ(e.what(), "no description");
    }
}

TEST_F(ReportTest, LesserKindsReturnAndUnknownKindsAreIgnored)
{
    report(report_break, false, nullptr, 0, "b");
    report(report_error, false, nullptr, 0, "e");
    report(report_warning, false, nullptr, 0, "w");
    // Kind 5 reaches no callback, so only three of the four calls are recorded.
    report(5, false, nullptr, 0, "ignored");
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[2].text, "w");
}

TEST_F(ReportTest, AssertionCarriesTheExpression)
{
    const int answer = 41;
    // A failing OVRA_ASSERT is reported as an assertion whose text is the expression as written,
    // and it throws as a crush does.
    EXPECT_THROW(OVRA_ASSERT(answer == 42), crush_exception);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_TRUE(g_seen[0].is_assert);
    EXPECT_EQ(g_seen[0].text, "answer == 42");
}

} // namespace
