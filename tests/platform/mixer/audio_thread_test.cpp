// What SDL's audio thread does with the mixer: it only mixes frames that are ready. Streams are
// decoded ahead on the mixer's own thread; the audio thread never allocates.

#include "mixer/mixer.h"
#include "scoped_temp_folder.h"
#include "test_sounds.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

// The sanitizer runtime calls these hooks for every allocation; absent without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*))
    __attribute__((weak));

namespace {

using mixer::Attribute;
using mixer::Handle;

using test_sounds::sound_rate;

std::atomic<bool> counting{false};
std::atomic<int> audio_thread_allocations{0};

// SDL names its playback threads "SDLAudioP<n>".
bool OnSdlAudioThread()
{
    thread_local int known = -1;
    if (known < 0) {
        char name[17] = {};
        prctl(PR_GET_NAME, name);
        known = std::strncmp(name, "SDLAudioP", 9) == 0 ? 1 : 0;
    }
    return known == 1;
}

void CountAllocation(const volatile void*, size_t)
{
    if (counting && OnSdlAudioThread())
        ++audio_thread_allocations;
}

void IgnoreFree(const volatile void*) {}

// Output written by SDL's disk driver to a file, with a wait for more of it.
class DiskOutput {
public:
    DiskOutput() : _path(_folder / "out.raw") {}

    const std::string& Path() const { return _path; }
    uintmax_t Bytes() const { return std::filesystem::file_size(_path); }
    void WaitForMore(uintmax_t bytes) const
    {
        const uintmax_t start = Bytes();
        for (int tries = 0; tries < 2000 && Bytes() < start + bytes; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<float> Read() const
    {
        std::ifstream in(_path, std::ios::binary);
        std::vector<float> out(Bytes() / sizeof(float));
        in.read(reinterpret_cast<char*>(out.data()), std::streamsize(out.size() * sizeof(float)));
        return out;
    }

private:
    scoped_temp_folder _folder;
    std::string _path;
    scoped_env _driver{"SDL_AUDIODRIVER", "disk"};
    scoped_env _file{"SDL_DISKAUDIOFILE", _path.c_str()};
    scoped_env _delay{"SDL_DISKAUDIODELAY", "1"};
};

constexpr uintmax_t second_of_output = sound_rate * 2 * sizeof(float);

// SDL's disk driver is a real output with its own audio thread, writing what it is fed.
TEST(AudioThread, SamplesAndStreamsPlayThroughTheDevice)
{
    DiskOutput disk;
    {
        mixer::Mixer mix(sound_rate, mixer::OutputMode::device);
        ASSERT_TRUE(mix.HasOutput());
        EXPECT_EQ(mix.DriverName(), "disk");
        const auto square = test_sounds::SquareWav(1000, sound_rate, 0.25f);
        Handle channel = mix.SampleChannel(mix.LoadSample(square.data(), square.size(), 1), false);
        auto bytes = std::make_unique<std::vector<uint8_t>>(
            test_sounds::SquareWav(sound_rate / 3, sound_rate, 0.5f));
        Handle stream = mix.CreateStream(std::make_unique<mixer::MemoryView>(bytes->data(), int64_t(bytes->size())));
        for (Handle voice : {channel, stream}) {
            mix.SetLoop(voice, true);
            mix.SetAttribute(voice, Attribute::pan, voice == stream ? 1.0f : -1.0f);
            mix.Play(voice, true);
        }
        // The thread may have written silence before the sounds started: wait for more.
        disk.WaitForMore(second_of_output);
        EXPECT_EQ(mix.State(stream), mixer::ChannelState::playing) << "loops on";
        // Once freed, the stream reads nothing more: its bytes may go at once.
        EXPECT_TRUE(mix.FreeStream(stream));
        bytes.reset();
        disk.WaitForMore(second_of_output / 10);
    }
    const std::vector<float> out = disk.Read();
    EXPECT_NEAR(test_sounds::Peak(out, 0), 0.25f, 1e-3);
    EXPECT_NEAR(test_sounds::Peak(out, 1), 0.5f, 1e-3);
}

// The game pauses and resumes the output on every focus change, while SDL's audio thread
// keeps calling into the mixer: the two must never wait on each other.
TEST(AudioThread, PausingAndResumingTheOutputNeverHangs)
{
    scoped_env driver("SDL_AUDIODRIVER", "disk");
    scoped_env file("SDL_DISKAUDIOFILE", "/dev/null");
    scoped_env delay("SDL_DISKAUDIODELAY", "0");
    mixer::Mixer mix(sound_rate, mixer::OutputMode::device);
    ASSERT_TRUE(mix.HasOutput());
    const auto square = test_sounds::SquareWav(1000, sound_rate, 0.5f);
    Handle channel = mix.SampleChannel(mix.LoadSample(square.data(), square.size(), 1), false);
    mix.SetLoop(channel, true);
    mix.Play(channel, true);
    for (int i = 0; i < 50000; ++i) {
        mix.Pause();
        mix.Start();
    }
    EXPECT_TRUE(mix.IsRunning());
    EXPECT_EQ(mix.State(channel), mixer::ChannelState::playing);
}

TEST(AudioThread, MixingAllocatesNothing)
{
    if (!__sanitizer_install_malloc_and_free_hooks)
        GTEST_SKIP() << "allocations are counted through the sanitizer runtime";
    ASSERT_EQ(__sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreFree), 1);
    DiskOutput disk;
    mixer::Mixer mix(sound_rate, mixer::OutputMode::device);
    ASSERT_TRUE(mix.HasOutput());
    disk.WaitForMore(second_of_output / 20); // SDL's own first writes set up their buffers
    counting = true;

    // Mono streams once grew a buffer inside the mix; samples slide, loop and end.
    Handle ogg = mix.CreateStream(
        std::make_unique<mixer::MemorySource>(test_sounds::SineOgg(0.3, sound_rate)));
    Handle wav = mix.CreateStream(
        std::make_unique<mixer::MemorySource>(test_sounds::SquareWav(sound_rate / 5)));
    const auto square = test_sounds::SquareWav(sound_rate / 10);
    Handle sample = mix.LoadSample(square.data(), square.size(), 4);
    for (Handle stream : {ogg, wav}) {
        mix.SetLoop(stream, true);
        mix.SetAttribute(stream, Attribute::rate, 1.5f * sound_rate);
        mix.Play(stream, true);
    }
    for (int i = 0; i < 4; ++i) {
        Handle channel = mix.SampleChannel(sample, true);
        mix.SetLoop(channel, i % 2 == 0);
        mix.Slide(channel, Attribute::volume, -1.0f, 300);
        mix.Play(channel, true);
    }
    const uintmax_t before = disk.Bytes();
    disk.WaitForMore(second_of_output / 2);
    mix.SetPosition(ogg, 0.1);
    disk.WaitForMore(second_of_output / 2);
    counting = false;

    EXPECT_GT(disk.Bytes(), before + second_of_output / 2) << "the audio thread mixed";
    EXPECT_EQ(audio_thread_allocations, 0);
}

} // namespace
