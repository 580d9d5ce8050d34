#pragma once

#include "core/ref_ptr.h"
#include "core/timer.h"
#include "kernel/audio.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// The background sound of a scene: one music item and environment samples (birds, water,
// crowds) that play at random moments with randomly drawn volume, pan and speed, may loop for a
// drawn time with fades, and may lower the music while they play. Its timers run on real time,
// so it is updated once a frame without a frame time.
class CSoundTheme {
public:
    // Up to five ranges, one of which a draw picks at random: "40/60, 80" is 40..60 or 80.
    class RandomValue {
    public:
        // Time values are float seconds, kept as whole milliseconds.
        static RandomValue Parse(const std::string& text, bool seconds);

        // 0 for an empty set.
        int Get() const;
        bool IsEmpty() const { return _count == 0; }

    private:
        static constexpr int max_ranges = 5;
        struct Range {
            int min = 0;
            int max = 0;
        };
        std::array<Range, max_ranges> _ranges{};
        int _count = 0;
    };

    struct RunningSound {
        ovra::core::ref_ptr<ovra::IChannel> channel;
        int play_ms = 0;
        int volume = 0;
        int fade_ms = 0;
        ovra::core::timer<ovra::core::system_clock> timer;
        bool active = true;
    };

    struct Sample {
        void Load(const ovra::CXmlNode& node);
        // Back to waiting for its first playing.
        void Reset();
        // Plays now; a looped or timed playing is kept in running.
        void Play(std::vector<RunningSound>& running) const;
        // Plays now and hands back the playing, whatever its kind.
        RunningSound Start() const;
        // After a playing: waits for the next one, or stops when it plays only once.
        void Schedule();

        std::string name;
        RandomValue volume, pan, freq, play_time, start_delay, repeat_delay;
        bool loop = false;
        int fade_ms = 0;
        bool music_fade = false;
        bool first_playing = true;
        bool stopped = false;
        ovra::core::timer<ovra::core::system_clock> timer;
    };

    void Load(const ovra::CXmlNode& theme);
    // Starts the theme, or resumes it when paused.
    void Play();
    void Pause();
    // Play from the music's beginning.
    void Restart();
    void Stop();
    void SetMusic(const std::string& name);
    void Update();

    const std::string& GetMusic() const { return _music; }
    bool IsPaused() const { return _paused; }
    const std::vector<Sample>& GetSamples() const { return _samples; }

private:
    std::string _music;
    int _music_volume = 100;
    int _fade_ms = 0;
    bool _paused = false;
    std::vector<Sample> _samples;
    std::vector<RunningSound> _running;
};
