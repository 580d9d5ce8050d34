#pragma once

#include "kernel/audio.h"

namespace ovra {

// How a sound lowers every louder music while it plays: down to _volume percent over _fade ms,
// held, then back over the same fade so that the music is where it was _duration ms after the
// sound started. A duration of 0 means no ducking.
struct SMusicDucking {
    int _volume = audio_default_volume;
    int _duration = 0;
    int _fade = 0;
};

} // namespace ovra
