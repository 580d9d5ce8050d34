/*
 * Reads Settings/graphics.xml and the scripts it includes into a map from alias to texture file
 * and rectangle, then walks every XML file under Settings. For each attribute or layer item that
 * names a sprite, it checks that the alias exists, that its cut lies inside a texture that decodes
 * to BGRA, that its pixels are neither blank nor one flat colour, and that it is not drawn larger
 * than it is cut. Textures are decoded once and each alias's look is judged once, so a picture
 * fault is reported only at its first use. Faults gather in one list that Run hands back, and Cut
 * uses the same map to copy out one sprite's pixels.
 */
#include "sprite_check.h"

#include <imaging/decode.h>

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Where a sprite lies on its texture: x and y give its top-left corner in pixels.
struct CutSprite {
    std::string texture_file;
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the settings name a sprite: the attributes that hold a sprite alias, on any element or
// on the elements named.
bool NamesSprite(std::string_view element, std::string_view attribute)
{
    const auto ends_with = [](std::string_view text, std::string_view end) {
        return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
    };
    // Any attribute named "sprite" or ending in "_sprite" names one on any element, so
    // "button_sprite" matches but "sprites" does not.
    if (attribute == "sprite" || ends_with(attribute, "_sprite"))
        return true;
    struct Place {
        std::string_view element;
        std::string_view attribute;
    };
    // These attributes name a sprite only on the element given; the Sprite elements inside a
    // Texture are never reached as uses, because CheckElement stops at Texture.
    static constexpr Place places[] = {
        {"Sprite", "alias"},        {"Sprite", "normal"},          {"Sprite", "hover"},
        {"Sprite", "pressed"},      {"Sprite", "disabled"},        {"Sprite", "focus"},
        {"Sprites", "enabled"},     {"Sprites", "disabled"},       {"Sprites", "hover_enabled"},
        {"Sprites", "hover_disabled"}, {"Icon", "no_plan"},        {"Icon", "has_plan"},
        {"Icon", "bought"},
    };
    return std::any_of(std::begin(places), std::end(places), [&](const Place& place) {
        return place.element == element && place.attribute == attribute;
    });
}

// A missing attribute and text that does not start with a number both read 0.
int Number(const char* text) { return text ? std::atoi(text) : 0; }

// The four numbers of a "rect" attribute ("x, y, width, height").
std::optional<CutSprite> ReadRect(const char* text)
{
    if (!text)
        return std::nullopt;
    std::string numbers(text);
    // Commas become spaces, so "10, 20, 32, 32" and "10 20 32 32" read alike; fewer than four
    // numbers gives none, and text after the fourth is ignored.
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    CutSprite cut;
    if (!(in >> cut.x >> cut.y >> cut.width >> cut.height))
        return std::nullopt;
    return cut;
}

class SpriteChecker {
public:
    explicit SpriteChecker(fs::path data) : _data(std::move(data)) {}

    std::vector<std::string> Run()
    {
        // The sprite map has to be filled before any file is checked, because CheckUse looks every
        // alias up in it.
        ReadScript("Settings/graphics.xml");
        // This includes graphics.xml and the scripts it includes; CheckFile skips a file that does
        // not parse without recording a fault.
        for (const auto& entry : fs::recursive_directory_iterator(_data / "Settings"))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                CheckFile(fs::relative(entry.path(), _data).string());
        return std::move(_faults);
    }

    std::optional<imaging::Image> Cut(const std::string& alias)
    {
        // A missing script is recorded only in _faults, which Cut never returns, so here it shows
        // only as no picture.
        ReadScript("Settings/graphics.xml");
        const auto found = _sprites.find(alias);
        if (found == _sprites.end())
            return std::nullopt;
        const CutSprite& cut = found->second;
        const imaging::Image* texture = Texture(cut.texture_file);
        // These are the same bounds Look applies: a 32 pixel wide cut at x 100 on a 128 pixel wide
        // texture ends at 132, which is past 128, so it gives none.
        if (!texture || cut.width <= 0 || cut.height <= 0 || cut.x < 0 || cut.y < 0 ||
            static_cast<uint32_t>(cut.x + cut.width) > texture->width ||
            static_cast<uint32_t>(cut.y + cut.height) > texture->height)
            return std::nullopt;
        imaging::Image sprite;
        sprite.width = static_cast<uint32_t>(cut.width);
        sprite.height = static_cast<uint32_t>(cut.height);
        for (int y = cut.y; y < cut.y + cut.height; ++y) {
            // Pixels take 4 bytes each, so a row starts at (y * width + x) * 4; on a 256 pixel
            // wide texture, a cut at (10, 3) starts at (3 * 256 + 10) * 4 = 3112.
            const auto row = texture->pixels.begin() +
                             (static_cast<std::ptrdiff_t>(y) * texture->width + cut.x) * 4;
            sprite.pixels.insert(sprite.pixels.end(), row, row + cut.width * 4);
        }
        return sprite;
    }

private:
    // The textures and the sprites cut from them, with the scripts the script includes.
    void ReadScript(const std::string& file)
    {
        // The file paths of Include and Texture are taken relative to the data folder, like the
        // top script.
        TiXmlDocument script((_data / file).string());
        if (!script.LoadFile()) {
            _faults.push_back(file + ": no resource script");
            return;
        }
        const TiXmlElement* root = script.RootElement();
        for (const TiXmlElement* node = root->FirstChildElement(); node;
             node = node->NextSiblingElement()) {
            // An included script is read fully before this script's later siblings, and a later
            // sprite with the same alias replaces the earlier one in the map.
            if (node->ValueStr() == "Include" && node->Attribute("file"))
                ReadScript(node->Attribute("file"));
            if (node->ValueStr() != "Texture" || !node->Attribute("file"))
                continue;
            for (const TiXmlElement* sprite = node->FirstChildElement("Sprite"); sprite;
                 sprite = sprite->NextSiblingElement("Sprite")) {
                std::optional<CutSprite> cut = ReadRect(sprite->Attribute("rect"));
                // A sprite without a rect or an alias is left out of the map, so any use of its
                // alias later reports "no such sprite" as well.
                if (!cut || !sprite->Attribute("alias")) {
                    _faults.push_back(file + ": a sprite without an alias or a rect");
                    continue;
                }
                cut->texture_file = node->Attribute("file");
                _sprites[sprite->Attribute("alias")] = *cut;
            }
        }
    }

    void CheckFile(const std::string& file)
    {
        TiXmlDocument document((_data / file).string());
        if (document.LoadFile())
            CheckElement(file, *document.RootElement());
    }

    void CheckElement(const std::string& file, const TiXmlElement& element)
    {
        // The resource scripts' own sprites are checked where they are used.
        if (element.ValueStr() == "Texture")
            return;
        // Every attribute that NamesSprite accepts is checked as a use; a layer's Item counts its
        // alias only when its type is "sprite".
        for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
            if (NamesSprite(element.ValueStr(), attribute->Name()))
                CheckUse(file, element, attribute->ValueStr());
        // A layer's picture.
        if (element.ValueStr() == "Item" && element.Attribute("type") &&
            std::string_view(element.Attribute("type")) == "sprite" && element.Attribute("alias"))
            CheckUse(file, element, element.Attribute("alias"));
        // Children are checked whatever their parent is, except below a Texture, which returns
        // above.
        for (const TiXmlElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            CheckElement(file, *child);
    }

    void CheckUse(const std::string& file, const TiXmlElement& element, const std::string& alias)
    {
        const auto found = _sprites.find(alias);
        if (found == _sprites.end()) {
            _faults.push_back(file + ": " + alias + ": no such sprite");
            return;
        }
        const CutSprite& cut = found->second;
        // A picture's fault is told once, where it is first used.
        const bool first_use = _looks.find(alias) == _looks.end();
        if (const std::string look = Look(alias, cut); first_use && !look.empty())
            _faults.push_back(file + ": " + alias + ": " + look);
        // The drawn size is checked at every use rather than once, because each use can draw the
        // sprite at its own size.
        CheckDrawnSize(file, element, alias, cut);
    }

    // What is wrong with the sprite's pixels, once for each alias; empty when nothing is.
    std::string Look(const std::string& alias, const CutSprite& cut)
    {
        // Once judged, the stored text is returned for each later use, even when it is empty.
        if (const auto seen = _looks.find(alias); seen != _looks.end())
            return seen->second;
        // The entry is made before the checks, so each return below stores its verdict through
        // this reference.
        std::string& look = _looks[alias];
        const imaging::Image* texture = Texture(cut.texture_file);
        if (!texture)
            return look = "no picture " + cut.texture_file;
        if (cut.width <= 0 || cut.height <= 0 || cut.x < 0 || cut.y < 0 ||
            static_cast<uint32_t>(cut.x + cut.width) > texture->width ||
            static_cast<uint32_t>(cut.y + cut.height) > texture->height)
            return look = "cut outside " + cut.texture_file;
        return look = FlatLook(*texture, cut);
    }

    // A blank sprite shows nothing; a placeholder shows one colour throughout (a plain square,
    // its rim no more than a fringe of the same colour). Anything drawn has some shading.
    static std::string FlatLook(const imaging::Image& texture, const CutSprite& cut)
    {
        // Pixels with alpha 0 are left out; each shown pixel's colour is compared with the first
        // shown one, and the sprite counts as varied once any channel differs by more than 12.
        int shown = 0;
        std::array<int, 256> alphas{};
        std::optional<std::array<int, 3>> first;
        bool varied = false;
        for (int y = cut.y; y < cut.y + cut.height; ++y)
            for (int x = cut.x; x < cut.x + cut.width; ++x) {
                const uint8_t* p = texture.pixels.data() +
                                   (static_cast<std::size_t>(y) * texture.width + x) * 4;
                if (p[3] == 0)
                    continue;
                ++shown;
                ++alphas[p[3]];
                const std::array<int, 3> colour{p[0], p[1], p[2]};
                if (!first)
                    first = colour;
                for (int c = 0; c < 3; ++c)
                    varied = varied || std::abs(colour[c] - (*first)[c]) > 12;
            }
        if (shown == 0)
            return "blank";
        // One colour at one coverage nearly everywhere: a flat shape.
        int most_alike = 0;
        // For each alpha, this counts the shown pixels whose alpha lies within 12 of it; alpha 0
        // never counts. The largest count is the size of the most common coverage band.
        for (int alpha = 0; alpha < 256; ++alpha) {
            int alike = 0;
            for (int near = std::max(1, alpha - 12); near <= std::min(255, alpha + 12); ++near)
                alike += alphas[near];
            most_alike = std::max(most_alike, alike);
        }
        // A sprite is flat when no colour varied and at least nine tenths of its shown pixels
        // share one band: with 100 shown, 92 in one band gives 920 >= 900 and is flat, while 85
        // gives 850 and its soft edge counts as shading.
        if (!varied && most_alike * 10 >= shown * 9)
            return "one flat colour";
        return {};
    }

    // A picture stretched up blurs: an image control or a layer item drawn larger than its
    // sprite.
    void CheckDrawnSize(const std::string& file, const TiXmlElement& element,
                        const std::string& alias, const CutSprite& cut)
    {
        // Starting from the cut size means an element that does not resize the sprite always
        // passes.
        double width = cut.width, height = cut.height;
        // A Control's positive width or height replaces the cut's; a missing or zero attribute
        // keeps the cut's.
        if (element.ValueStr() == "Control") {
            width = Number(element.Attribute("width")) > 0 ? Number(element.Attribute("width"))
                                                           : width;
            height = Number(element.Attribute("height")) > 0 ? Number(element.Attribute("height"))
                                                             : height;
        }
        // The scale multiplies whatever size the element has so far; unreadable scale text reads
        // as 0 and so never exceeds the cut.
        if (element.ValueStr() == "Item" && element.Attribute("scale")) {
            const double scale = std::atof(element.Attribute("scale"));
            width *= scale;
            height *= scale;
        }
        // Half a pixel of slack allows for rounding: a 64 x 64 sprite at scale 1.01 is drawn 64.64
        // and is reported, while at 1.005 it is drawn 64.32 and passes.
        if (width > cut.width + 0.5 || height > cut.height + 0.5) {
            std::ostringstream fault;
            fault << file << ": " << alias << ": drawn " << width << " x " << height
                  << " from " << cut.width << " x " << cut.height;
            _faults.push_back(fault.str());
        }
    }

    // The picture of a texture file, decoded once; null when it is missing or does not decode.
    const imaging::Image* Texture(const std::string& file)
    {
        // The first request leaves an empty entry, so a texture that is missing or fails to decode
        // is remembered as none and not read again.
        const auto [entry, fresh] = _textures.try_emplace(file);
        if (fresh) {
            std::ifstream in(_data / file, std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            imaging::Image image;
            std::string error;
            // Only 8-bit BGRA images are kept, since Cut and FlatLook read 4 bytes per pixel in
            // that order; any other format counts as no picture.
            if (!bytes.empty() && imaging::decode(bytes.data(), bytes.size(), image, error) &&
                image.format == imaging::PixelFormat::bgra8)
                entry->second = std::move(image);
        }
        return entry->second ? &*entry->second : nullptr;
    }

    fs::path _data;
    // Keyed by alias and filled by ReadScript; _textures is keyed by the texture's path relative
    // to the data folder, and _looks by alias.
    std::map<std::string, CutSprite> _sprites;
    std::map<std::string, std::optional<imaging::Image>> _textures;
    std::map<std::string, std::string> _looks;
    std::vector<std::string> _faults;
};

} // namespace

std::vector<std::string> CheckSprites(const std::filesystem::path& data_folder)
{
    // Each call builds a fresh checker, so no textures, sprites or faults carry over between
    // calls.
    return SpriteChecker(data_folder).Run();
}

std::optional<imaging::Image> SpritePicture(const std::filesystem::path& data_folder,
                                            const std::string& alias)
{
    return SpriteChecker(data_folder).Cut(alias);
}

std::string Lines(const std::vector<std::string>& faults)
{
    // Each fault ends with a newline, and an empty list gives an empty string.
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}
