/*
 * Makes test sounds in memory and measures decoded audio. Encode and DecodeFloat drive libsndfile
 * through virtual I/O callbacks over a growing byte vector with its own position, so no file is
 * touched. The generators build waves and encode them, or build a damaged FLAC or a small module
 * byte by byte. The measurements take interleaved stereo float frames, where frame i is samples 2i
 * (left) and 2i+1 (right).
 */
#include "test_sounds.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace test_sounds {
namespace {

// The in-memory file shared with libsndfile; position is where the next read or write starts and
// may lie past the end of bytes.
struct Memory {
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* m = static_cast<Memory*>(user);
    // Any whence other than SEEK_CUR or SEEK_END counts from 0; the new position is returned.
    sf_count_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? Length(user) : 0;
    m->position = base + offset;
    return m->position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    // A read near the end is short and one past the end reads 0: with 10 bytes left and 64 asked,
    // 10 are copied.
    sf_count_t n = std::clamp<sf_count_t>(Length(user) - m->position, 0, count);
    std::memcpy(destination, m->bytes.data() + m->position, static_cast<size_t>(n));
    m->position += n;
    return n;
}

sf_count_t Write(const void* source, sf_count_t count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    size_t end = static_cast<size_t>(m->position + count);
    // Writing past the end grows the vector, zero-filling any gap an earlier seek left.
    if (m->bytes.size() < end)
        m->bytes.resize(end);
    std::memcpy(m->bytes.data() + m->position, source, static_cast<size_t>(count));
    m->position += count;
    return count;
}

sf_count_t Tell(void* user) { return static_cast<Memory*>(user)->position; }

} // namespace

std::vector<uint8_t> Encode(const std::vector<float>& interleaved, int channels, int rate,
                            int format)
{
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    Memory memory;
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    // Channels, rate and format must be set before opening for writing; libsndfile returns null
    // for a combination it cannot write.
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file)
        throw std::runtime_error(sf_strerror(nullptr));
    // With clipping on, float samples beyond -1..1 become full scale instead of wrapping in
    // integer formats.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // The count is in frames: 200 samples over 2 channels write 100 frames, and a trailing partial
    // frame is dropped.
    sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / channels));
    // Closing finishes the header in memory, so the bytes are complete only after it.
    sf_close(file);
    return memory.bytes;
}

std::vector<float> DecodeFloat(const std::vector<uint8_t>& bytes, int* rate, int* channels)
{
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    // Reads from a copy of the bytes, starting at 0.
    Memory memory{bytes, 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file)
        throw std::runtime_error(sf_strerror(nullptr));
    if (rate)
        *rate = info.samplerate;
    if (channels)
        *channels = info.channels;
    std::vector<float> frames(static_cast<size_t>(info.frames * info.channels));
    // Shrinks to what was actually decoded, so a header claiming more frames than the data holds
    // yields only the real ones.
    frames.resize(static_cast<size_t>(sf_readf_float(file, frames.data(), info.frames) * info.channels));
    sf_close(file);
    return frames;
}

std::vector<uint8_t> SquareWav(int frames, int rate, float amplitude, int period)
{
    std::vector<float> wave(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        wave[static_cast<size_t>(i)] = (i % period) < period / 2 ? amplitude : -amplitude;
    return Encode(wave, 1, rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::vector<uint8_t> SineOgg(double seconds, int rate, double hertz, float amplitude)
{
    // The frame count truncates: 0.5 s at 44100 gives 22050 frames.
    std::vector<float> wave(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hertz * static_cast<double>(i) / rate));
    return Encode(wave, 1, rate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

std::vector<uint8_t> FlacClaimingEndlessFrames(int frames, int rate)
{
    auto flac = Encode(std::vector<float>(static_cast<size_t>(frames), 0.5f), 1, rate,
                       SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    // The stream information block follows "fLaC" and its 4-byte block header; its bytes 13
    // to 17 end in the 36-bit total frame count.
    uint8_t* info = flac.data() + 8;
    // Sets the low 4 bits of byte 13 and all of bytes 14 to 17, so all 36 count bits are 1; the
    // audio itself is untouched.
    info[13] |= 0x0f;
    std::fill(info + 14, info + 18, uint8_t{0xff});
    return flac;
}

std::vector<uint8_t> TinyModule()
{
    // A four-channel ProTracker module: one pattern whose first row starts a looped square
    // wave sample on channel 1.
    constexpr size_t sample_words = 64;
    // A 20-byte title field; the first 4 bytes get the title and the rest stay zero.
    std::vector<uint8_t> mod(20, 0);
    const char title[] = "tiny";
    std::copy(title, title + 4, mod.begin());
    // 31 sample headers of 30 bytes each; only the first describes a sample, and the rest stay all
    // zero.
    for (int s = 0; s < 31; ++s) {
        std::vector<uint8_t> header(30, 0);
        if (s == 0) {
            header[22] = 0;
            header[23] = sample_words; // length in words, big-endian
            header[25] = 64;           // full volume
            header[29] = sample_words; // loop over the whole sample
        }
        mod.insert(mod.end(), header.begin(), header.end());
    }
    mod.push_back(1);   // song length
    mod.push_back(127); // restart position
    // A 128-entry order table of zeros, so the one song position plays pattern 0.
    mod.insert(mod.end(), 128, 0);
    const char tag[] = "M.K.";
    mod.insert(mod.end(), tag, tag + 4);
    // One pattern of 64 rows by 4 channels at 4 bytes a note, all empty but the first note.
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const int period = 428;
    // The note packs sample 1 and the 12-bit period: byte 0 gets 0x01 (428 >> 8), byte 1 gets 0xAC
    // and byte 2 gets 0x10.
    pattern[0] = static_cast<uint8_t>((1 & 0xF0) | (period >> 8));
    pattern[1] = static_cast<uint8_t>(period & 0xFF);
    pattern[2] = static_cast<uint8_t>((1 & 0x0F) << 4);
    mod.insert(mod.end(), pattern.begin(), pattern.end());
    for (size_t i = 0; i < sample_words * 2; ++i)
        mod.push_back(static_cast<uint8_t>(i % 32 < 16 ? 100 : -100));
    return mod;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

float Peak(const std::vector<float>& stereo, int side, size_t first, size_t count)
{
    const size_t frames = stereo.size() / 2;
    // SIZE_MAX is tested apart because first + SIZE_MAX would wrap; any other range is cut at the
    // last frame.
    const size_t last = count == SIZE_MAX ? frames : std::min(frames, first + count);
    float peak = 0;
    for (size_t i = first; i < last; ++i)
        peak = std::max(peak, std::fabs(stereo[2 * i + static_cast<size_t>(side)]));
    return peak;
}

size_t AudibleFrames(const std::vector<float>& stereo, float threshold)
{
    const size_t frames = stereo.size() / 2;
    // first starts at frames to mean none found yet. Silence gives 0, a single loud frame gives 1,
    // and quiet gaps between loud frames count too.
    size_t first = frames, last = 0;
    for (size_t i = 0; i < frames; ++i)
        if (std::fabs(stereo[2 * i]) > threshold || std::fabs(stereo[2 * i + 1]) > threshold) {
            first = std::min(first, i);
            last = i;
        }
    return first == frames ? 0 : last - first + 1;
}

double Rms(const std::vector<float>& stereo, size_t first, size_t count)
{
    const size_t frames = stereo.size() / 2;
    const size_t last = count == SIZE_MAX ? frames : std::min(frames, first + count);
    double sum = 0.0;
    for (size_t i = 2 * first; i < 2 * last; ++i)
        sum += static_cast<double>(stereo[i]) * stereo[i];
    // Divides by the sample count, two per frame; an empty range gives 0 instead of dividing by
    // zero.
    return last > first ? std::sqrt(sum / (2.0 * static_cast<double>(last - first))) : 0.0;
}

double LoudestDb(const std::vector<float>& stereo, size_t window)
{
    const size_t frames = stereo.size() / 2;
    double loudest = 0.0;
    // Windows start every fifth of a window, at least 1 frame apart: window 1000 starts at 0, 200,
    // 400 and so on. A sound shorter than one window gets a single window at 0.
    for (size_t first = 0; first + window <= std::max(frames, window); first += std::max<size_t>(1, window / 5))
        loudest = std::max(loudest, Rms(stereo, first, window));
    // Floored at 1e-9, so silence reads -180 dB instead of minus infinity; a full-scale square
    // wave reads 0 dB.
    return 20.0 * std::log10(std::max(loudest, 1e-9));
}

double Pitch(const std::vector<float>& stereo, int rate, size_t first, size_t count, double low,
             double high)
{
    // Limits the frames to those after first, and to 0 when first lies past the end.
    const size_t frames = std::min(count, stereo.size() / 2 - std::min(first, stereo.size() / 2));
    const auto at = [&](size_t i) { return static_cast<double>(stereo[2 * (first + i)]); };
    // Normalized correlation of the wave with itself lag frames later: near 1 for the same shape,
    // and 0 when either part is silent.
    const auto likeness = [&](size_t lag) {
        double sum = 0.0, a = 0.0, b = 0.0;
        for (size_t i = 0; i + lag < frames; ++i) {
            sum += at(i) * at(i + lag);
            a += at(i) * at(i);
            b += at(i + lag) * at(i + lag);
        }
        return a > 0.0 && b > 0.0 ? sum / std::sqrt(a * b) : 0.0;
    };
    // Lags span the periods from high down to low Hz: at 44100 Hz with 100 to 1000 Hz, that is 44
    // to 442 frames.
    const size_t shortest = static_cast<size_t>(rate / high);
    const size_t longest = static_cast<size_t>(rate / low) + 1;
    // Two spare slots, so like[lag + 1] exists for the last lag tested below.
    std::vector<double> like(longest + 2, 0.0);
    double best = 0.0;
    for (size_t lag = shortest; lag <= longest + 1; ++lag)
        best = std::max(best, like[lag] = likeness(lag));
    // The first peak near the best, so that a period's multiples do not pass for it.
    for (size_t lag = shortest + 1; lag <= longest; ++lag) {
        if (like[lag] < 0.9 * best || like[lag] < like[lag - 1] || like[lag] < like[lag + 1])
            continue;
        // A parabola through three likenesses places the peak between frames. Values 0.8, 1.0 and
        // 0.9 give a bend of -0.3 and an offset of about 0.167, so lag 440 reads as rate /
        // 440.167.
        const double bend = like[lag - 1] - 2.0 * like[lag] + like[lag + 1];
        const double offset = bend != 0.0 ? 0.5 * (like[lag - 1] - like[lag + 1]) / bend : 0.0;
        return rate / (static_cast<double>(lag) + offset);
    }
    return 0.0;
}

float LargestStep(const std::vector<float>& stereo, size_t first, size_t count)
{
    const size_t frames = stereo.size() / 2;
    const size_t last = count == SIZE_MAX ? frames : std::min(frames, first + count);
    float step = 0;
    // Each frame is compared with the one before it, so the step into first from first - 1 counts
    // too; frame 0 has no predecessor, hence the start at 1.
    for (size_t i = std::max<size_t>(first, 1); i < last; ++i)
        for (size_t side = 0; side < 2; ++side)
            step = std::max(step, std::fabs(stereo[2 * i + side] - stereo[2 * (i - 1) + side]));
    return step;
}

} // namespace test_sounds
