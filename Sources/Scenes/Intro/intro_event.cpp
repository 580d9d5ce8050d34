/*
 * Builds intro script events from their XML elements, or as copies derived from another event, and
 * decides whether a lasting event goes on running. The first constructor maps the "type" attribute
 * to a number through a name table. It then fills only the fields that type uses: transform
 * effects, from/to values, a typing effect, a sound or a skip transformation. The second
 * constructor keeps a source event's duration and from/to data and clones its effects under a new
 * type, time and id list. It marks the copy as not from the script. KeepsRunning asks the sound,
 * or the matching transform effect, whether it outlasts the next step.
 */
#include "Scenes/Intro/intro_event.h"

#include "Scenes/Intro/intro_sound.h"
#include "intro_transform_effect.h"

#include "core/parsers.h"
#include "core/variant.h"
#include "effects/label_typing_effect.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>

namespace {

// The index plus one is the type number, so this order must follow IntroEventType from SHOW to
// SET_SKIP_POINT: "show" at index 0 gives 1, "set_skip_point" at index 9 gives 10.
constexpr std::array<const char*, 10> script_types = {
    "show", "hide", "transform", "move", "scale", "fade", "type_label", "play_music",
    "play_sound", "set_skip_point"};

// Ids are separated by single blanks only: a comma belongs to the id.
std::vector<std::string> read_ids(const std::string& text)
{
    std::vector<std::string> ids = ovra::core::tokenize(text, " ");
    // Any empty tokens are dropped so that no event names an empty id.
    ids.erase(std::remove(ids.begin(), ids.end(), std::string()), ids.end());
    // Sorted, as the header's _ids comment requires: "b a" gives {"a", "b"}.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Without a transformation of its own a skip lands with the frozen screen fading out.
boost::shared_ptr<ovra::AEffect> default_skip_transformation()
{
    auto fade = boost::make_shared<CIntroTransformEffect>();
    fade->SetDuration(0.5f);
    fade->SetTransparencyTrack(ovra::CTransformEffect::ABSOLUTE, {0.0f, 1.0f}, {0.0f, 1.0f},
                               true);
    return fade;
}

template <class T>
boost::shared_ptr<T> clone_of(const boost::shared_ptr<T>& effect)
{
    // An empty pointer stays empty; otherwise the clone is cast back, which gives an empty pointer
    // if the clone is not a T.
    return effect ? boost::dynamic_pointer_cast<T>(effect->Clone()) : boost::shared_ptr<T>();
}

} // namespace

int ParseIntroEventType(const std::string& text)
{
    const auto found = std::find(script_types.begin(), script_types.end(), text);
    // "fade" is found at index 5 and gives 6, which is FADE; text not in the table gives NONE.
    return found == script_types.end() ? IntroEventType::NONE
                                       : static_cast<int>(found - script_types.begin()) + 1;
}

// A missing "type" falls back to "None", which is not in the table (case counts) and so gives
// NONE; a missing duration is -1.
CTimelineEvent::CTimelineEvent(const ovra::CXmlNode& node)
    : _type(ParseIntroEventType(node.GetString("type", "None"))),
      _time(node.GetFloat("time", 0.0f)), _duration(node.GetFloat("duration", -1.0f)),
      _ids(read_ids(node.GetString("ids")))
{
    switch (_type) {
    case IntroEventType::TRANSFORM: {
        const ovra::CXmlNode transformation = node.SelectNode("Transformation");
        // Picture and control widgets each get their own effect built from the same element, so
        // each effect keeps its own elapsed time.
        _picture_effect = boost::make_shared<CIntroTransformEffect>(transformation);
        _control_effect = boost::make_shared<CIntroTransformEffect>(transformation);
        break;
    }
    case IntroEventType::MOVE:
    case IntroEventType::SCALE:
    case IntroEventType::FADE:
        // MOVE and SCALE parse points, and FADE parses plain floats; see ReadFromTo.
        ReadFromTo(node);
        break;
    case IntroEventType::TYPE_LABEL: {
        const ovra::CXmlNode typing = node.SelectNode("Typing");
        _effect = boost::make_shared<ovra::CLabelTypingEffect>(
            typing.GetFloat("duration", 0.0f), typing.GetBool("smooth", false), true);
        break;
    }
    case IntroEventType::PLAY_MUSIC:
        _sound = boost::make_shared<CSoundEffect>(node.SelectNode("Music"));
        break;
    case IntroEventType::PLAY_SOUND:
        _sound = boost::make_shared<CSoundEffect>(node.SelectNode("Sample"));
        break;
    case IntroEventType::SET_SKIP_POINT: {
        const ovra::CXmlNode transformation = node.SelectNode("Transformation");
        // A skip point without a Transformation element falls back to a half-second fade.
        _effect = transformation.IsValid()
                      ? boost::make_shared<ovra::CTransformEffect>(transformation)
                      : default_skip_transformation();
        break;
    }
    default:
        break;
    }
}

// _state keeps its WAITING default, and _sound is not copied, so a derived event has no sound.
CTimelineEvent::CTimelineEvent(int type, float time, std::vector<std::string> ids,
                               const CTimelineEvent& source)
    : _type(type), _from_script(false), _time(time), _duration(source._duration),
      _ids(std::move(ids)), _to_point(source._to_point), _to_scale(source._to_scale),
      _to_value(source._to_value), _has_to(source._has_to), _from_point(source._from_point),
      _from_scale(source._from_scale), _from_value(source._from_value),
      _has_from(source._has_from), _picture_effect(clone_of(source._picture_effect)),
      _control_effect(clone_of(source._control_effect)), _effect(clone_of(source._effect))
{
}

CTimelineEvent::~CTimelineEvent() = default;

void CTimelineEvent::ReadFromTo(const ovra::CXmlNode& node)
{
    const std::string from = node.GetString("from");
    const std::string to = node.GetString("to");
    // The _has flags record whether each attribute was given, since a parsed value alone cannot
    // tell an absent attribute from a zero one.
    _has_from = !from.empty();
    _has_to = !to.empty();
    switch (_type) {
    case IntroEventType::MOVE:
        _from_point = ovra::core::parse_point(from, {});
        _to_point = ovra::core::parse_point(to, {});
        break;
    case IntroEventType::SCALE:
        _from_scale = ovra::core::parse_scale(from, {});
        _to_scale = ovra::core::parse_scale(to, {});
        break;
    default:
        _from_value = ovra::core::to_float(from);
        _to_value = ovra::core::to_float(to);
        break;
    }
}

bool CTimelineEvent::KeepsRunning(float dt) const
{
    switch (_type) {
    case IntroEventType::PLAY_MUSIC:
    case IntroEventType::PLAY_SOUND:
        // Sound events ask the sound, passing the event's duration for when its channel is no
        // longer active.
        return _sound && _sound->KeepsRunning(dt, _duration);
    case IntroEventType::PICTURE_TRANSFORM:
        // The effect stops before it would overshoot: with duration 2, elapsed 1.9 and dt 0.2, 2 >
        // 2.1 is false. Only the split types 11 and 15 are checked; a plain TRANSFORM falls to the
        // default and returns false.
        return _picture_effect && _picture_effect->GetDuration() > _picture_effect->GetElapsed() + dt;
    case IntroEventType::CONTROL_TRANSFORM:
        return _control_effect && _control_effect->GetDuration() > _control_effect->GetElapsed() + dt;
    default:
        return false;
    }
}

bool CompareEventTime(const boost::shared_ptr<CTimelineEvent>& a,
                      const boost::shared_ptr<CTimelineEvent>& b)
{
    // Strict less-than, so a stable sort keeps events with equal times in the order they were
    // made.
    return a->_time < b->_time;
}
