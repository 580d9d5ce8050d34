#include "voice.h"

#include "pcm16.h"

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

// Adds the span's frames from `position` on, read between frames, into the stereo output,
// moving the position on; stops at the span's last frame unless that one ends the data.
template <int channels>
size_t MixFrames(const FrameSpan& span, double& position, double step, float* stereo,
                 size_t frames, float left, float right)
{
    constexpr int right_channel = channels - 1;
    const int64_t last = span.end() - 1;
    double at = position;
    size_t k = 0;
    for (; k < frames; ++k) {
        const int64_t frame = static_cast<int64_t>(at);
        if (frame > last || (frame == last && !span.at_end))
            break;
        const int64_t next = frame < last ? frame + 1 : frame;
        const float t = static_cast<float>(at - static_cast<double>(frame));
        const int16_t* a = span.samples + channels * (frame - span.first);
        const int16_t* b = span.samples + channels * (next - span.first);
        const float a_left = pcm16::ToFloat(a[0]), b_left = pcm16::ToFloat(b[0]);
        const float a_right = pcm16::ToFloat(a[right_channel]), b_right = pcm16::ToFloat(b[right_channel]);
        stereo[2 * k] += (a_left + (b_left - a_left) * t) * left;
        stereo[2 * k + 1] += (a_right + (b_right - a_right) * t) * right;
        at += step;
    }
    position = at;
    return k;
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
    SetLoop(false);
    _stop_after_fade = false;
    MoveTo(0);
    _played = 0;
    _volume = 1;
    _pan = 0;
    _rate = DefaultRate();
    _slides = {};
}

void Voice::Play(bool restart)
{
    if (restart) {
        MoveTo(0);
        _played = 0;
    }
    _state = ChannelState::playing;
}

void Voice::SetLoop(bool loop)
{
    _loop = loop;
    _source->SetLoop(loop);
}

void Voice::MoveTo(double position)
{
    _position = position;
    _source->Restart(static_cast<int64_t>(position));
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
    double position = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, latest_seconds) *
                      _source->Rate();
    const int64_t length = _source->Length();
    if (length >= 0)
        position = std::min(position, static_cast<double>(length));
    MoveTo(position);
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
        bool stalled = false;
        const size_t mixed = MixBlock(stereo + 2 * done, block, left, right, step, stalled);
        _played += static_cast<int64_t>(mixed);
        if (stalled) {
            // Time goes on for the slides while the stream waits for its data.
            AdvanceSlides(static_cast<int64_t>(frames - done));
            return;
        }
        AdvanceSlides(static_cast<int64_t>(block));
        done += block;
        if (mixed < block)
            EndPlayback();
    }
}

size_t Voice::MixBlock(float* stereo, size_t frames, float left, float right, double step, bool& stalled)
{
    size_t k = 0;
    // A loop goes back to the start at most once before a frame is played: data that ends
    // again before the frame it just claimed ends the playback instead of spinning here.
    int wraps = 0;
    while (k < frames) {
        const int64_t frame = static_cast<int64_t>(_position);
        const int64_t length = _source->Length();
        if (length >= 0 && frame >= length) {
            if (!_loop || length == 0 || _source->Failed() || ++wraps > 1)
                return k;
            _position = std::fmod(_position, static_cast<double>(length));
            continue;
        }
        const FrameSpan span = _source->Span(frame);
        if (span.pending) {
            stalled = true;
            return k;
        }
        if (frame >= span.end()) {
            // The data ended before this frame; the source now knows its length, and the next
            // round goes back to the start when looping.
            const int64_t known = _source->Length();
            if (!_loop || _source->Failed() || known <= 0 || known > frame)
                return k;
            continue;
        }
        const size_t mixed = span.channels > 1
                                 ? MixFrames<2>(span, _position, step, stereo + 2 * k, frames - k, left, right)
                                 : MixFrames<1>(span, _position, step, stereo + 2 * k, frames - k, left, right);
        if (mixed > 0)
            wraps = 0;
        k += mixed;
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
    MoveTo(0);
}

} // namespace mixer
