#pragma once

#include "Scenes/Intro/intro_event.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ovra {
class CXmlNode;
}

class CScreenFader;

// The intro's clock and the states of its events. Events become due when the clock reaches
// their time and then step through starting, running (lasting kinds only), ending and done;
// the dialog acts on them after each step. Events derived while the intro runs join at the
// next update.
class CTimeline {
public:
    // The "Timeline" element (an invalid one gives an empty script) and the dialog's fader.
    CTimeline(const ovra::CXmlNode& node, boost::shared_ptr<CScreenFader> fader);

    // Advances the clock by dt and steps every due event; `fast` while a skip runs the script on.
    void Update(float dt, bool fast);
    void AdvanceEvent(CTimelineEvent& event, float dt, bool fast);
    void AddEvent(boost::shared_ptr<CTimelineEvent> event);

    bool IsFinished() const;
    bool HasSkipPointAhead() const;
    void MuteSounds();
    void UnmuteSounds();
    // Every sound of the script slides to silence.
    void StopSounds();
    // From clock 0 again, without the events derived in the last run.
    void Reset();

    float GetTime() const { return _time; }
    const std::vector<boost::shared_ptr<CTimelineEvent>>& GetEvents() const { return _events; }

private:
    bool IsLasting(const CTimelineEvent& event, float dt) const;
    void SetSoundsMuted(bool muted);

    float _time = 0.0f;
    std::vector<boost::shared_ptr<CTimelineEvent>> _events;
    std::vector<boost::shared_ptr<CTimelineEvent>> _pending;
    boost::shared_ptr<CScreenFader> _fader;
};
