#include "frame_source.h"

#include "pcm16.h"

#include <algorithm>

namespace mixer {

std::shared_ptr<const SampleData> DecodeWhole(Decoder& decoder)
{
    auto data = std::make_shared<SampleData>();
    data->rate = decoder.Rate();
    data->channels = pcm16::KeptChannels(decoder.Channels());
    const int64_t chunk = pcm16::ScratchFrames(decoder.Channels());
    std::vector<float> scratch(static_cast<size_t>(chunk * decoder.Channels()));
    // The header's frame count is only a hint: a damaged file may claim far more than it holds.
    constexpr int64_t max_reserved_samples = int64_t{1} << 23;
    if (decoder.Frames() > 0)
        data->samples.reserve(static_cast<size_t>(
            std::min(decoder.Frames(), max_reserved_samples / data->channels) * data->channels));
    for (;;) {
        const int64_t got = decoder.Read(scratch.data(), chunk);
        if (got <= 0)
            break;
        const size_t used = data->samples.size();
        data->samples.resize(used + static_cast<size_t>(got * data->channels));
        pcm16::FromFloat(scratch.data(), decoder.Channels(), data->samples.data() + used, got);
    }
    // Held for as long as the sample lives: keep no more than the sound.
    data->samples.shrink_to_fit();
    return data;
}

} // namespace mixer
