/*
 * Reads a staged bitmap font into per-character coverage grids and matches them against screen
 * pixels to read numbers back. The constructor cuts each letter's cell from the alpha channel of
 * the font's texture, as fonts.xml lays the letters out. ReadNumber tries every digit's glyph at a
 * moving pen position, and Mismatch scores each try.
 */
#include "staged_font.h"

#include "staged_data.h"
#include "xml_text.h"

#include "imaging/decode.h"
#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The mean difference, 0 to 1, between a glyph's coverage and the lightness of the screen in its
// cell, the lightness stretched between the darkest and the lightest pixel of the cell.
double Mismatch(const x_screen_area& screen, const ovra::core::ipoint& at,
                const StagedFont::Glyph& glyph)
{
    const auto lightness = [&](int x, int y) {
        // Pixels are 0xRRGGBB, weighted 0.3, 0.59 and 0.11 into a lightness from 0 to 255.
        const uint32_t rgb = screen.At(x, y);
        return ((rgb >> 16) & 0xFF) * 0.3 + ((rgb >> 8) & 0xFF) * 0.59 + (rgb & 0xFF) * 0.11;
    };
    // The cell's own range stretches its lightness to 0..1, so coverage compares whatever the text
    // and ground colours are.
    double darkest = 255.0, lightest = 0.0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            darkest = std::min(darkest, lightness(at.x + x, at.y + y));
            lightest = std::max(lightest, lightness(at.x + x, at.y + y));
        }
    // A cell whose contrast is under 48 of 255 counts as blank and scores 1.0, the worst score,
    // which ReadNumber never accepts.
    if (lightest - darkest < 48.0)
        return 1.0; // no text in the cell
    double difference = 0.0;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            // For example, with darkest 40 and lightest 240, a pixel of 140 shows 0.5; coverage
            // 128 draws about 0.502, so it adds about 0.002.
            const double shown = (lightness(at.x + x, at.y + y) - darkest) / (lightest - darkest);
            const double drawn = glyph.coverage[static_cast<size_t>(y * glyph.width + x)] / 255.0;
            difference += std::fabs(shown - drawn);
        }
    return difference / (glyph.width * glyph.height);
}

} // namespace

StagedFont::StagedFont(const std::string& alias)
{
    // Only the first Font with the alias is used; the return at the end of its loop body stops the
    // search.
    const ovra::CXmlNodeList fonts =
        XmlElement(StagedDataText("Settings/fonts.xml"), "ResourceScript").SelectNodes("Font");
    for (unsigned f = 0; f < fonts.GetCount(); ++f) {
        const ovra::CXmlNode font = fonts.GetItem(f);
        if (font.GetString("alias") != alias)
            continue;
        // The texture attribute is a path in the archive. A decode failure fails the test and
        // leaves the font without glyphs.
        const std::string bytes = StagedDataText(font.GetString("texture"));
        imaging::Image image;
        std::string error;
        if (!imaging::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image,
                             error)) {
            ADD_FAILURE() << font.GetString("texture") << ": " << error;
            return;
        }
        const ovra::CXmlNodeList lines = font.SelectNodes("Line");
        for (unsigned l = 0; l < lines.GetCount(); ++l) {
            const ovra::CXmlNode line = lines.GetItem(l);
            const int top = line.GetInt("y_top", 0), bottom = line.GetInt("y_bottom", 0);
            const ovra::CXmlNodeList letters = line.SelectNodes("Letter");
            for (unsigned i = 0; i < letters.GetCount(); ++i) {
                const int left = letters.GetItem(i).GetInt("pos_x", 0);
                // A letter's right edge is the next letter's pos_x, and the last letter's edge is
                // the line's x_right, which defaults to its own left and so gives width 0. Letters
                // therefore have to be listed left to right.
                const int right = i + 1 < letters.GetCount()
                                      ? letters.GetItem(i + 1).GetInt("pos_x", 0)
                                      : line.GetInt("x_right", left);
                Glyph glyph{right - left, bottom - top, {}};
                // Coverage is the alpha byte (offset 3) of each 4-byte pixel, taken row by row to
                // match Glyph::coverage.
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x)
                        glyph.coverage.push_back(
                            image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3]);
                // Glyphs are keyed by the ascii attribute; a repeated code overwrites the earlier
                // glyph.
                _glyphs[static_cast<char>(letters.GetItem(i).GetInt("ascii", 0))] = std::move(glyph);
            }
        }
        return;
    }
    ADD_FAILURE() << "no staged font " << alias;
}

const StagedFont::Glyph& StagedFont::Of(char c) const
{
    // A shared empty glyph of width 0 lets a missing character be returned by reference without
    // adding it to the map.
    static const Glyph none;
    const auto found = _glyphs.find(c);
    return found == _glyphs.end() ? none : found->second;
}

std::optional<int> StagedFont::ReadNumber(const x_screen_area& screen,
                                          const ovra::core::ipoint& at) const
{
    // A digit must score under 0.2 to be read.
    constexpr double most_mismatch = 0.2;
    std::optional<int> number;
    ovra::core::ipoint pen = at;
    for (;;) {
        int best = -1;
        // Starting at the threshold keeps only a digit that beats both the threshold and every
        // earlier digit.
        double best_mismatch = most_mismatch;
        for (char digit = '0'; digit <= '9'; ++digit) {
            const Glyph& glyph = Of(digit);
            // Digits the font lacks, and cells that would run off the screen, are skipped.
            if (glyph.width == 0 || pen.x + glyph.width > screen.width ||
                pen.y + glyph.height > screen.height)
                continue;
            const double mismatch = Mismatch(screen, pen, glyph);
            if (mismatch < best_mismatch) {
                best_mismatch = mismatch;
                best = digit - '0';
            }
        }
        // Stops at the first position where no digit matches; the result stays empty when that is
        // the first position.
        if (best < 0)
            return number;
        // Reading 4 and then 2 gives 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42.
        number = number.value_or(0) * 10 + best;
        // The next digit is looked for right after this one, since the constructor cuts cells edge
        // to edge.
        pen.x += Of(static_cast<char>('0' + best)).width;
    }
}
