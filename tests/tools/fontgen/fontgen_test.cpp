/*
 * Runs the built fontgen program into a fresh temporary folder and checks what it writes. read_png
 * loads the texture as RGBA, and load_font and read_glyphs turn the XML script into glyph
 * rectangles, which the tests compare against the texture's alpha. They check that every inked
 * texel lies inside some glyph and that several heights stack their bands in one texture. They
 * also check that a bold face widens letters, that the character set always keeps space and '?',
 * and that bad options end with a non-zero exit and no script.
 */
#include "built_program.h"

#include <gtest/gtest.h>
#include <png.h>
#include <tinyxml.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// posix_spawn passes this process's environment on to the tool.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Returns the tool's exit status, or -1 when it cannot be started, the wait fails, or it ends by a
// signal.
int run_tool(const std::vector<std::string>& arguments)
{
    const std::string tool = ovra::test::BuiltProgram("tools/fontgen/fontgen").string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does no PATH search, so the tool is found only by the path BuiltProgram gives.
    if (posix_spawn(&child, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct Rect {
    int left, top, right, bottom;
};

// Glyph rectangles as the font cache reads a font script: each letter ends one texel before
// the next one starts, the line's last letter at "x_right".
std::map<uint32_t, Rect> read_glyphs(const TiXmlElement& font)
{
    std::map<uint32_t, Rect> glyphs;
    for (const TiXmlElement* line = font.FirstChildElement("Line"); line;
         line = line->NextSiblingElement("Line")) {
        // Attributes missing from a line leave their values at 0.
        int top = 0, bottom = 0, x_right = 0;
        line->QueryIntAttribute("y_top", &top);
        line->QueryIntAttribute("y_bottom", &bottom);
        line->QueryIntAttribute("x_right", &x_right);
        const TiXmlElement* letter = line->FirstChildElement("Letter");
        while (letter) {
            int code = 0, left = 0;
            letter->QueryIntAttribute("ascii", &code);
            letter->QueryIntAttribute("pos_x", &left);
            const TiXmlElement* next = letter->NextSiblingElement("Letter");
            // Letters at pos_x 0 and 12 give the first one right = 11.
            int right = x_right;
            if (next) {
                next->QueryIntAttribute("pos_x", &right);
                --right;
            }
            // A code that appears twice keeps its later rectangle.
            glyphs[static_cast<uint32_t>(code)] = {left, top, right, bottom};
            letter = next;
        }
    }
    return glyphs;
}

// The script's font element, or null when the script does not parse.
const TiXmlElement* load_font(TiXmlDocument& document)
{
    if (!document.LoadFile())
        return nullptr;
    // The first Font under the root ResourceScript; null when either element is missing.
    return TiXmlHandle(&document).FirstChildElement("ResourceScript").FirstChildElement("Font").ToElement();
}

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint8_t Alpha(int x, int y) const
    {
        // Each texel is four bytes with alpha last: in a 512-wide texture, (1, 2) reads byte (2 *
        // 512 + 1) * 4 + 3 = 4103.
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};

Texture read_png(const fs::path& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Texture texture;
    // On any read failure the texture stays 0 by 0, which the size assertions then catch.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return texture;
    // Asking for RGBA makes libpng convert whatever format is stored, so Alpha can count on four
    // bytes per texel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return texture;
    texture.width = static_cast<int>(image.width);
    texture.height = static_cast<int>(image.height);
    texture.rgba = std::move(pixels);
    return texture;
}

// Each test gets its own temporary folder for the texture and the script, and the folder is
// removed afterwards.
class FontGen : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "fontgen_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so each test gets a fresh folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    // Removes the folder together with everything the tool wrote into it.
    void TearDown() override { fs::remove_all(_dir); }

    // Generates into the test folder; the texture name in the script is "fonts/test.png".
    int Generate(std::vector<std::string> extra)
    {
        std::vector<std::string> arguments = {"--png", Png().string(), "--script",
                                              Script().string(), "--alias", "test_font",
                                              "--texture-name", "fonts/test.png"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run_tool(arguments);
    }

    fs::path Png() const { return _dir / "test.png"; }
    fs::path Script() const { return _dir / "test.xml"; }

private:
    fs::path _dir;
};

TEST_F(FontGen, WritesAScriptWhoseGlyphsCoverTheInkOfTheTexture)
{
    ASSERT_EQ(Generate({"--height", "18", "--texture-size", "512x256"}), 0);

    TiXmlDocument document(Script().c_str());
    const TiXmlElement* font = load_font(document);
    ASSERT_NE(font, nullptr) << document.ErrorDesc();
    EXPECT_STREQ(font->Attribute("alias"), "test_font");
    EXPECT_STREQ(font->Attribute("texture"), "fonts/test.png");
    int unknown = 0;
    font->QueryIntAttribute("unknown_letter", &unknown);
    EXPECT_EQ(unknown, '?');

    const Texture texture = read_png(Png());
    ASSERT_EQ(texture.width, 512);
    ASSERT_EQ(texture.height, 256);

    const std::map<uint32_t, Rect> glyphs = read_glyphs(*font);
    // Space, '?', 'A' and two codes beyond ASCII must each have a glyph.
    for (uint32_t code : {uint32_t{' '}, uint32_t{'?'}, uint32_t{'A'}, uint32_t{0xE9}, 0x20ACu})
        ASSERT_TRUE(glyphs.contains(code)) << "code " << code;

    // One flag per texel, set for every texel that lies inside some glyph rectangle.
    std::vector<bool> covered(static_cast<std::size_t>(texture.width) * texture.height);
    for (const auto& [code, rect] : glyphs) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        // The style height that shows the font 1:1 is the band height.
        EXPECT_EQ(rect.bottom - rect.top, 18);
        EXPECT_GT(rect.right, rect.left);
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_LE(rect.right, texture.width);
        EXPECT_LE(rect.bottom, texture.height);
        // Rectangles are walked half-open, with right and bottom excluded.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                covered[static_cast<std::size_t>(y) * texture.width + x] = true;
    }

    // Summed alpha over A's rectangle shows that ink was drawn where the script places the letter.
    int ink_of_a = 0;
    const Rect a = glyphs.at('A');
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x)
            ink_of_a += texture.Alpha(x, y);
    EXPECT_GT(ink_of_a, 0);

    // Counts texels with any alpha that no glyph rectangle covers.
    int stray_texels = 0;
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x)
            if (texture.Alpha(x, y) != 0 && !covered[static_cast<std::size_t>(y) * texture.width + x])
                ++stray_texels;
    EXPECT_EQ(stray_texels, 0) << "ink outside every glyph rectangle";
}

TEST_F(FontGen, EachHeightHasItsOwnFontInTheOneTexture)
{
    ASSERT_EQ(Generate({"--height", "18,12", "--chars", "65-90", "--texture-size", "256"}), 0);
    TiXmlDocument document(Script().c_str());
    const TiXmlElement* font = load_font(document);
    ASSERT_NE(font, nullptr) << document.ErrorDesc();
    const struct {
        const char* alias;
        int height;
    } expected[] = {{"test_font", 18}, {"test_font_12", 12}};
    // Bottom of the previous font's glyphs; it is 0 before the first font, so the first font has
    // no lower limit.
    int previous_bottom = 0;
    for (const auto& e : expected) {
        ASSERT_NE(font, nullptr) << e.alias;
        EXPECT_STREQ(font->Attribute("alias"), e.alias);
        EXPECT_STREQ(font->Attribute("texture"), "fonts/test.png");
        const std::map<uint32_t, Rect> glyphs = read_glyphs(*font);
        EXPECT_EQ(glyphs.size(), 28u) << e.alias; // A to Z, the space and '?'
        // top starts below every row and bottom above it, so min and max take the first glyph's
        // values.
        int top = 1 << 30, bottom = 0;
        for (const auto& [code, rect] : glyphs) {
            EXPECT_EQ(rect.bottom - rect.top, e.height) << e.alias << " code " << code;
            top = std::min(top, rect.top);
            bottom = std::max(bottom, rect.bottom);
        }
        // The second font's bands lie below the first's.
        EXPECT_GE(top, previous_bottom) << e.alias;
        previous_bottom = bottom;
        // Moves to the next Font; after the two expected fonts there must be none.
        font = font->NextSiblingElement("Font");
    }
    EXPECT_EQ(font, nullptr);
}

// The glyph widths of the script's second font.
std::map<uint32_t, int> second_font_widths(const fs::path& script)
{
    TiXmlDocument document(script.c_str());
    const TiXmlElement* font = load_font(document);
    std::map<uint32_t, int> widths;
    // Empty when the script does not parse or holds only one Font.
    if (font && (font = font->NextSiblingElement("Font")))
        for (const auto& [code, rect] : read_glyphs(*font))
            widths[code] = rect.right - rect.left;
    return widths;
}

TEST_F(FontGen, EachHeightCanTakeItsOwnFace)
{
    // Both runs depend on these absolute font paths existing.
    const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    const std::vector<std::string> common = {"--height", "18,24", "--chars", "65-90",
                                             "--texture-size", "256"};
    auto with_font = [&](const std::string& fonts) {
        std::vector<std::string> arguments = common;
        arguments.insert(arguments.end(), {"--font", fonts});
        return arguments;
    };
    // Both runs write the same script path, so each set of widths is read before the next run
    // overwrites it.
    ASSERT_EQ(Generate(with_font(regular)), 0);
    const std::map<uint32_t, int> regular_widths = second_font_widths(Script());
    ASSERT_EQ(Generate(with_font(regular + "," + bold)), 0);
    const std::map<uint32_t, int> bold_widths = second_font_widths(Script());

    // In both runs the second font is the 24-pixel one; only its face differs.
    ASSERT_EQ(bold_widths.size(), regular_widths.size());
    // Bold strokes make the wide letters wider at the same height.
    for (uint32_t code : {'M', 'W'})
        EXPECT_GT(bold_widths.at(code), regular_widths.at(code)) << static_cast<char>(code);
}

TEST_F(FontGen, CharacterSetOptionAlwaysKeepsSpaceAndUnknownLetter)
{
    ASSERT_EQ(Generate({"--chars", "65-67,0x20AC", "--texture-size", "128"}), 0);
    TiXmlDocument document(Script().c_str());
    const TiXmlElement* font = load_font(document);
    ASSERT_NE(font, nullptr) << document.ErrorDesc();

    std::vector<uint32_t> codes;
    for (const auto& [code, rect] : read_glyphs(*font))
        codes.push_back(code);
    // std::map yields codes in ascending order, so 32 and 63 come first even though --chars names
    // neither.
    EXPECT_EQ(codes, (std::vector<uint32_t>{32, 63, 65, 66, 67, 0x20AC}));
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
};

// Combines the temporary-folder fixture with a FailureCase parameter.
class FontGenFailure : public FontGen, public testing::WithParamInterface<FailureCase> {};

TEST_P(FontGenFailure, ExitsWithAnErrorAndNoScript)
{
    EXPECT_NE(Generate(GetParam().arguments), 0);
    EXPECT_FALSE(fs::exists(Script()));
}

// Each case name becomes the test's suffix, so names must be unique and use only letters, digits
// and underscores. The cases cover a texture too small, a missing or empty font, fewer fonts than
// heights, a zero, repeated or empty height, a reversed range, an unknown option, and an option
// given without its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontGenFailure,
    testing::Values(FailureCase{"texture_too_small", {"--texture-size", "32"}},
                    FailureCase{"missing_font", {"--font", "/nonexistent/none.ttf"}},
                    FailureCase{"empty_font", {"--font", "a.ttf,"}},
                    FailureCase{"fewer_fonts_than_heights",
                                {"--height", "20,16,24", "--font",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf,"
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}},
                    FailureCase{"zero_height", {"--height", "0"}},
                    FailureCase{"height_twice", {"--height", "20,16,20"}},
                    FailureCase{"empty_height", {"--height", "20,"}},
                    FailureCase{"bad_charset", {"--chars", "90-65"}},
                    FailureCase{"unknown_option", {"--colour", "red"}},
                    FailureCase{"option_without_value", {"--height"}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

} // namespace
