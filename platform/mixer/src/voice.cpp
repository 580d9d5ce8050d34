#include "voice.h"

#include <algorithm>
#include <cmath>

namespace mixer {
namespace {

size_t Index(Attribute attribute) { return static_cast<size_t>(attribute); }

// Far above any useful rate, yet low enough that the play position stays a small number.
constexpr float max_rate = 1.0e8f;

// A value that is not a number counts as 0: it would spread through the whole mix, and as a
// rate it would make the play position point anywhere.
float Clamped(Attribute attribute, float value)
{
    if (std::isnan(value))
        value = 0.0f;
    switch (attribute) {
    case Attribute::volume:
        return std::clamp(value, 0.0f, 1.0f);
    case Attribute::pan:
        return std::clamp(value, -1.0f, 1.0f);
    case Attribute::rate:
        return std::clamp(value, 0.0f, max_rate);
    }
    return value;
}

} // namespace

Voice::Voice(std::unique_ptr<FrameSource> source, Group group, Handle sample)
    : _source(std::move(source)), _group(group), _sample(sample)
{
    Reset();
}

void Voice::Reset()
{
    _state = ChannelState::stopped;
    _loop = false;
    _stop_after_fade = false;
    _position = 0;
    _played = 0;
    _volume = 1;
    _pan = 0;
    _rate = DefaultRate();
    _slides = {};
}

void Voice::Play(bool restart)
{
    if (restart) {
        _position = 0;
        _played = 0;
    }
    _state = ChannelState::playing;
}

void Voice::Pause()
{
    if (_state == ChannelState::playing)
        _state = ChannelState::paused;
}

void Voice::Stop() { _state = ChannelState::stopped; }

float& Voice::Value(Attribute attribute)
{
    switch (attribute) {
    case Attribute::volume:
        return _volume;
    case Attribute::pan:
        return _pan;
    case Attribute::rate:
        break;
    }
    return _rate;
}

float Voice::Get(Attribute attribute) const { return const_cast<Voice*>(this)->Value(attribute); }

void Voice::Set(Attribute attribute, float value)
{
    Value(attribute) = Clamped(attribute, value);
    _slides[Index(attribute)].active = false;
    if (attribute == Attribute::volume)
        _stop_after_fade = false;
}

void Voice::StartSlide(Attribute attribute, float target, int milliseconds, int output_rate)
{
    const bool fade_out = attribute == Attribute::volume && target < 0;
    target = Clamped(attribute, target);
    const int64_t frames = static_cast<int64_t>(milliseconds) * output_rate / 1000;
    if (frames <= 0) {
        Set(attribute, target);
        if (fade_out)
            Stop();
        return;
    }
    if (attribute == Attribute::volume)
        _stop_after_fade = fade_out;
    AttributeSlide& slide = _slides[Index(attribute)];
    slide.active = true;
    slide.target = target;
    slide.frames_left = frames;
    slide.step = (target - Value(attribute)) / static_cast<float>(frames);
}

bool Voice::IsSliding(Attribute attribute) const { return _slides[Index(attribute)].active; }

double Voice::PositionSeconds() const
{
    return _source->Rate() > 0 ? _position / _source->Rate() : 0.0;
}

void Voice::SetPositionSeconds(double seconds)
{
    // Held finite (about 115 days at most) so the position always converts to a frame number,
    // also for sources of unknown length.
    constexpr double latest_seconds = 1.0e7;
    _position = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, latest_seconds) *
                _source->Rate();
    const int64_t length = _source->Length();
    if (length >= 0)
        _position = std::min(_position, static_cast<double>(length));
}

void Voice::Mix(float* stereo, size_t frames, int output_rate, float group_volume)
{
    size_t done = 0;
    while (done < frames && _state == ChannelState::playing) {
        const size_t block = std::min(block_frames, frames - done);
        const float gain = _volume * group_volume;
        const float left = gain * std::min(1.0f, 1.0f - _pan);
        const float right = gain * std::min(1.0f, 1.0f + _pan);
        const double step = static_cast<double>(_rate) / output_rate;
        const size_t mixed = MixBlock(stereo + 2 * done, block, left, right, step);
        _played += static_cast<int64_t>(mixed);
        AdvanceSlides(static_cast<int64_t>(block));
        done += block;
        if (mixed < block)
            EndPlayback();
    }
}

size_t Voice::MixBlock(float* stereo, size_t frames, float left, float right, double step)
{
    size_t k = 0;
    while (k < frames) {
        int64_t frame = static_cast<int64_t>(_position);
        const int64_t length = _source->Length();
        if (length >= 0 && frame >= length) {
            if (!_loop || length == 0)
                return k;
            _position = std::fmod(_position, static_cast<double>(length));
            continue;
        }
        const FrameSpan span = _source->Span(frame);
        if (frame >= span.end()) {
            // The data ended before this frame; a stream now knows its length.
            if (!_loop || _source->Length() <= 0)
                return k;
            continue;
        }
        const int64_t last = span.end() - 1;
        while (k < frames) {
            frame = static_cast<int64_t>(_position);
            if (frame > last || (frame == last && !span.at_end))
                break;
            const int64_t next = frame < last ? frame + 1 : frame;
            const float t = static_cast<float>(_position - static_cast<double>(frame));
            const float* a = span.stereo + 2 * (frame - span.first);
            const float* b = span.stereo + 2 * (next - span.first);
            stereo[2 * k] += (a[0] + (b[0] - a[0]) * t) * left;
            stereo[2 * k + 1] += (a[1] + (b[1] - a[1]) * t) * right;
            _position += step;
            ++k;
        }
    }
    return k;
}

void Voice::AdvanceSlides(int64_t frames)
{
    for (size_t i = 0; i < _slides.size(); ++i) {
        AttributeSlide& slide = _slides[i];
        if (!slide.active)
            continue;
        float& value = Value(static_cast<Attribute>(i));
        if (frames >= slide.frames_left) {
            value = slide.target;
            slide.active = false;
            if (static_cast<Attribute>(i) == Attribute::volume && _stop_after_fade) {
                _stop_after_fade = false;
                Stop();
            }
        } else {
            value += slide.step * static_cast<float>(frames);
            slide.frames_left -= frames;
        }
    }
}

void Voice::EndPlayback()
{
    // A playback that ran out starts from the beginning when played again.
    _state = ChannelState::stopped;
    _position = 0;
}

} // namespace mixer
