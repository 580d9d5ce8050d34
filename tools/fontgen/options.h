#pragma once

#include "charset.h"

#include <optional>
#include <string>
#include <vector>

namespace fontgen {

struct Options {
    // One face for every height, or one for each height in their order.
    std::vector<std::string> font_files{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // One font per line height, all in one texture and one script; the first takes the alias,
    // each other one the alias followed by "_" and its height.
    std::vector<int> line_heights{20};
    CodeList codes = default_charset();
    int texture_width = 512;
    int texture_height = 512;
    std::string png_file = "font.png";
    std::string script_file = "font.xml";
    std::string alias = "default";
    std::string texture_name; // empty: the PNG file name as given
    bool help = false;

    const std::string& FontFileOf(std::size_t height_index) const
    {
        return font_files.size() == 1 ? font_files.front() : font_files[height_index];
    }
};

// Empty, with the reason on the standard error stream, on an unknown option or a bad value.
std::optional<Options> parse_options(int argc, const char* const argv[]);

const char* usage();

} // namespace fontgen
