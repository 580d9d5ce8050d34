#pragma once

#include "sound_theme.h"

namespace ovra {
class CXmlNode;
}

// The sound of an intro event: a sample entry of the sound-theme format and the channel it
// plays on. The channel is only released with the record, never stopped: a sound that the
// intro ends slides to silence by itself.
class CSoundEffect {
public:
    // An invalid entry gives an empty alias, which plays nothing.
    explicit CSoundEffect(const ovra::CXmlNode& entry);

    // The entry's alias from the music cache, fading in when it has a play time and a fade.
    void PlayMusic();
    // The entry played as a scene's sound theme plays it.
    void PlaySample();
    // Slides an active channel to silence over the entry's fade time.
    void FadeOut();
    void SetMuted(bool muted);
    // Moves an active channel on by dt seconds (a skipped stretch of the intro).
    void Advance(float dt);
    // Seconds played by the channel; 0 without an active channel.
    float GetPosition() const;
    bool IsActive() const;
    // While true the event of this sound stays running: see the intro timeline.
    bool KeepsRunning(float dt, float event_duration) const;

private:
    CSoundTheme::Sample _entry;
    CSoundTheme::RunningSound _running;
};
