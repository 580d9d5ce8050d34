/*
 * Builds and tears down the cells that a GUI test draws through, and reads a drawn frame back to
 * sample and count its pixels. SetUp fills the log cell and makes the font locale while the
 * current folder is still the starting one. Only then does it move into a fresh temporary folder
 * and make the XML and sprite caches. TearDown undoes these in reverse.
 */
#include "gui_scene_fixture.h"

namespace ovra::test {

void GuiSceneTest::SetUp()
{
    GraphicsDesc desc;
    // Read here, so a test must set with_depth_buffer before SetUp runs.
    desc._depth_buffer = with_depth_buffer;
    Start(desc, 2, true);
    _log_cell = std::make_unique<scoped_cell<ILog>>(&log);
    _previous_folder = std::filesystem::current_path();
    // The font is read from the test data first; everything after from the temporary folder,
    // through the same file system, which reads the current folder.
    font_locale.emplace();
    ASSERT_TRUE(font_locale->IsValid());
    _folder.emplace();
    std::filesystem::current_path(_folder->path());
    _xml.emplace(false);
    _xml_cell = std::make_unique<scoped_cell<IXmlCache>>(&*_xml);
    sprites.emplace();
}

void GuiSceneTest::TearDown()
{
    sprites.reset();
    _xml_cell.reset();
    _xml.reset();
    font_locale.reset();
    // The starting folder is restored before the temporary one is removed, so the process never
    // sits in a deleted folder.
    std::filesystem::current_path(_previous_folder);
    _folder.reset();
    _log_cell.reset();
    GraphicsFixture::TearDown();
}

void GuiSceneTest::ReadFrame()
{
    _frame_width = graphics->GetWidth();
    _frame_height = graphics->GetHeight();
    _frame = graphics->ReadPixels(0, 0, _frame_width, _frame_height);
}

uint32_t GuiSceneTest::FrameRgb(int x, int y) const
{
    // Points off the frame read as black, 0.
    if (x < 0 || y < 0 || x >= _frame_width || y >= _frame_height)
        return 0;
    const uint8_t* p = &_frame[(static_cast<size_t>(y) * _frame_width + x) * 4];
    // Bytes run B, G, R, A: the bytes 10 20 30 FF read as 0x302010.
    return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

GuiSceneTest::SLit GuiSceneTest::CountLit(const std::vector<core::rect>& areas) const
{
    SLit lit;
    for (int y = 0; y < _frame_height; ++y)
        for (int x = 0; x < _frame_width; ++x) {
            // Black pixels are skipped. Any other pixel counts once, as inside when at least one
            // area holds it; right and bottom edges are outside an area.
            if (FrameRgb(x, y) == 0)
                continue;
            bool inside = false;
            for (const core::rect& area : areas)
                inside = inside || (area.left <= x && x < area.right && area.top <= y &&
                                    y < area.bottom);
            (inside ? lit.inside : lit.outside)++;
        }
    return lit;
}

} // namespace ovra::test
