#pragma once

#include "decoder.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mixer {

// 16-bit frames [first, first + count) of one or two interleaved channels. at_end: no frame
// follows the span. pending: the frame asked for is not decoded yet.
struct FrameSpan {
    const int16_t* samples = nullptr;
    int channels = 1;
    int64_t first = 0;
    int64_t count = 0;
    bool at_end = true;
    bool pending = false;

    int64_t end() const { return first + count; }
};

// Where a voice reads its frames from. Every call is made under the mixer's lock, also from
// the audio thread: none of them decodes, touches a file or allocates.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual int Rate() const = 0;
    // Total frames, or -1 while not known.
    virtual int64_t Length() const = 0;
    // A span holding the frame and, when it exists, the frame after it. A span that does not
    // reach the frame means the data ends before it.
    virtual FrameSpan Span(int64_t frame) = 0;
    // The data gave nothing where it should have: the playback must not loop over it.
    virtual bool Failed() const { return false; }
    // The playback goes on from this frame next.
    virtual void Restart(int64_t) {}
    virtual void SetLoop(bool) {}
};

// A whole sound decoded into memory, shared by the playbacks of one sample.
struct SampleData {
    std::vector<int16_t> samples;
    int channels = 1;
    int rate = 0;

    int64_t Frames() const { return static_cast<int64_t>(samples.size()) / channels; }
};

std::shared_ptr<const SampleData> DecodeWhole(Decoder& decoder);

class SampleSource final : public FrameSource {
public:
    explicit SampleSource(std::shared_ptr<const SampleData> data) : _data(std::move(data)) {}

    int Rate() const override { return _data->rate; }
    int64_t Length() const override { return _data->Frames(); }
    FrameSpan Span(int64_t) override
    {
        return {_data->samples.data(), _data->channels, 0, _data->Frames(), true, false};
    }

private:
    std::shared_ptr<const SampleData> _data;
};

} // namespace mixer
