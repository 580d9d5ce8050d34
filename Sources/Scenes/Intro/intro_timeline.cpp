/*
 * Keeps the intro's clock and moves each script event through its states once the clock reaches
 * the event's time. The constructor reads the "Event" children and sorts them by time. Update
 * first merges events queued by AddEvent, then moves each due event one state per call. A
 * non-lasting event therefore needs two updates from waiting to done, and a lasting one stays
 * running while IsLasting holds. Muting and fading act on the sound events. Reset rewinds the
 * clock and drops derived events so the script can run again.
 */
#include "Scenes/Intro/intro_timeline.h"

#include "Scenes/Intro/intro_sound.h"
#include "screen_fader.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

using event_ptr = boost::shared_ptr<CTimelineEvent>;

// Only these types pass through RUNNING and ENDING; every other type goes from STARTING straight
// to DONE.
bool is_lasting_type(int type)
{
    switch (type) {
    case IntroEventType::PLAY_MUSIC:
    case IntroEventType::PLAY_SOUND:
    case IntroEventType::PICTURE_TRANSFORM:
    case IntroEventType::CONTROL_TRANSFORM:
    case IntroEventType::FADER_FADE:
        return true;
    default:
        return false;
    }
}

bool is_sound_type(int type)
{
    return type == IntroEventType::PLAY_MUSIC || type == IntroEventType::PLAY_SOUND;
}

// Equal times keep the order in which the events were made.
void sort_by_time(std::vector<event_ptr>& events)
{
    // A stable sort is needed because CompareEventTime leaves events with equal times unordered.
    std::stable_sort(events.begin(), events.end(), CompareEventTime);
}

} // namespace

CTimeline::CTimeline(const ovra::CXmlNode& node, boost::shared_ptr<CScreenFader> fader)
    : _fader(std::move(fader))
{
    if (node.IsValid()) {
        const ovra::CXmlNodeList events = node.SelectNodes("Event");
        for (unsigned i = 0; i < events.GetCount(); ++i)
            _events.push_back(boost::make_shared<CTimelineEvent>(events.GetItem(i)));
    }
    sort_by_time(_events);
}

void CTimeline::Update(float dt, bool fast)
{
    _time += dt;
    // Events queued since the last update join before this step and are sorted into place, so
    // _events does not change while the loop below runs.
    if (!_pending.empty()) {
        _events.insert(_events.end(), _pending.begin(), _pending.end());
        _pending.clear();
        sort_by_time(_events);
    }
    const size_t count = _events.size();
    for (size_t i = 0; i < count; ++i) {
        CTimelineEvent& event = *_events[i];
        // An event at 1.0 with dt 0.4 first becomes due at the third update, when the clock reads
        // 1.2.
        if (_time >= event._time && event._state != IntroEventState::DONE)
            AdvanceEvent(event, dt, fast);
    }
}

void CTimeline::AdvanceEvent(CTimelineEvent& event, float dt, bool fast)
{
    switch (event._state) {
    case IntroEventState::WAITING:
        event._state = IntroEventState::STARTING;
        break;
    case IntroEventState::STARTING:
        event._state =
            is_lasting_type(event._type) ? IntroEventState::RUNNING : IntroEventState::DONE;
        break;
    case IntroEventState::RUNNING:
        // A skip carries a playing sound along with the clock.
        if (fast && event._type == IntroEventType::PLAY_SOUND && event._sound)
            event._sound->Advance(dt);
        // The check looks one step ahead, so RUNNING ends before the effect or sound would run
        // past its end.
        if (!IsLasting(event, dt))
            event._state = IntroEventState::ENDING;
        break;
    case IntroEventState::ENDING:
        event._state = IntroEventState::DONE;
        break;
    default:
        break;
    }
}

bool CTimeline::IsLasting(const CTimelineEvent& event, float dt) const
{
    if (event._type == IntroEventType::FADER_FADE)
        return _fader && _fader->IsFading();
    return event.KeepsRunning(dt);
}

void CTimeline::AddEvent(boost::shared_ptr<CTimelineEvent> event)
{
    _pending.push_back(std::move(event));
}

bool CTimeline::IsFinished() const
{
    // Only the latest-starting event is checked, because events are sorted by time.
    return _events.empty() || _events.back()->_state == IntroEventState::DONE;
}

bool CTimeline::HasSkipPointAhead() const
{
    return std::any_of(_events.begin(), _events.end(), [this](const event_ptr& event) {
        // A skip point counts only if it is strictly later than the clock.
        return event->_type == IntroEventType::SET_SKIP_POINT && event->_time > _time;
    });
}

void CTimeline::SetSoundsMuted(bool muted)
{
    for (const event_ptr& event : _events)
        if (event->_type == IntroEventType::PLAY_SOUND && event->_sound)
            event->_sound->SetMuted(muted);
}

void CTimeline::MuteSounds() { SetSoundsMuted(true); }

void CTimeline::UnmuteSounds() { SetSoundsMuted(false); }

void CTimeline::StopSounds()
{
    for (const event_ptr& event : _events)
        if (is_sound_type(event->_type) && event->_sound)
            event->_sound->FadeOut();
}

void CTimeline::Reset()
{
    _time = 0.0f;
    _pending.clear();
    // Derived events are removed and script events start again from WAITING.
    _events.erase(std::remove_if(_events.begin(), _events.end(),
                                 [](const event_ptr& event) { return !event->_from_script; }),
                  _events.end());
    for (const event_ptr& event : _events)
        event->_state = IntroEventState::WAITING;
}
