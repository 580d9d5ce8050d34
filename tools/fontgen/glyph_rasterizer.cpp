/*
 * Wraps one FreeType face, sized so that its ascender-to-descender span equals the line height,
 * and renders single codes into cells of that height. The constructor opens and sizes the face and
 * fixes the baseline row. Render then loads each glyph as an 8-bit gray bitmap and copies it into
 * a zeroed cell, placed by the baseline and the glyph's bearing.
 */
#include "glyph_rasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fontgen {

struct GlyphRasterizer::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~FreeType()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

// FreeType metrics are in 26.6 fixed point, so adding 32 (half a pixel) before the shift rounds to
// the nearest pixel: 671 gives 10 and 672 gives 11.
int round_26_6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

} // namespace

GlyphRasterizer::GlyphRasterizer(const std::string& font_file, int line_height)
    : _ft(std::make_unique<FreeType>()), _line_height(line_height)
{
    if (line_height <= 0)
        throw std::runtime_error("the line height must be above 0");
    // A throw from here on still frees whatever was opened, because _ft is already a fully
    // constructed member.
    if (FT_Init_FreeType(&_ft->library) != 0)
        throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(_ft->library, font_file.c_str(), 0, &_ft->face) != 0)
        throw std::runtime_error("cannot open the font " + font_file);
    FT_Face face = _ft->face;
    if (!FT_IS_SCALABLE(face) || face->ascender - face->descender <= 0)
        throw std::runtime_error("the font " + font_file + " is not a scalable outline font");

    // Ascender plus descender span the whole line height.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(line_height) * 64;
    if (FT_Request_Size(face, &request) != 0)
        throw std::runtime_error("the font cannot be sized to the line height");
    // The descender is negative, so the divisor is the full span. A line height of 20 with
    // ascender 800 and descender -200 puts the baseline at row 16.
    _baseline = static_cast<int>(std::lround(static_cast<double>(line_height) * face->ascender /
                                             (face->ascender - face->descender)));
}

GlyphRasterizer::~GlyphRasterizer() = default;

std::optional<GlyphCell> GlyphRasterizer::Render(uint32_t code) const
{
    FT_Face face = _ft->face;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return std::nullopt;

    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return std::nullopt;

    const int advance = round_26_6(slot->advance.x);
    const int ink_width = static_cast<int>(bitmap.width);
    const int ink_left = ink_width > 0 ? slot->bitmap_left : 0;
    // The cell runs from the pen origin or the ink's left edge, whichever lies further left, to
    // the advance or the ink's right edge. An advance of 10 with ink starting at -1 and 12 wide
    // gives a cell 12 wide with the ink at column 0.
    const int cell_left = std::min(0, ink_left);
    const int cell_right = std::max(advance, ink_left + ink_width);

    GlyphCell cell;
    cell.code = code;
    cell.width = cell_right - cell_left;
    cell.height = _line_height;
    cell.coverage.assign(static_cast<std::size_t>(cell.width) * cell.height, 0);

    const int x0 = ink_left - cell_left;
    const int y0 = _baseline - slot->bitmap_top;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        const int y = y0 + row;
        if (y < 0 || y >= cell.height)
            continue; // ink beyond the line is cut off, as the line height asks
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(source, ink_width,
                    cell.coverage.begin() + static_cast<std::ptrdiff_t>(y) * cell.width + x0);
    }
    return cell;
}

} // namespace fontgen
