/*
 * Plays module bytes through the game's mixer offline, for measuring loudness and writing
 * previews. render loads the bytes from memory, loops and starts the module, and fills an
 * interleaved stereo buffer. measure takes the peak and RMS over every value of that buffer, both
 * channels together, and write_wav stores a buffer as 16-bit WAV through libsndfile.
 */
#include "rendering.h"

#include "mixer/mixer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace musgen {

std::vector<float> render(const std::vector<uint8_t>& module, double seconds)
{
    mixer::Mixer mix(render_rate, mixer::OutputMode::offline);
    const mixer::Handle music = mix.CreateModule(std::make_unique<mixer::MemorySource>(module));
    if (!music)
        return {};
    mix.SetLoop(music, true);
    mix.Play(music, true);
    // Frames are seconds * render_rate rounded down, two floats each: 2 s gives 88200 frames and
    // 176400 floats.
    std::vector<float> out(static_cast<size_t>(seconds * render_rate) * 2);
    mix.Render(out.data(), out.size() / 2);
    return out;
}

Measure measure(const std::vector<uint8_t>& module, double seconds)
{
    Measure m;
    const std::vector<float> stereo = render(module, seconds);
    double sum = 0.0;
    for (const float x : stereo) {
        m.peak = std::max(m.peak, static_cast<double>(std::fabs(x)));
        sum += static_cast<double>(x) * x;
    }
    m.rms = stereo.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(stereo.size()));
    return m;
}

bool write_wav(const std::string& path, const std::vector<float>& stereo)
{
    SF_INFO info{};
    info.samplerate = render_rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = static_cast<sf_count_t>(stereo.size() / 2);
    const bool written = sf_writef_float(file, stereo.data(), frames) == frames;
    return sf_close(file) == 0 && written;
}

} // namespace musgen
