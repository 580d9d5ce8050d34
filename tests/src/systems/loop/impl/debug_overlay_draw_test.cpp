/*
 * Draws the debug overlay on a real test screen and checks its colours by reading back the top
 * rows of the frame. Each test draws a frame on black through Draw, then asks Brightest for the
 * most lit pixel in the column strip where one label sits. Lines logged between draws go to the
 * recording log in the ILog cell, and the next frame shows the counts from them.
 */
#include "systems/loop/impl/debug_overlay.h"

#include "engine_cells.h"
#include "recording_log.h"
#include "test_font_locale.h"
#include "test_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using ovra::engine_impl::debug_overlay;

// The brightest pixel of a strip of the frame, as RGB; 0 when nothing is lit there.
struct strip {
    int left;
    int right;
};

// Each strip is a half-open column range [left, right), scanned over the top strip_height rows.
constexpr strip frame_rate_strip{0, 48};
constexpr strip errors_strip{140, 228};
constexpr strip warnings_strip{230, 338};
constexpr strip debug_strip{340, 440};
constexpr int strip_height = 30;

// The overlay on a real device, its labels in the test font under the style "debug", the log
// it counts in its cell.
class DebugOverlayDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.emplace("Overlay test");
        ASSERT_TRUE(screen->IsValid());
        font_locale.emplace();
        ASSERT_TRUE(font_locale->IsValid());
        font_locale->locale().AddStyle("debug", ovra::test::TestFontLocale::FontStyle());
        log.lines.clear(); // the device's start-up lines are no concern of the overlay
        // Made last, once the style "debug" it is given is in the locale and the log is empty.
        overlay.emplace("debug", 60.0f);
    }
    void TearDown() override
    {
        overlay.reset();
        font_locale.reset();
        screen.reset();
    }

    // Draws one overlay frame on black and keeps it for Brightest.
    void Draw(int presented_per_second)
    {
        ovra::IGraphics& graphics = *screen->graphics();
        graphics.BeginScene(nullptr);
        graphics.Clear(0xFF000000u, ovra::CLEAR_COLOR);
        overlay->Render(presented_per_second);
        // Read before EndScene: 800 pixels by strip_height rows, 4 bytes each, which Brightest
        // indexes as (y * 800 + x) * 4.
        frame = screen->graphics()->ReadPixels(0, 0, 800, strip_height);
        graphics.EndScene();
    }

    uint32_t Brightest(strip area) const
    {
        uint32_t best = 0;
        // The sum of the first three bytes ranks pixels. Only a strictly greater sum replaces the
        // best, so the first brightest pixel in row order wins and an unlit strip returns 0.
        int best_sum = 0;
        for (int y = 0; y < strip_height; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const uint8_t* p = &frame[(static_cast<size_t>(y) * 800 + x) * 4];
                const int sum = p[0] + p[1] + p[2];
                if (sum > best_sum) {
                    best_sum = sum;
                    // Packs byte 2 high, byte 1 in the middle and byte 0 low, the order in which
                    // the expected values such as 0xFF0000 are written.
                    best = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
                }
            }
        return best;
    }

    recording_log log;
    scoped_cell<ovra::ILog> log_cell{&log};
    std::optional<ovra::test::TestScreen> screen;
    std::optional<ovra::test::TestFontLocale> font_locale;
    std::optional<debug_overlay> overlay;
    std::vector<uint8_t> frame;
};

TEST_F(DebugOverlayDrawTest, FrameRateTurnsRedAtThirtyAndBelow)
{
    Draw(60);
    EXPECT_EQ(Brightest(frame_rate_strip), 0x00FFFFu);
    Draw(30);
    EXPECT_EQ(Brightest(frame_rate_strip), 0xFF0000u);
}

TEST_F(DebugOverlayDrawTest, CountLabelsAppearOnceTheirCountRises)
{
    Draw(60);
    EXPECT_EQ(Brightest(errors_strip), 0u);
    EXPECT_EQ(Brightest(warnings_strip), 0u);
    EXPECT_EQ(Brightest(debug_strip), 0u);
    // Checked before the test logs anything, so every count below comes from the test's own lines.
    ASSERT_TRUE(log.lines.empty()) << "drawing the overlay logged: " << log.lines.back().text;

    // The expected strips follow the text, not the level: a Warning starting "Error:" lights the
    // errors strip, and an Info starting "Warning:" lights the warnings strip.
    log.Warning("Error: something failed");
    Draw(60);
    EXPECT_EQ(Brightest(errors_strip), 0xFF1010u);
    EXPECT_EQ(Brightest(warnings_strip), 0u);

    log.Info("Warning: something odd");
    log.Debug("a debug line");
    Draw(60);
    EXPECT_EQ(Brightest(errors_strip), 0xFF1010u);
    EXPECT_EQ(Brightest(warnings_strip), 0xFF10FFu);
    EXPECT_EQ(Brightest(debug_strip), 0xFFFFFFu);
}

} // namespace
