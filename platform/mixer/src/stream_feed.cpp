/*
 * Decodes a stream into its ChunkQueue in 16-bit chunks. Fill claims orders from the queue;
 * Prepare lines the decoder up with each order's generation and loop flag; Decode fills the
 * order's samples; and Publish hands them back with the first frame, the count and the end flags.
 * Each chunk after the first starts with the previous chunk's last frame carried over. The
 * _decoding mutex keeps Close from running during Fill. When a seek yields nothing where frames
 * should be, playback ends with a warning.
 */
#include "stream_feed.h"

#include "pcm16.h"

#include <algorithm>
#include <cstdio>

namespace mixer {

StreamFeed::StreamFeed(std::unique_ptr<Decoder> decoder, std::string name)
    : _decoder(std::move(decoder)),
      _queue(std::make_shared<ChunkQueue>(pcm16::KeptChannels(_decoder->Channels()), _decoder->Frames())),
      _name(std::move(name)),
      _rate(_decoder->Rate()),
      _channels(_decoder->Channels()),
      _claimed(_decoder->Frames() > 0 ? _decoder->Frames() : -1),
      _scratch(static_cast<size_t>(pcm16::ScratchFrames(_channels) * _channels)),
      _carried(static_cast<size_t>(_queue->Channels()))
{
}

void StreamFeed::Close()
{
    std::lock_guard guard(_decoding);
    _decoder.reset();
}

void StreamFeed::StartAt(int64_t frame)
{
    // After a failed seek, Decode reads nothing until the next StartAt.
    _seek_failed = !_decoder->Seek(frame);
    _next = frame;
    _carry = false;
    _exhausted = false;
    _failed = false;
    _seeked = true;
}

bool StreamFeed::Prepare(const ChunkQueue::Order& order)
{
    _decoder->SetLooping(order.loop);
    // A new generation means the queue asks for playback from a new frame. The carried frame is
    // then dropped and decoding restarts there.
    if (order.generation != _generation) {
        _generation = order.generation;
        StartAt(order.start_frame);
        return true;
    }
    // A failed or finished non-looping stream returns its order unfilled.
    if (_failed || (_exhausted && !order.loop))
        return false;
    // A finished looping stream starts again from frame 0.
    if (_exhausted)
        StartAt(0);
    return true;
}

StreamFeed::Decoded StreamFeed::Decode(int16_t* samples)
{
    const int kept = _queue->Channels();
    Decoded chunk;
    if (_carry) {
        std::copy(_carried.begin(), _carried.end(), samples);
        chunk.count = 1;
    }
    // With a carried frame, the chunk begins one frame earlier: for example, with _next at 2048 it
    // begins at 2047.
    chunk.first = _next - chunk.count;
    const int64_t scratch_frames = static_cast<int64_t>(_scratch.size()) / _channels;
    while (chunk.count < ChunkQueue::chunk_frames) {
        int64_t want = std::min(ChunkQueue::chunk_frames - chunk.count, scratch_frames);
        if (_claimed >= 0)
            want = std::min(want, _claimed - _next);
        const int64_t got = want > 0 && !_seek_failed ? _decoder->Read(_scratch.data(), want) : 0;
        if (got <= 0) {
            chunk.at_end = true;
            break;
        }
        pcm16::FromFloat(_scratch.data(), _channels, samples + chunk.count * kept, got);
        chunk.count += got;
        _next += got;
    }
    _carry = !chunk.at_end;
    _exhausted = chunk.at_end;
    if (_carry) {
        const int16_t* last = samples + (chunk.count - 1) * kept;
        std::copy(last, last + kept, _carried.begin());
    }
    return chunk;
}

void StreamFeed::Fill(std::vector<std::string>& warnings)
{
    std::lock_guard guard(_decoding);
    while (_decoder) {
        const std::optional<ChunkQueue::Order> order = _queue->Claim();
        if (!order)
            return;
        if (!Prepare(*order)) {
            _queue->Return(*order);
            return;
        }
        const int64_t start = _next;
        const bool after_seek = _seeked;
        _seeked = false;
        const Decoded chunk = Decode(order->samples);
        // Nothing where the data should hold frames: a damaged file whose header claims more
        // than it holds, or a decoder that cannot go back. Looping over it would never end.
        const int64_t known_end = _queue->Length();
        // Empty output past a known end is the normal end of a stream, not a failure.
        const bool expected = known_end < 0 || start < known_end;
        _failed = after_seek && chunk.count == 0 && expected;
        _queue->Publish(*order, chunk.first, chunk.count, chunk.at_end, _failed);
        if (_failed) {
            char text[64];
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(start));
            warnings.push_back("Fail play stream " + _name + ": no data at frame " + text +
                               ", playback ends.");
        }
    }
}

} // namespace mixer
