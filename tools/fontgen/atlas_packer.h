#pragma once

#include "glyph_rasterizer.h"

#include <optional>
#include <vector>

namespace fontgen {

struct PlacedGlyph {
    uint32_t code = 0;
    int left = 0;
    int width = 0;
};

// One band of the texture: glyphs side by side, left to right.
struct AtlasLine {
    int top = 0;
    int bottom = 0; // top + line height
    std::vector<PlacedGlyph> glyphs;

    int Right() const { return glyphs.empty() ? 0 : glyphs.back().left + glyphs.back().width; }
};

// Places the cells in their order into bands of the texture, leaving one empty texel column
// after every glyph and one empty row after every band. A font script closes each glyph one
// texel before the next one starts, so that gap is exactly where the rectangles leave off, and
// it keeps filtered sampling from bleeding into neighbours. The first band starts at row first_top.
// Empty when the cells do not fit.
std::optional<std::vector<AtlasLine>> pack_lines(const std::vector<GlyphCell>& cells,
                                                 int texture_width, int texture_height,
                                                 int first_top = 0);

// The first row below the bands, with the gap after the last one.
int next_free_row(const std::vector<AtlasLine>& lines);

// Puts every cell at its place in the texture's alpha plane (texture_width per row).
void compose_coverage(const std::vector<GlyphCell>& cells, const std::vector<AtlasLine>& lines,
                      int texture_width, std::vector<uint8_t>& plane);

} // namespace fontgen
