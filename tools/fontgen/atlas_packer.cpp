/*
 * Packs glyph cells into horizontal bands of a texture, one band below the next, then copies their
 * coverage into the texture's alpha plane at the chosen places.
 */
#include "atlas_packer.h"

#include <algorithm>
#include <map>

namespace fontgen {
namespace {

constexpr int gutter = 1;

} // namespace

std::optional<std::vector<AtlasLine>> pack_lines(const std::vector<GlyphCell>& cells,
                                                 int texture_width, int texture_height,
                                                 int first_top)
{
    std::vector<AtlasLine> lines;
    int pen = 0;
    for (const GlyphCell& cell : cells) {
        // A cell wider than the texture fits in no band, so packing stops at once.
        if (cell.width > texture_width)
            return std::nullopt;
        // A new band opens when there is none yet or the cell would pass the right edge, and it
        // takes its height from the cell that opens it. With a width of 10 and cells 4 wide, the
        // first cell sits at 0 and the second at 5; a third would need 10 + 4 and opens a band.
        if (lines.empty() || pen + cell.width > texture_width) {
            const int top = lines.empty() ? first_top : next_free_row(lines);
            if (top + cell.height > texture_height)
                return std::nullopt;
            lines.push_back({top, top + cell.height, {}});
            pen = 0;
        }
        lines.back().glyphs.push_back({cell.code, pen, cell.width});
        pen += cell.width + gutter;
    }
    return lines;
}

int next_free_row(const std::vector<AtlasLine>& lines)
{
    return lines.empty() ? 0 : lines.back().bottom + gutter;
}

void compose_coverage(const std::vector<GlyphCell>& cells, const std::vector<AtlasLine>& lines,
                      int texture_width, std::vector<uint8_t>& plane)
{
    std::map<uint32_t, const GlyphCell*> by_code;
    for (const GlyphCell& cell : cells)
        by_code[cell.code] = &cell;

    for (const AtlasLine& line : lines) {
        for (const PlacedGlyph& glyph : line.glyphs) {
            // at throws if a placed code has no cell; when a code repeats, the last cell with that
            // code is the one drawn.
            const GlyphCell& cell = *by_code.at(glyph.code);
            for (int row = 0; row < cell.height; ++row) {
                const auto source = cell.coverage.begin() + static_cast<std::ptrdiff_t>(row) * cell.width;
                const auto target = plane.begin() +
                                    static_cast<std::ptrdiff_t>(line.top + row) * texture_width +
                                    glyph.left;
                std::copy_n(source, cell.width, target);
            }
        }
    }
}

} // namespace fontgen
