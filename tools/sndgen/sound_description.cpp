/*
 * Reads a sound description from an XML file with TinyXML, taking attributes of the Sound root and
 * of each Tone child in document order. A missing attribute takes its default. Each value is
 * range-checked, and the first failure prints a reason through refuse and rejects the whole
 * description. The sound's length defaults to the end of its latest tone, repeats included.
 */
#include "sound_description.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace sndgen {
namespace {

constexpr double longest_sound = 60.0;
constexpr size_t most_harmonics = 32;

double attribute(const TiXmlElement& element, const char* name, double default_value)
{
    // A missing or non-numeric attribute keeps the default.
    double value = default_value;
    return element.QueryDoubleAttribute(name, &value) == TIXML_SUCCESS ? value : default_value;
}

std::optional<Shape> parse_shape(const char* text)
{
    // An absent attribute means sine, and unknown text gives an empty result that read_tone
    // refuses.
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

std::optional<Filter> parse_filter(const char* text)
{
    if (!text || std::strcmp(text, "none") == 0)
        return Filter::none;
    if (std::strcmp(text, "lowpass") == 0)
        return Filter::lowpass;
    if (std::strcmp(text, "highpass") == 0)
        return Filter::highpass;
    if (std::strcmp(text, "bandpass") == 0)
        return Filter::bandpass;
    return std::nullopt;
}

// "1 0.5 0.25": numbers between blanks; empty when a piece is no number.
std::optional<std::vector<double>> parse_levels(const char* text)
{
    std::vector<double> levels;
    // Pieces split on whitespace, and strtod must take the whole piece: "0.5x" stops at the x and
    // is rejected. Empty text gives an empty vector, which read_tone refuses.
    std::istringstream pieces(text);
    std::string piece;
    while (pieces >> piece) {
        char* end = nullptr;
        const double level = std::strtod(piece.c_str(), &end);
        if (*end != '\0')
            return std::nullopt;
        levels.push_back(level);
    }
    return levels;
}

bool refuse(const std::string& path, const char* reason)
{
    std::fprintf(stderr, "sndgen: %s: %s\n", path.c_str(), reason);
    return false;
}

bool is_between(double value, double low, double high)
{
    // The bounds are inclusive, and isfinite rejects the NaN and infinities that strtod parses.
    return std::isfinite(value) && value >= low && value <= high;
}

bool read_tone(const TiXmlElement& element, const std::string& path, Tone& tone)
{
    tone.start = attribute(element, "start", 0.0);
    tone.length = attribute(element, "length", 0.1);
    tone.frequency = attribute(element, "frequency", 440.0);
    // The default is the frequency just read, so a tone without end_frequency keeps one pitch.
    // end_cutoff and every follow the same order.
    tone.end_frequency = attribute(element, "end_frequency", tone.frequency);
    tone.volume = attribute(element, "volume", 0.5);
    tone.attack = attribute(element, "attack", 0.005);
    tone.release = attribute(element, "release", 0.05);
    tone.decay = attribute(element, "decay", 0.0);
    const auto shape = parse_shape(element.Attribute("shape"));
    if (!shape)
        return refuse(path, "unknown tone shape");
    tone.shape = *shape;
    if (const char* text = element.Attribute("harmonics")) {
        const auto levels = parse_levels(text);
        if (!levels || levels->empty() || levels->size() > most_harmonics ||
            !std::all_of(levels->begin(), levels->end(), [](double l) { return is_between(l, 0.0, 1.0); }))
            return refuse(path, "harmonics are 1 to 32 levels from 0 to 1");
        tone.harmonics = *levels;
    }
    const auto filter = parse_filter(element.Attribute("filter"));
    if (!filter)
        return refuse(path, "unknown filter");
    tone.filter = *filter;
    tone.cutoff = attribute(element, "cutoff", 1000.0);
    tone.end_cutoff = attribute(element, "end_cutoff", tone.cutoff);
    tone.q = attribute(element, "q", 0.707);
    tone.vibrato = attribute(element, "vibrato", 0.0);
    tone.vibrato_rate = attribute(element, "vibrato_rate", 6.0);
    tone.tremolo = attribute(element, "tremolo", 0.0);
    tone.tremolo_rate = attribute(element, "tremolo_rate", 8.0);
    // The cast truncates, so a repeat of 2.7 becomes 2.
    tone.repeat = static_cast<int>(attribute(element, "repeat", 1));
    tone.every = attribute(element, "every", tone.length);
    tone.step = attribute(element, "step", 0.0);
    tone.fade = attribute(element, "fade", 1.0);

    // This is the end of the last repeat. Example: start 1, repeat 3, every 0.5 and length 0.2
    // give 1 + 2 × 0.5 + 0.2 = 2.2 seconds.
    const double last_end = tone.start + (tone.repeat - 1) * tone.every + tone.length;
    // !(length > 0.0) rejects NaN as well as zero and negative lengths; the check on every works
    // the same way.
    if (!is_between(tone.start, 0.0, longest_sound) || !(tone.length > 0.0) ||
        !is_between(last_end, 0.0, longest_sound))
        return refuse(path, "a tone lies outside 0 to 60 seconds");
    if (!is_between(tone.frequency, 0.0, 1e6) || !is_between(tone.end_frequency, 0.0, 1e6))
        return refuse(path, "a tone's frequency is out of range");
    if (!is_between(tone.volume, 0.0, 1.0))
        return refuse(path, "a tone's volume is outside 0 to 1");
    if (!is_between(tone.attack, 0.0, longest_sound) ||
        !is_between(tone.release, 0.0, longest_sound) || !is_between(tone.decay, 0.0, longest_sound))
        return refuse(path, "a tone's attack, release or decay is out of range");
    if (!is_between(tone.cutoff, 20.0, 20000.0) || !is_between(tone.end_cutoff, 20.0, 20000.0) ||
        !is_between(tone.q, 0.1, 30.0))
        return refuse(path, "a tone's cutoff is outside 20 to 20000 Hz or its q outside 0.1 to 30");
    if (!is_between(tone.vibrato, 0.0, 12.0) || !is_between(tone.vibrato_rate, 0.0, 100.0) ||
        !is_between(tone.tremolo, 0.0, 1.0) || !is_between(tone.tremolo_rate, 0.0, 100.0))
        return refuse(path, "a tone's vibrato or tremolo is out of range");
    if (tone.repeat < 1 || tone.repeat > 200 || !(tone.every > 0.0) ||
        !is_between(tone.step, -24.0, 24.0) || !is_between(tone.fade, 0.0, 1.0))
        return refuse(path, "a tone's repeat is outside 1 to 200, or its every, step or fade out of range");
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
    // The cast truncates a fractional rate before the range check.
    sound.rate = static_cast<int>(attribute(*root, "rate", 22050));
    if (sound.rate < 8000 || sound.rate > 96000) {
        refuse(path, "the rate is outside 8000 to 96000");
        return std::nullopt;
    }
    sound.loudness = attribute(*root, "loudness", -16.0);
    if (!is_between(sound.loudness, -60.0, 0.0)) {
        refuse(path, "the loudness is outside -60 to 0 dB");
        return std::nullopt;
    }
    const char* loop = root->Attribute("loop");
    // Only the exact text "true" makes the sound loop.
    sound.loop = loop && std::strcmp(loop, "true") == 0;
    double end = 0.0;
    for (const TiXmlElement* element = root->FirstChildElement("Tone"); element;
         element = element->NextSiblingElement("Tone")) {
        Tone tone;
        if (!read_tone(*element, path, tone))
            return std::nullopt;
        // This is the same end as read_tone's last_end, kept here as the latest over all tones.
        end = std::max(end, tone.start + (tone.repeat - 1) * tone.every + tone.length);
        sound.tones.push_back(tone);
    }
    // A length given explicitly may cut tones short or leave silence after them.
    sound.length = attribute(*root, "length", end);
    if (!(sound.length > 0.0) || sound.length > longest_sound) {
        refuse(path, "the sound's length is not above 0 and at most 60 seconds");
        return std::nullopt;
    }
    return sound;
}

} // namespace sndgen
