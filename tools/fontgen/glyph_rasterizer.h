#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fontgen {

// One character drawn into a cell as high as the font's line: white ink, coverage in alpha.
struct GlyphCell {
    uint32_t code = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage; // width * height, row by row
};

// Renders characters of one TrueType face so that ascender to descender spans exactly the
// requested line height; the text style height of that many pixels then shows the glyphs 1:1.
class GlyphRasterizer {
public:
    // Throws std::runtime_error when FreeType cannot open the face or size it.
    GlyphRasterizer(const std::string& font_file, int line_height);
    ~GlyphRasterizer();

    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    // Empty when the face has no glyph for the code. The cell is as wide as the advance, or
    // wider where the ink reaches beyond it, so nothing is cut off.
    std::optional<GlyphCell> Render(uint32_t code) const;

private:
    struct FreeType;
    std::unique_ptr<FreeType> _ft;
    int _line_height;
    int _baseline; // rows from the top of the cell
};

} // namespace fontgen
