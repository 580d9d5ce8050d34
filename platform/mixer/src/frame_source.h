#pragma once

#include "decoder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mixer {

// Stereo frames [first, first + count). at_end: no frame follows the span.
struct FrameSpan {
    const float* stereo = nullptr;
    int64_t first = 0;
    int64_t count = 0;
    bool at_end = true;

    int64_t end() const { return first + count; }
};

// Where a voice reads its frames from.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual int Rate() const = 0;
    // Total frames, or -1 while not known.
    virtual int64_t Length() const = 0;
    // A span holding the frame and, when it exists, the frame after it. A span that does not
    // reach the frame means the data ends before it.
    virtual FrameSpan Span(int64_t frame) = 0;
};

// A whole sound decoded into memory, shared by the playbacks of one sample.
struct SampleData {
    std::vector<float> stereo;
    int rate = 0;

    int64_t Frames() const { return static_cast<int64_t>(stereo.size() / 2); }
};

std::shared_ptr<const SampleData> DecodeWhole(Decoder& decoder);

class SampleSource final : public FrameSource {
public:
    explicit SampleSource(std::shared_ptr<const SampleData> data) : _data(std::move(data)) {}

    int Rate() const override { return _data->rate; }
    int64_t Length() const override { return _data->Frames(); }
    FrameSpan Span(int64_t) override { return {_data->stereo.data(), 0, _data->Frames(), true}; }

private:
    std::shared_ptr<const SampleData> _data;
};

// Decodes ahead in chunks as the voice moves through the data.
class StreamSource final : public FrameSource {
public:
    explicit StreamSource(std::unique_ptr<Decoder> decoder);

    int Rate() const override { return _decoder->Rate(); }
    int64_t Length() const override { return _length; }
    FrameSpan Span(int64_t frame) override;

private:
    static constexpr int64_t chunk_frames = 8192;

    bool Covers(int64_t frame) const;
    void Refill(int64_t frame);

    std::unique_ptr<Decoder> _decoder;
    std::vector<float> _window;
    int64_t _first = 0;
    int64_t _count = 0;
    bool _at_end = false;
    int64_t _decoder_next = 0; // the frame the decoder reads next
    int64_t _length = -1;
};

} // namespace mixer
