/*
 * Turns an XML effect document into an EffectFile. The bytes are parsed, and the root element and
 * its version are checked. TreeReader then walks Folder and Emitter elements recursively, reading
 * each emitter's sub-emitters and particle types through ElementReader. Any bad value throws
 * ContentError, which open_effect_file catches once and turns into an InvalidContent result, so
 * one bad attribute refuses the whole file. Emitter names must be unique across the tree; a later
 * duplicate is skipped with a warning.
 */
#include "particles/effect_file.h"

#include "element_reader.h"

#include <data_guard/xml_parse.h>
#include <tinyxml.h>

#include <set>
#include <string>
#include <utility>

namespace particles {

namespace {

constexpr const char* root_element = "ParticleEffects";
constexpr const char* supported_version = "1";
// Limits that keep a damaged or hostile file from asking for absurd memory or warm-up time.
constexpr int max_particles_limit = 65536;
constexpr int max_frame_side = 8192;
constexpr float max_start_point = 600000.0f;
constexpr float min_update_step = 1.0f;
// Every update walks the timeline run by run, so a run must take a real share of a step.
constexpr float min_duration = 1.0f;

// A missing element keeps the fallback range whole. With only min given, max follows it, so
// min="3" gives 3 to 3. With only max given, min keeps the fallback's min, and the check refuses a
// max below that.
Range read_range(const TiXmlElement* element, Range fallback)
{
    if (element == nullptr)
        return fallback;
    const ElementReader in(*element);
    Range range;
    range.min = in.number("min", fallback.min);
    range.max = in.number("max", element->Attribute("min") != nullptr ? range.min : fallback.max);
    in.require(range.min <= range.max, "min is above max");
    return range;
}

// Calls take(reader, t) for each "Key" child, checking that the t values are fractions of a
// life in ascending order.
template <class Take>
void for_each_key(const TiXmlElement& element, Take take)
{
    // last starts at 0, so the first key may take any t in range. Equal t values pass the
    // ascending check.
    float last = 0.0f;
    for (const TiXmlElement* key = element.FirstChildElement("Key"); key != nullptr;
         key = key->NextSiblingElement("Key")) {
        const ElementReader in(*key);
        const float t = in.number("t", 0.0f);
        in.require(t >= 0.0f && t <= 1.0f, "t must lie in 0 to 1");
        in.require(last <= t, "keys must be in ascending t");
        last = t;
        take(in, t);
    }
}

// The keys of a value over life; none when the element has no keys.
std::vector<CurveKey> read_keys(const TiXmlElement& element)
{
    std::vector<CurveKey> keys;
    for_each_key(element, [&](const ElementReader& in, float t) { keys.push_back({t, in.number("value", 1.0f)}); });
    return keys;
}

void read_colour(const TiXmlElement& element, ParticleTypeDesc& type)
{
    std::vector<CurveKey> red, green, blue;
    for_each_key(element, [&](const ElementReader& in, float t) {
        const unsigned rgb = in.rgb("rgb", 0xFFFFFFu);
        // The six digits split into bytes from the high end: 0xFF8000 gives red 1, green 128/255 ≈
        // 0.502 and blue 0.
        red.push_back({t, static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f});
        green.push_back({t, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f});
        blue.push_back({t, static_cast<float>(rgb & 0xFFu) / 255.0f});
    });
    // The three channel lists always grow together, so testing red is enough. Without keys, the
    // type's colour curves stay as they were.
    if (!red.empty()) {
        type.red = Curve(std::move(red));
        type.green = Curve(std::move(green));
        type.blue = Curve(std::move(blue));
    }
}

FrameDesc read_frame(const TiXmlElement& element)
{
    const ElementReader in(element);
    // A missing width or height reads as 0 and fails the range check below, so both are in effect
    // required.
    FrameDesc frame{in.text("image"), in.integer("width", 0), in.integer("height", 0)};
    in.require(!frame.image.empty(), "needs an image");
    in.require(frame.width > 0 && frame.height > 0 && frame.width <= max_frame_side &&
                   frame.height <= max_frame_side,
               "width and height must lie in 1 to " + std::to_string(max_frame_side));
    return frame;
}

ParticleTypeDesc read_particle_type(const TiXmlElement& element)
{
    const ElementReader in(element);
    ParticleTypeDesc type;
    type.name = in.text("name");
    // A missing max keeps the type's own default. The upper limit bounds the storage that
    // ParticleType reserves per type.
    type.max_particles = in.integer("max", type.max_particles);
    in.require(type.max_particles >= 1 && type.max_particles <= max_particles_limit,
               "max must lie in 1 to " + std::to_string(max_particles_limit));
    type.blend = in.choice("blend", Blend::Alpha, {{"alpha", Blend::Alpha}, {"additive", Blend::Additive}});
    type.rate = in.number("rate", 0.0f);
    in.require(type.rate >= 0.0f, "rate must not be negative");
    type.burst = in.integer("burst", 0);
    in.require(type.burst >= 0, "burst must not be negative");
    type.frame_mode = in.choice("frames", FrameMode::Random,
                                {{"random", FrameMode::Random}, {"life", FrameMode::OverLife}});

    // Life is looked up a second time so the positive-minimum check is raised on that element and
    // names its line. Without a Life element, the default range is kept unchecked.
    type.life = read_range(element.FirstChildElement("Life"), type.life);
    if (const TiXmlElement* life = element.FirstChildElement("Life"))
        ElementReader(*life).require(type.life.min > 0.0f, "a life must be above 0");
    type.speed = read_range(element.FirstChildElement("Speed"), type.speed);
    type.rotation = read_range(element.FirstChildElement("Rotation"), type.rotation);
    type.spin = read_range(element.FirstChildElement("Spin"), type.spin);
    // A present Direction or Gravity element sets its missing attributes to 0, not to the type's
    // defaults.
    if (const TiXmlElement* direction = element.FirstChildElement("Direction")) {
        const ElementReader d(*direction);
        type.angle = d.number("angle", 0.0f);
        type.spread = d.number("spread", 0.0f);
    }
    if (const TiXmlElement* gravity = element.FirstChildElement("Gravity")) {
        const ElementReader g(*gravity);
        type.gravity = {g.number("x", 0.0f), g.number("y", 0.0f)};
    }
    // Size holds both a range and optional keys for a curve over life. Keys alone leave the range
    // at its fallback.
    if (const TiXmlElement* size = element.FirstChildElement("Size")) {
        type.size = read_range(size, type.size);
        if (auto keys = read_keys(*size); !keys.empty())
            type.size_over_life = Curve(std::move(keys));
    }
    if (const TiXmlElement* alpha = element.FirstChildElement("Alpha"))
        if (auto keys = read_keys(*alpha); !keys.empty())
            type.alpha = Curve(std::move(keys));
    if (const TiXmlElement* colour = element.FirstChildElement("Color"))
        read_colour(*colour, type);
    for (const TiXmlElement* frame = element.FirstChildElement("Frame"); frame != nullptr;
         frame = frame->NextSiblingElement("Frame"))
        type.frames.push_back(read_frame(*frame));
    return type;
}

// end defaults to the emitter's duration, so a SubEmitter with no times emits across the whole
// timeline. start must be strictly below end, so a zero-length window is refused.
SubEmitterDesc read_sub_emitter(const TiXmlElement& element, float duration)
{
    const ElementReader in(element);
    SubEmitterDesc sub;
    sub.name = in.text("name");
    sub.start = in.number("start", 0.0f);
    sub.end = in.number("end", duration);
    in.require(sub.start >= 0.0f && sub.start < sub.end && sub.end <= duration,
               "needs 0 <= start < end <= the emitter's duration");
    sub.offset = {in.number("x", 0.0f), in.number("y", 0.0f)};
    // radius, width and height are read whatever the area is; only their signs are checked.
    sub.area = in.choice("area", Area::Point,
                         {{"point", Area::Point}, {"circle", Area::Circle}, {"rect", Area::Rect}});
    sub.radius = in.number("radius", 0.0f);
    sub.area_size = {in.number("width", 0.0f), in.number("height", 0.0f)};
    in.require(sub.radius >= 0.0f && sub.area_size.x >= 0.0f && sub.area_size.y >= 0.0f,
               "radius, width and height must not be negative");
    for (const TiXmlElement* type = element.FirstChildElement("ParticleType"); type != nullptr;
         type = type->NextSiblingElement("ParticleType"))
        sub.types.push_back(read_particle_type(*type));
    return sub;
}

// duration is read before the sub-emitters because each sub-emitter's window is checked against
// it.
std::shared_ptr<const EmitterDesc> read_emitter(const TiXmlElement& element)
{
    const ElementReader in(element);
    auto emitter = std::make_shared<EmitterDesc>();
    emitter->name = in.text("name");
    in.require(!emitter->name.empty(), "needs a name");
    emitter->duration = in.number("duration", emitter->duration);
    in.require(emitter->duration >= min_duration, "duration must be at least 1 ms");
    emitter->loop = in.flag("loop", emitter->loop);
    // start_at is the time the emitter is warmed up to by Emitter::rewind_to_start_point.
    emitter->start_point = in.number("start_at", 0.0f);
    in.require(emitter->start_point >= 0.0f && emitter->start_point <= max_start_point,
               "start_at must lie in 0 to " + std::to_string(static_cast<int>(max_start_point)));
    emitter->update_step = in.number("step", emitter->update_step);
    // step is the fixed step used by Emitter::advance and the warm-up. With a floor of 1 ms and
    // start_at at most 600000, a warm-up takes at most 600000 steps.
    in.require(emitter->update_step >= min_update_step, "step must be at least 1 ms");
    emitter->interpolation = in.flag("interpolation", emitter->interpolation);
    for (const TiXmlElement* sub = element.FirstChildElement("SubEmitter"); sub != nullptr;
         sub = sub->NextSiblingElement("SubEmitter"))
        emitter->sub_emitters.push_back(read_sub_emitter(*sub, emitter->duration));
    return emitter;
}

// Keeps state across the recursion: the emitter names seen anywhere in the tree, and the warnings
// gathered, which open_effect_file moves into its result.
class TreeReader {
public:
    EffectFolder read_folder(const TiXmlElement& element, std::string name)
    {
        EffectFolder folder{std::move(name), {}};
        for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            // Children other than Folder and Emitter are passed over without a message.
            if (child->ValueStr() == "Folder") {
                const ElementReader in(*child);
                const std::string child_name = in.text("name");
                in.require(!child_name.empty(), "needs a name");
                // A subfolder is read fully, its emitters registered in _names, before the next
                // sibling. So across folders, the first emitter in document order wins.
                auto sub = std::make_shared<EffectFolder>(read_folder(*child, child_name));
                folder.entries.push_back({child_name, std::move(sub), nullptr});
            } else if (child->ValueStr() == "Emitter") {
                auto emitter = read_emitter(*child);
                // read_emitter runs before the duplicate test, so a duplicate's content is still
                // checked and can refuse the file.
                if (!_names.insert(emitter->name).second) {
                    warnings.push_back("line " + std::to_string(child->Row()) + ": emitter '" +
                                       emitter->name + "' is defined again; the first is kept");
                    continue;
                }
                folder.entries.push_back({emitter->name, nullptr, std::move(emitter)});
            }
        }
        return folder;
    }

    std::vector<std::string> warnings;

private:
    std::set<std::string> _names;
};

OpenResult refused(OpenStatus status, std::string message)
{
    OpenResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

} // namespace

OpenResult open_effect_file(const void* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return refused(OpenStatus::NotEffectFile, "no data");
    // A zero byte inside ends the document early.
    TiXmlDocument document;
    // An engaged result holds the row and description of the parse failure.
    if (const auto failure = data_guard::parse_xml(
            document, std::string_view(static_cast<const char*>(data), size)))
        return refused(OpenStatus::NotEffectFile,
                       "line " + std::to_string(failure->row) + ": " + failure->description);
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || root->ValueStr() != root_element)
        return refused(OpenStatus::NotEffectFile, std::string("the document is not <") + root_element + ">");
    // The version must match exactly as text, so "1.0" is refused. A missing attribute is reported
    // as an empty version.
    const char* version = root->Attribute("version");
    if (version == nullptr || std::string(version) != supported_version)
        return refused(OpenStatus::UnsupportedVersion,
                       std::string("version '") + (version != nullptr ? version : "") + "' is not supported");

    // Only ContentError is caught. ElementReader throws it for every bad attribute or failed
    // check, with the line in its message.
    try {
        TreeReader reader;
        EffectFolder top = reader.read_folder(*root, "");
        OpenResult result;
        result.status = OpenStatus::Ok;
        result.warnings = std::move(reader.warnings);
        result.file = std::make_unique<EffectFile>(std::move(top));
        return result;
    } catch (const ContentError& error) {
        return refused(OpenStatus::InvalidContent, error.what());
    }
}

} // namespace particles
