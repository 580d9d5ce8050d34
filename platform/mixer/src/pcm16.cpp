#include "pcm16.h"

#include <algorithm>
#include <cmath>

namespace mixer::pcm16 {

void FromFloat(const float* in, int in_channels, int16_t* out, int64_t frames)
{
    const int kept = KeptChannels(in_channels);
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < kept; ++c) {
            // Not a number reads as silence; the rest is held to what 16 bits hold.
            const float value = in[i * in_channels + c];
            const float scaled = std::isnan(value) ? 0.0f : std::clamp(value * 32768.0f, -32768.0f, 32767.0f);
            out[i * kept + c] = static_cast<int16_t>(std::lrint(scaled));
        }
}

int64_t ScratchFrames(int channels)
{
    constexpr int64_t scratch_samples = 1 << 15;
    return std::max<int64_t>(1, scratch_samples / std::max(channels, 1));
}

} // namespace mixer::pcm16
