#pragma once

#include "graphics_fixture.h"
#include "objects/label.h"
#include "recording_log.h"
#include "engine_cells.h"
#include "test_font_locale.h"

#include <memory>
#include <optional>

// A real device and the generated DejaVu font (20 pixels high) as font 0 of the current
// locale, read through the file system and the font cache as the engine does.
class LabelTest : public ovra::kernel_impl::GraphicsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A style of the font at its own height: glyphs are drawn 1:1.
    static ovra::STextStyle Style(int h_align = 0, int v_align = 1)
    {
        return ovra::test::TestFontLocale::FontStyle(h_align, v_align);
    }
    ovra::SLabelText Text(const std::string& text, const ovra::STextStyle& style) const
    {
        return {"", text, style};
    }
    // Clears to black, draws the label and reads the frame back.
    void Draw(ovra::CLabel& label);
    // Lit pixels (any colour channel above 0) of the last frame inside and outside a rectangle.
    struct SLit {
        int inside = 0;
        int outside = 0;
    };
    SLit CountLit(const ovra::core::rect& area) const;
    uint32_t FramePixel(int x, int y) const;

    recording_log log;
    std::unique_ptr<scoped_cell<ovra::ILog>> log_cell;
    std::optional<ovra::test::TestFontLocale> font_locale;
    std::vector<uint8_t> frame; // BGRA rows of the last drawn frame
    static constexpr int frame_width = 800;
    static constexpr int frame_height = 600;
};
