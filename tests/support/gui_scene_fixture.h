#pragma once

#include "engine_cells.h"
#include "graphics_fixture.h"
#include "recording_log.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "scoped_temp_folder.h"
#include "test_font_locale.h"
#include "test_sprite_caches.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace ovra::test {

// A real device with what GUI objects draw through in their cells: the test font as font 0 of
// the current locale, the sprite caches (textures and scripts are the test's) and an XML cache,
// with a fresh temporary current folder read through the file system and a log that keeps its
// lines. Frames are drawn over black and read back whole.
class GuiSceneTest : public kernel_impl::GraphicsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Set before SetUp for a back buffer with depth, as the game has (3D objects need it).
    bool with_depth_buffer = false;

    // Clears to black, lets draw() draw and reads the frame back.
    template <class Draw>
    void DrawFrame(Draw draw)
    {
        BeginBlackScene();
        draw();
        ReadFrame();
        graphics->EndScene();
    }
    // RGB of one pixel of the last frame read back.
    uint32_t FrameRgb(int x, int y) const;
    // Lit pixels (any colour channel above 0) of the last frame inside any of the areas and
    // outside all of them.
    struct SLit {
        int inside = 0;
        int outside = 0;
    };
    SLit CountLit(const std::vector<core::rect>& areas) const;

    recording_log log;
    std::optional<TestFontLocale> font_locale;
    std::optional<TestSpriteCaches> sprites;

private:
    void ReadFrame();

    std::unique_ptr<scoped_cell<ILog>> _log_cell;
    std::optional<resources_impl::CXmlCache> _xml;
    std::unique_ptr<scoped_cell<IXmlCache>> _xml_cell;
    std::optional<scoped_temp_folder> _folder;
    std::filesystem::path _previous_folder;
    std::vector<uint8_t> _frame; // BGRA rows
    int _frame_width = 0;
    int _frame_height = 0;
};

} // namespace ovra::test
