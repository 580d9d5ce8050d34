// Cost of the software mixer: 32 playing voices (30 resampled samples and 2 Ogg Vorbis
// streams) mixed for one second of 44.1 kHz stereo audio per iteration. The counter
// "core_percent" is the share of one core that real-time playback would take.
// Memory of a loaded sound: 60 s of mono 16-bit WAV decoded into the mixer; "held_MiB" is
// what the loaded sample keeps on the heap, "bytes_per_frame" the same per frame of sound.

#include "mixer/mixer.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Heap bytes held through operator new, so the memory case can tell what a load keeps. The
// replacements take their blocks from malloc, so freeing them with free is right.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> heap_bytes{0};
} // namespace

void* operator new(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    heap_bytes += static_cast<int64_t>(malloc_usable_size(block));
    return block;
}

void operator delete(void* block) noexcept
{
    if (block)
        heap_bytes -= static_cast<int64_t>(malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }

namespace {

constexpr int rate = 44100;
constexpr size_t block = 1024;

std::vector<float> Tone(double seconds, double hertz)
{
    std::vector<float> wave(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * hertz * double(i) / rate));
    return wave;
}

// Writes a mono file with libsndfile and returns its bytes.
std::vector<uint8_t> EncodeFile(const std::vector<float>& wave, int format)
{
    char path[] = "/tmp/ovra_bench_mixer_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return {};
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = rate;
    info.format = format;
    if (SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE)) {
        sf_writef_float(file, wave.data(), static_cast<sf_count_t>(wave.size()));
        sf_close(file);
    }
    std::vector<uint8_t> bytes;
    if (std::FILE* in = std::fopen(path, "rb")) {
        uint8_t chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(in);
    }
    std::remove(path);
    return bytes;
}

void MixThirtyTwoVoices(benchmark::State& state)
{
    mixer::Mixer mix(rate, mixer::OutputMode::offline);
    const auto wav = EncodeFile(Tone(2.0, 330.0), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const auto ogg = EncodeFile(Tone(5.0, 220.0), SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    mixer::Handle sample = mix.LoadSample(wav.data(), wav.size(), 30);
    for (int i = 0; i < 30; ++i) {
        mixer::Handle channel = mix.SampleChannel(sample, false);
        mix.SetLoop(channel, true);
        mix.SetAttribute(channel, mixer::Attribute::rate, rate * (0.75f + 0.02f * float(i)));
        mix.SetAttribute(channel, mixer::Attribute::pan, -1.0f + float(i) / 15.0f);
        mix.SetAttribute(channel, mixer::Attribute::volume, 0.05f);
        mix.Play(channel, true);
    }
    for (int i = 0; i < 2; ++i) {
        mixer::Handle stream = mix.CreateStream(std::make_unique<mixer::MemorySource>(ogg));
        mix.SetLoop(stream, true);
        mix.Play(stream, true);
    }

    std::vector<float> out(block * 2);
    double busy_seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t done = 0; done < rate; done += block)
            mix.Render(out.data(), block);
        busy_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    // One iteration is one second of audio: its time in seconds is the share of a core.
    state.counters["core_percent"] = 100.0 * busy_seconds / double(state.iterations());
}

BENCHMARK(MixThirtyTwoVoices)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadSixtySecondsOfMonoSound(benchmark::State& state)
{
    constexpr double seconds = 60.0;
    const auto wav = EncodeFile(Tone(seconds, 440.0), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    mixer::Mixer mix(rate, mixer::OutputMode::offline);
    int64_t held = 0;
    for (auto _ : state) {
        const int64_t before = heap_bytes;
        mixer::Handle sample = mix.LoadSample(wav.data(), wav.size(), 4);
        held = heap_bytes - before;
        benchmark::DoNotOptimize(sample);
        mix.FreeSample(sample);
    }
    state.counters["held_MiB"] = double(held) / (1024.0 * 1024.0);
    state.counters["bytes_per_frame"] = double(held) / (seconds * rate);
}

BENCHMARK(LoadSixtySecondsOfMonoSound)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
