#pragma once

#include "frame_source.h"
#include "mixer/mixer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace mixer {

// A linear move of one attribute toward a target, counted in output frames.
struct AttributeSlide {
    bool active = false;
    float target = 0;
    float step = 0;
    int64_t frames_left = 0;
};

// One playback: a frame source with its level, pan, rate, loop and slides.
class Voice {
public:
    Voice(std::unique_ptr<FrameSource> source, Group group, Handle sample);

    Group GetGroup() const { return _group; }
    Handle Sample() const { return _sample; }
    ChannelState State() const { return _state; }
    int64_t PlayedFrames() const { return _played; }
    float DefaultRate() const { return static_cast<float>(_source->Rate()); }

    // Back to a fresh playback: stopped at the start, full volume, centred, default rate.
    void Reset();
    void Play(bool restart);
    void Pause();
    void Stop();
    void SetLoop(bool loop);

    float Get(Attribute attribute) const;
    // Setting an attribute ends its slide.
    void Set(Attribute attribute, float value);
    void StartSlide(Attribute attribute, float target, int milliseconds, int output_rate);
    bool IsSliding(Attribute attribute) const;

    double PositionSeconds() const;
    void SetPositionSeconds(double seconds);

    // Adds the voice's next frames into the interleaved stereo output. A stream whose frames
    // are not decoded yet stalls: it stays where it is and plays on once they are.
    void Mix(float* stereo, size_t frames, int output_rate, float group_volume);

private:
    static constexpr size_t block_frames = 64;

    // The frames mixed; fewer than asked when the playback ends or, with `stalled`, waits.
    size_t MixBlock(float* stereo, size_t frames, float left, float right, double step, bool& stalled);
    void MoveTo(double position);
    void AdvanceSlides(int64_t frames);
    void EndPlayback();
    float& Value(Attribute attribute);

    std::unique_ptr<FrameSource> _source;
    Group _group;
    Handle _sample;
    ChannelState _state = ChannelState::stopped;
    bool _loop = false;
    bool _stop_after_fade = false;
    double _position = 0;
    int64_t _played = 0;
    float _volume = 1;
    float _pan = 0;
    float _rate = 0;
    std::array<AttributeSlide, 3> _slides{};
};

} // namespace mixer
