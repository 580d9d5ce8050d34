#pragma once

#include "x_screen.h"

#include "core/geometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A font of the game as the build stages it ("Settings/fonts.xml" and its texture): the coverage
// of each character's cell, with which text the game drew can be read back from the screen.
class StagedFont {
public:
    struct Glyph {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage; // 0..255, row by row
    };

    // The font of the alias; a font that is not staged fails the test and has no glyphs.
    explicit StagedFont(const std::string& alias);

    // Width 0 for a character the font lacks.
    const Glyph& Of(char c) const;

    // The whole number drawn at the point (the top left corner of its first character's cell)
    // in this font, light on a darker ground, as the screen shows it; nothing when no digit is
    // there.
    std::optional<int> ReadNumber(const x_screen_area& screen, const ovra::core::ipoint& at) const;

private:
    std::map<char, Glyph> _glyphs;
};
