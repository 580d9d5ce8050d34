// sndgen <description.xml> <sound.wav>: synthesises a sound from its description (FORMAT.md).

#include "sound_description.h"
#include "synthesis.h"

#include <sndfile.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sndgen <description.xml> <sound.wav>\n");
        // Wrong usage gives 2 and any later failure gives 1; read_description prints its own
        // reason.
        return 2;
    }
    const auto sound = sndgen::read_description(argv[1]);
    if (!sound)
        return 1;
    const std::vector<float> samples = sndgen::synthesise(*sound);

    SF_INFO info{};
    info.samplerate = sound->rate;
    info.channels = 1;
    // One channel of 16-bit PCM at the description's rate; libsndfile converts the float samples.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(argv[2], SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "sndgen: cannot write %s: %s\n", argv[2], sf_strerror(nullptr));
        return 1;
    }
    const auto count = static_cast<sf_count_t>(samples.size());
    // sf_writef_float counts frames, and with one channel a frame is one sample.
    const bool written = sf_writef_float(file, samples.data(), count) == count;
    if (sf_close(file) != 0 || !written) {
        std::fprintf(stderr, "sndgen: writing %s failed\n", argv[2]);
        // A partly written file is removed, so no broken sound remains.
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
