#include "sound_description.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sndgen {
namespace {

constexpr double longest_sound = 60.0;

double attribute(const TiXmlElement& element, const char* name, double default_value)
{
    double value = default_value;
    return element.QueryDoubleAttribute(name, &value) == TIXML_SUCCESS ? value : default_value;
}

std::optional<Shape> parse_shape(const char* text)
{
    if (!text || std::strcmp(text, "sine") == 0)
        return Shape::sine;
    if (std::strcmp(text, "square") == 0)
        return Shape::square;
    if (std::strcmp(text, "triangle") == 0)
        return Shape::triangle;
    if (std::strcmp(text, "noise") == 0)
        return Shape::noise;
    return std::nullopt;
}

bool refuse(const std::string& path, const char* reason)
{
    std::fprintf(stderr, "sndgen: %s: %s\n", path.c_str(), reason);
    return false;
}

bool is_between(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

bool read_tone(const TiXmlElement& element, const std::string& path, Tone& tone)
{
    tone.start = attribute(element, "start", 0.0);
    tone.length = attribute(element, "length", 0.1);
    tone.frequency = attribute(element, "frequency", 440.0);
    tone.end_frequency = attribute(element, "end_frequency", tone.frequency);
    tone.volume = attribute(element, "volume", 0.5);
    tone.attack = attribute(element, "attack", 0.005);
    tone.release = attribute(element, "release", 0.05);
    const auto shape = parse_shape(element.Attribute("shape"));
    if (!shape)
        return refuse(path, "unknown tone shape");
    tone.shape = *shape;
    if (!is_between(tone.start, 0.0, longest_sound) || !(tone.length > 0.0) ||
        !is_between(tone.start + tone.length, 0.0, longest_sound))
        return refuse(path, "a tone lies outside 0 to 60 seconds");
    if (!is_between(tone.frequency, 0.0, 1e6) || !is_between(tone.end_frequency, 0.0, 1e6))
        return refuse(path, "a tone's frequency is out of range");
    if (!is_between(tone.volume, 0.0, 1.0))
        return refuse(path, "a tone's volume is outside 0 to 1");
    if (!is_between(tone.attack, 0.0, longest_sound) ||
        !is_between(tone.release, 0.0, longest_sound))
        return refuse(path, "a tone's attack or release is out of range");
    return true;
}

} // namespace

std::optional<SoundDescription> read_description(const std::string& path)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str())) {
        refuse(path, document.ErrorDesc());
        return std::nullopt;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || std::strcmp(root->Value(), "Sound") != 0) {
        refuse(path, "the root element is not Sound");
        return std::nullopt;
    }
    SoundDescription sound;
    sound.rate = static_cast<int>(attribute(*root, "rate", 22050));
    if (sound.rate < 8000 || sound.rate > 96000) {
        refuse(path, "the rate is outside 8000 to 96000");
        return std::nullopt;
    }
    double end = 0.0;
    for (const TiXmlElement* element = root->FirstChildElement("Tone"); element;
         element = element->NextSiblingElement("Tone")) {
        Tone tone;
        if (!read_tone(*element, path, tone))
            return std::nullopt;
        end = std::max(end, tone.start + tone.length);
        sound.tones.push_back(tone);
    }
    sound.length = attribute(*root, "length", end);
    if (!(sound.length > 0.0) || sound.length > longest_sound) {
        refuse(path, "the sound's length is not above 0 and at most 60 seconds");
        return std::nullopt;
    }
    return sound;
}

} // namespace sndgen
