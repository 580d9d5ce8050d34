#pragma once

#include "atlas_packer.h"

#include <string>
#include <vector>

namespace fontgen {

struct FontScript {
    std::string alias;
    std::string texture; // the texture's name as the game's texture cache finds it
    uint32_t unknown_letter = '?';
    std::vector<AtlasLine> lines;
};

// Writes one "ResourceScript/Font" per font with one "Line" per band and one "Letter" per
// glyph. False, with the reason on the standard error stream, when the file cannot be written.
bool write_font_script(const std::string& path, const std::vector<FontScript>& fonts);

} // namespace fontgen
