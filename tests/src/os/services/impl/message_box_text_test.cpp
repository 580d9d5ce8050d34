/*
 * Tests the message box text helpers, which need no display: wrapping text to a number of columns,
 * and choosing that number from a screen width.
 */
#include "os/services/impl/message_box_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ovra::os_impl::message_columns_for_width;
using ovra::os_impl::wrap_message_text;

TEST(MessageBoxText, IsWrappedToTheColumnsWithThePathOnALineOfItsOwn)
{
    // Line breaks already in the text are kept, and runs of spaces become one. A word that does
    // not fit starts a new line. A long path breaks after a slash when a piece fits. A word longer
    // than a line is cut at the column count: the 26 letters at 10 columns give pieces of 10, 10
    // and 6, and the last shares its line with y.
    const struct {
        const char* text;
        size_t columns;
        const char* lines;
    } cases[] = {
        {"Short enough.", 20, "Short enough."},
        {"The lock file cannot be opened, so remove it.", 20,
         "The lock file cannot\nbe opened, so remove\nit."},
        {"The lock file\n/home/ann/.local/x.lock\ncannot be opened.", 24,
         "The lock file\n/home/ann/.local/x.lock\ncannot be opened."},
        // A path longer than a line breaks after a folder where it can, else where it must.
        {"At\n/home/ann/.local/share/Quor/Tessaron2/tessaron2.lock\nthere.", 20,
         "At\n/home/ann/.local/\nshare/Quor/\nTessaron2/\ntessaron2.lock\nthere."},
        {"x abcdefghijklmnopqrstuvwxyz y", 10, "x\nabcdefghij\nklmnopqrst\nuvwxyz y"},
        // Letters beyond ASCII count once each, and are never cut in two.
        {"Zoë Zoë Zoë Zoë", 7, "Zoë Zoë\nZoë Zoë"},
        {"ëëëëë", 2, "ëë\nëë\në"},
        {"Two  spaces and\n\nan empty line.", 40, "Two spaces and\n\nan empty line."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrap_message_text(c.text, c.columns), c.lines) << c.text;
    }
}

TEST(MessageBoxText, TakesMoreColumnsOnAWiderScreenWithinBounds)
{
    // The count grows with the width, staying between 30 and 80. At 1024 the count is 64 and at
    // 1280 it is 80, each the width over 16. At 320 that rule would give 20, so the floor of 30
    // applies, and 3840 is held at 80.
    EXPECT_EQ(message_columns_for_width(1280), 80u);
    EXPECT_EQ(message_columns_for_width(1024), 64u);
    EXPECT_EQ(message_columns_for_width(320), 30u);
    EXPECT_EQ(message_columns_for_width(3840), 80u);
}

} // namespace
