/*
 * Implements the label fixture's lifecycle and pixel helpers on top of the shared graphics
 * fixture. SetUp builds the device first, then the log cell, then the font locale, and TearDown
 * releases them in reverse. Draw stores a read-back frame that FramePixel and CountLit then
 * inspect.
 */
#include "label_fixture.h"

using namespace ovra;

void LabelTest::SetUp()
{
    GraphicsFixture::SetUp();
    log_cell = std::make_unique<scoped_cell<ILog>>(&log);
    font_locale.emplace();
    ASSERT_TRUE(font_locale->IsValid());
}

void LabelTest::TearDown()
{
    // The font locale goes before the log cell and the device it was created on.
    font_locale.reset();
    log_cell.reset();
    GraphicsFixture::TearDown();
}

void LabelTest::Draw(CLabel& label)
{
    BeginBlackScene();
    label.Render();
    // The pixels are read before EndScene, while the frame just drawn is still current.
    frame = graphics->ReadPixels(0, 0, frame_width, frame_height);
    graphics->EndScene();
}

uint32_t LabelTest::FramePixel(int x, int y) const
{
    // Rows are 800 pixels of 4 bytes in B, G, R, A order. The result packs them as 0xRRGGBB and
    // drops alpha, so black reads as 0.
    const uint8_t* p = &frame[(static_cast<size_t>(y) * frame_width + x) * 4];
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

LabelTest::SLit LabelTest::CountLit(const core::rect& area) const
{
    SLit lit;
    for (int y = 0; y < frame_height; ++y)
        for (int x = 0; x < frame_width; ++x) {
            if (FramePixel(x, y) == 0)
                continue;
            const bool inside = area.left <= x && x < area.right && area.top <= y && y < area.bottom;
            (inside ? lit.inside : lit.outside)++;
        }
    return lit;
}
