// Sound files through the mixer's byte source: each input is loaded as a sample, a looping
// stream and a tracker module, played at a rate and moved about while it plays. The input's
// first 6 bytes steer the playback (flags, speed, two positions); the rest is the file.

#include "mixer/mixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr size_t control_size = 6;

struct Control {
    bool loop = false;
    float speed = 1.0f;
    double first_seek = 0; // seconds
    double second_seek = 0;
};

Control ReadControl(const uint8_t* data)
{
    Control control;
    control.loop = (data[0] & 1) != 0;
    control.speed = 0.25f + static_cast<float>(data[1]) / 32.0f;
    control.first_seek = static_cast<double>(data[2] | data[3] << 8) / 1000.0;
    control.second_seek = static_cast<double>(data[4] | data[5] << 8) / 1000.0;
    return control;
}

void Render(mixer::Mixer& mix, size_t frames)
{
    std::vector<float> out(2 * frames);
    mix.Render(out.data(), frames);
}

// Plays the channel, moves it twice while it plays, and lets it run on.
void Exercise(mixer::Mixer& mix, mixer::Handle channel, const Control& control)
{
    mix.SetLoop(channel, control.loop);
    mix.SetAttribute(channel, mixer::Attribute::rate, control.speed * mix.DefaultRate(channel));
    mix.Play(channel, true);
    Render(mix, 1500);
    mix.SetPosition(channel, control.first_seek);
    Render(mix, 3000);
    mix.SetPosition(channel, control.second_seek);
    mix.Slide(channel, mixer::Attribute::rate, 2.0f * mix.DefaultRate(channel), 20);
    Render(mix, 3000);
    mix.GetPosition(channel);
}

} // namespace

// libsndfile leaves libvorbis's header state behind when it gives up on some damaged Ogg
// files; that memory is theirs, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < control_size)
        return 0;
    const Control control = ReadControl(data);
    const std::vector<uint8_t> file(data + control_size, data + size);
    mixer::Mixer mix(rate, mixer::OutputMode::offline);

    if (mixer::Handle sample = mix.LoadSample(file.data(), file.size(), 2)) {
        Exercise(mix, mix.SampleChannel(sample, true), control);
        mix.FreeSample(sample);
    }
    if (mixer::Handle stream = mix.CreateStream(std::make_unique<mixer::MemoryView>(file.data(), int64_t(file.size())))) {
        Exercise(mix, stream, control);
        mix.FreeStream(stream);
    }
    if (mixer::Handle module = mix.CreateModule(std::make_unique<mixer::MemorySource>(file))) {
        Exercise(mix, module, control);
        mix.FreeStream(module);
    }
    return 0;
}
