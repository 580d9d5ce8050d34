// Renders a TrueType font into a glyph texture and the font script that describes it.

#include "atlas_packer.h"
#include "font_script_writer.h"
#include "glyph_rasterizer.h"
#include "options.h"
#include "png_writer.h"

#include <cstdio>
#include <string>
#include <exception>

namespace {

using namespace fontgen;

// Every code the face can draw at one line height; codes it lacks fall back to the unknown
// letter in the game.
std::vector<GlyphCell> render_cells(const Options& options, std::size_t height_index)
{
    const int line_height = options.line_heights[height_index];
    const GlyphRasterizer rasterizer(options.FontFileOf(height_index), line_height);
    std::vector<GlyphCell> cells;
    for (uint32_t code : options.codes) {
        if (auto cell = rasterizer.Render(code))
            cells.push_back(std::move(*cell));
        else if (code == ' ' || code == '?')
            throw std::runtime_error("the font has no glyph for code " + std::to_string(code));
        else if (height_index == 0)
            std::fprintf(stderr, "fontgen: no glyph for code %u, left out\n", code);
    }
    return cells;
}

// The first height's font takes the alias as given, so a single font keeps its plain name.
std::string alias_of(const Options& options, int line_height)
{
    if (line_height == options.line_heights.front())
        return options.alias;
    return options.alias + "_" + std::to_string(line_height);
}

int generate(const Options& options)
{
    std::vector<uint8_t> coverage(
        static_cast<std::size_t>(options.texture_width) * options.texture_height, 0);
    std::vector<FontScript> fonts;
    int top = 0;
    for (std::size_t i = 0; i < options.line_heights.size(); ++i) {
        const int line_height = options.line_heights[i];
        const std::vector<GlyphCell> cells = render_cells(options, i);
        const auto lines =
            pack_lines(cells, options.texture_width, options.texture_height, top);
        if (!lines) {
            std::fprintf(stderr, "fontgen: the glyphs do not fit into %dx%d texels\n",
                         options.texture_width, options.texture_height);
            return 1;
        }
        compose_coverage(cells, *lines, options.texture_width, coverage);
        top = next_free_row(*lines);
        fonts.push_back({alias_of(options, line_height), options.texture_name, '?', *lines});
    }
    if (!write_coverage_png(options.png_file, coverage, options.texture_width,
                            options.texture_height))
        return 1;
    return write_font_script(options.script_file, fonts) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto options = fontgen::parse_options(argc, argv);
    if (!options || options->help) {
        std::fputs(fontgen::usage(), options ? stdout : stderr);
        return options ? 0 : 2;
    }
    try {
        return generate(*options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "fontgen: %s\n", failure.what());
        return 1;
    }
}
