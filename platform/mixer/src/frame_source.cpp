#include "frame_source.h"

#include <algorithm>
#include <cstring>

namespace mixer {

std::shared_ptr<const SampleData> DecodeWhole(Decoder& decoder)
{
    auto data = std::make_shared<SampleData>();
    data->rate = decoder.Rate();
    constexpr int64_t chunk = 16384;
    // The header's frame count is only a hint: a damaged file may claim far more than it holds.
    constexpr int64_t max_reserved_frames = int64_t{1} << 22;
    if (decoder.Frames() > 0)
        data->stereo.reserve(static_cast<size_t>(std::min(decoder.Frames(), max_reserved_frames) * 2));
    for (;;) {
        size_t used = data->stereo.size();
        data->stereo.resize(used + chunk * 2);
        int64_t got = decoder.Read(data->stereo.data() + used, chunk);
        data->stereo.resize(used + static_cast<size_t>(std::max<int64_t>(got, 0)) * 2);
        if (got <= 0)
            break;
    }
    return data;
}

StreamSource::StreamSource(std::unique_ptr<Decoder> decoder)
    : _decoder(std::move(decoder)), _window(chunk_frames * 2), _length(_decoder->Frames())
{
    if (_length == 0)
        _length = -1;
}

bool StreamSource::Covers(int64_t frame) const
{
    if (frame < _first)
        return false;
    return frame + 1 < _first + _count || (_at_end && frame < _first + _count);
}

FrameSpan StreamSource::Span(int64_t frame)
{
    if (!Covers(frame))
        Refill(frame);
    return {_window.data(), _first, _count, _at_end};
}

void StreamSource::Refill(int64_t frame)
{
    const int64_t end = _first + _count;
    if (frame >= _first && frame <= end && _decoder_next == end) {
        // Moving on through the data: keep the frames from `frame` and decode after them.
        int64_t keep = end - frame;
        std::memmove(_window.data(), _window.data() + (frame - _first) * 2,
                     static_cast<size_t>(keep) * 2 * sizeof(float));
        _first = frame;
        _count = keep;
    } else {
        _first = frame;
        _count = 0;
        _at_end = !_decoder->Seek(frame);
        _decoder_next = frame;
        if (_at_end)
            return;
    }
    while (_count < chunk_frames && !_at_end) {
        int64_t got = _decoder->Read(_window.data() + _count * 2, chunk_frames - _count);
        if (got <= 0) {
            _at_end = true;
            _length = _decoder_next;
        }
        got = std::max<int64_t>(got, 0);
        _count += got;
        _decoder_next += got;
    }
}

} // namespace mixer
