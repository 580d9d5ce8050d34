/*
 * Reads fontgen's command line into an Options value that starts from the defaults in Options.
 * tools::read_option_pairs passes each option name and value to apply, which replaces one field
 * and refuses an unknown name, an empty value or a value that does not parse. Once every pair is
 * in, parse_options checks that fonts and heights pair up, takes the texture name from the PNG
 * file when none was given, and adds the required codes to whichever character list is in use.
 */
#include "options.h"

#include "option_pairs.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace fontgen {
namespace {

// Bound on texture sides and line heights alike; a value above it is refused.
constexpr int largest_texture = 8192;

std::optional<int> parse_positive(const std::string& text, int limit)
{
    char* end = nullptr;
    // Base 10 only, and `end` must reach the terminator, so "12px" or "0x10" fails; a value
    // clamped by strtol on overflow still exceeds `limit`, and "0" or "-3" is refused while "8192"
    // passes.
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value <= 0 || value > limit)
        return std::nullopt;
    return static_cast<int>(value);
}

// "512" for a square texture or "1024x512".
bool parse_texture_size(const std::string& text, Options& options)
{
    // Without an 'x', substr(0, npos) is the whole text and the height copies the width: "512"
    // gives 512x512, "1024x512" gives 1024 wide and 512 high, and "x512" or "1024x" fails on the
    // empty side.
    const std::size_t cross = text.find('x');
    const auto width = parse_positive(text.substr(0, cross), largest_texture);
    const auto height =
        cross == std::string::npos ? width : parse_positive(text.substr(cross + 1), largest_texture);
    if (!width || !height)
        return false;
    // Both sides are stored only after both parse, so a refused size leaves the previous one.
    options.texture_width = *width;
    options.texture_height = *height;
    return true;
}

// The items of a comma-separated list, each of them read by `add`; false when one is refused.
template <typename AddItem>
bool read_list(const std::string& value, AddItem add)
{
    // `start <= size` lets an empty value or a trailing comma yield one last empty item, which
    // each caller refuses: "a," gives "a" then "". After the final item `start` is size + 1 and
    // the loop ends.
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        if (!add(value.substr(start, comma - start)))
            return false;
        start = comma + 1;
    }
    return true;
}

bool apply(std::string_view name, const std::string& value, Options& options)
{
    if (name == "--font") {
        // Cleared so the option replaces the default face instead of adding to it.
        options.font_files.clear();
        return read_list(value, [&](std::string file) {
            options.font_files.push_back(std::move(file));
            return !options.font_files.back().empty();
        });
    } else if (name == "--height") {
        options.line_heights.clear();
        return read_list(value, [&](const std::string& item) {
            // Each height is 1 to largest_texture; "16,16" is refused as a repeat.
            const auto height = parse_positive(item, largest_texture);
            // A height twice would make two fonts of one alias.
            if (!height || std::find(options.line_heights.begin(), options.line_heights.end(),
                                     *height) != options.line_heights.end())
                return false;
            options.line_heights.push_back(*height);
            return true;
        });
    } else if (name == "--chars") {
        auto codes = parse_charset(value);
        if (!codes)
            return false;
        options.codes = std::move(*codes);
    } else if (name == "--texture-size") {
        return parse_texture_size(value, options);
    } else if (name == "--png") {
        options.png_file = value;
    } else if (name == "--script") {
        options.script_file = value;
    } else if (name == "--alias") {
        options.alias = value;
    } else if (name == "--texture-name") {
        options.texture_name = value;
    } else {
        return false;
    }
    // The branches that fall through here refuse an empty value after their field is set.
    return !value.empty();
}

} // namespace

std::optional<Options> parse_options(int argc, const char* const argv[])
{
    Options options;
    if (!tools::read_option_pairs("fontgen", argc, argv, options.help,
                                  [&](std::string_view name, const std::string& value) {
                                      return apply(name, value, options);
                                  }))
        return std::nullopt;
    // Example: fonts a,b with heights 16,24 pass; a,b with the single default height fail.
    if (options.font_files.size() != 1 &&
        options.font_files.size() != options.line_heights.size()) {
        std::fprintf(stderr, "fontgen: give one font for all heights or one for each\n");
        return std::nullopt;
    }
    // Done after all pairs, so --png and --texture-name work in either order.
    if (options.texture_name.empty())
        options.texture_name = options.png_file;
    add_required_codes(options.codes);
    return options;
}

const char* usage()
{
    return "usage: fontgen [options]\n"
           "  --font FILE[,..]     TrueType font for all heights, or one for each height in their"
           " order\n"
           "                       (default DejaVuSans.ttf of fonts-dejavu-core)\n"
           "  --height PIXELS[,..] line heights; a text style of a height shows the glyphs of its"
           " font 1:1\n"
           "                       (default 20); the first height's font takes the alias, each"
           " other one\n"
           "                       the alias and \"_HEIGHT\"\n"
           "  --chars LIST         codes and ranges, e.g. 32-126,160-255,0x20AC (default:"
           " printable ASCII,\n"
           "                       Latin-1 and the Windows-1252 additions); the space and '?'"
           " are always added\n"
           "  --texture-size N|WxH glyph texture size (default 512)\n"
           "  --png FILE           glyph texture to write (default font.png)\n"
           "  --script FILE        font script to write (default font.xml)\n"
           "  --alias NAME         the font's alias in the script (default \"default\")\n"
           "  --texture-name NAME  texture name written into the script (default: the PNG file"
           " as given)\n";
}

} // namespace fontgen
