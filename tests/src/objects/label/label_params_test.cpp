#include "core/report.h"
#include "objects/label/label_params.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovra;
using namespace ovra::label_impl;

namespace {

// The report callback is a plain function with no context argument, so recorded reports go to a
// namespace-level vector.
std::vector<std::string> reports;

int record_report(int kind, bool, const char*, unsigned, const char* text)
{
    reports.push_back(std::to_string(kind) + " " + text);
    return 0;
}

class LabelParams : public ::testing::Test {
protected:
    // Saves the current callback and restores it in the destructor, so the redirection ends with
    // each test.
    LabelParams() : _previous(core::get_report_callback())
    {
        reports.clear();
        core::set_report_callback(record_report);
    }
    ~LabelParams() override { core::set_report_callback(_previous); }

    core::report_callback _previous;
};

TEST_F(LabelParams, CountsMarkersAndRefusesMoreThanTwo)
{
    struct Case {
        const char* text;
        int count;
    } const cases[] = {
        {"plain", 0}, {"100%%", 0}, {"%d of %d", 2}, {"%s", 1}, {"%%%d", 1}, {"%d %s %f", 0},
    };
    // "%%" is not counted as a marker, so "%%%d" has one. Three markers count as 0 and raise one
    // kind-2 report naming the alias.
    for (const Case& c : cases)
        EXPECT_EQ(count_label_params(c.text, "alias"), c.count) << c.text;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "2 CLabel: label 'alias' has 3 params in text! Can be 0, 1 or 2 only.");
}

TEST_F(LabelParams, FormatsThroughTheCheckedFormatter)
{
    struct Case {
        const char* text;
        int count;
        core::variant first, second;
        const char* shown;
    } const cases[] = {
        {"Score: %s", 1, core::variant(42), {}, "Score: 42"},
        {"%d/%d", 2, core::variant(3), core::variant(7), "3/7"},
        {"%d coins", 1, core::variant("12"), {}, "12 coins"},
        {"100%%", 0, core::variant(1), {}, "100%%"},
        {"%d %s %f", 0, core::variant(1), {}, "%d %s %f"},
    };
    // With a count of 0 the text is returned untouched, even "100%%". A string variant "12" still
    // prints through "%d".
    for (const Case& c : cases)
        EXPECT_EQ(format_label_text(c.text, c.count, c.first, c.second), c.shown) << c.text;

    // %n is never honoured: it is written as it stands.
    const std::string shown = format_label_text("%n", 1, core::variant(5), {});
    EXPECT_EQ(shown, "%n");
}

} // namespace
