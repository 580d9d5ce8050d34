#pragma once

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ovra {
class AEffect;
class CXmlNode;
} // namespace ovra

class CIntroTransformEffect;
class CSoundEffect;

// What an intro event does. 1 to 10 are written in the script; 11 to 19 are made while the
// intro runs, when a script event is split by the kind of widget each of its ids names.
struct IntroEventType {
    enum : int {
        NONE = 0,
        SHOW = 1,
        HIDE = 2,
        TRANSFORM = 3,
        MOVE = 4,
        SCALE = 5,
        FADE = 6,
        TYPE_LABEL = 7,
        PLAY_MUSIC = 8,
        PLAY_SOUND = 9,
        SET_SKIP_POINT = 10,
        PICTURE_TRANSFORM = 11,
        PICTURE_MOVE = 12,
        PICTURE_SCALE = 13,
        PICTURE_FADE = 14,
        CONTROL_TRANSFORM = 15,
        CONTROL_MOVE = 16,
        CONTROL_SCALE = 17,
        CONTROL_FADE = 18,
        FADER_FADE = 19,
    };
};

struct IntroEventState {
    enum : int { WAITING = 0, STARTING = 1, RUNNING = 2, ENDING = 3, DONE = 4 };
};

// "show", "hide", ... "set_skip_point" by their numbers; any other text (case counts) is NONE.
int ParseIntroEventType(const std::string& text);

// One event of the intro's script, or one the running intro derived from it. Each type fills
// only its own fields; the event owns its effects and its sound.
struct CTimelineEvent {
    // An "Event" element of the script.
    explicit CTimelineEvent(const ovra::CXmlNode& node);
    // A derived event: the source's duration, from/to values and copies of its effects (not its
    // sound), under a type, time and ids of its own.
    CTimelineEvent(int type, float time, std::vector<std::string> ids,
                   const CTimelineEvent& source);
    ~CTimelineEvent();

    // Whether a running event of a lasting type goes on after a step of dt.
    bool KeepsRunning(float dt) const;

    int _type = IntroEventType::NONE;
    int _state = IntroEventState::WAITING;
    bool _from_script = true;
    float _time = 0.0f;
    float _duration = -1.0f;
    std::vector<std::string> _ids; // sorted
    ovra::core::point _to_point;
    ovra::core::point _to_scale;
    float _to_value = 0.0f;
    bool _has_to = false;
    ovra::core::point _from_point;
    ovra::core::point _from_scale;
    float _from_value = 0.0f;
    bool _has_from = false;
    boost::shared_ptr<CIntroTransformEffect> _picture_effect;
    boost::shared_ptr<CIntroTransformEffect> _control_effect;
    // The typing of "type_label", or the skip transformation of "set_skip_point".
    boost::shared_ptr<ovra::AEffect> _effect;
    boost::shared_ptr<CSoundEffect> _sound;

private:
    void ReadFromTo(const ovra::CXmlNode& node);
};

// Orders events by start time.
bool CompareEventTime(const boost::shared_ptr<CTimelineEvent>& a,
                      const boost::shared_ptr<CTimelineEvent>& b);
