/*
 * Measures decoded sounds for tests. Decode averages channels into a Mono, and SpectrumOf sums
 * windowed FFT power over the whole sound. ShareAbove and BandLevelsDb read that spectrum bin by
 * bin, through BinHertz, so spectra of different rates compare by frequency. EnvelopeDistanceDb
 * compares two band lists, and ReleaseSeconds works on the samples directly. A spectrum always has
 * fft_size / 2 + 1 bins, and bin k stands for k * rate / fft_size hertz.
 */
#include "sound_measures.h"

#include "test_sounds.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sound_measures {
namespace {

// Must be a power of two for Transform's bit reversal and butterflies; at 48000 Hz a bin spans
// 48000 / 2048, about 23.4 Hz.
constexpr size_t fft_size = 2048;
// Lowest band level, so that an empty band compares as -60 dB rather than as the log of zero.
constexpr double floor_db = -60.0;

// In-place radix-2 FFT of fft_size points.
void Transform(std::vector<std::complex<double>>& x)
{
    const size_t n = x.size();
    // Bit-reversal permutation: j follows i's bit-reversed index by a reversed increment, clearing
    // the set bits from the top down and then setting the first clear one. Swapping only when i <
    // j swaps each pair once.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    // Butterfly stages of doubling length. turn is e^(-2πi/length), and w steps through its powers
    // across half a block; at length 2, turn is -1, so neighbours combine as u + v and u - v.
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; ++k, w *= turn) {
                const std::complex<double> u = x[i + k], v = x[i + k + length / 2] * w;
                x[i + k] = u + v;
                x[i + k + length / 2] = u - v;
            }
        }
    }
}

// For example, bin 100 at 44100 Hz lies at 100 * 44100 / 2048, about 2153 Hz.
double BinHertz(const Spectrum& spectrum, size_t bin)
{
    return static_cast<double>(bin) * spectrum.rate / static_cast<double>(fft_size);
}

} // namespace

// The power of each bin summed over Hann windows half overlapping (the last one padded with
// silence): the whole sound's spectrum, however short it is.
Spectrum SpectrumOf(const Mono& sound)
{
    // Bins 0 to fft_size / 2 inclusive, from DC to half the rate; for real input the remaining
    // bins mirror these.
    std::vector<double> power(fft_size / 2 + 1, 0.0);
    std::vector<double> hann(fft_size);
    for (size_t i = 0; i < fft_size; ++i)
        hann[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / fft_size);
    std::vector<std::complex<double>> frame(fft_size);
    const size_t count = sound.samples.size();
    // Windows hop by half their length. max(count, 1) makes an empty sound still run one frame of
    // silence, giving all-zero power. With count 3000, frames start at 0 and at 1024; the second
    // is padded past sample 2999, and then the break ends the loop.
    for (size_t first = 0; first < std::max<size_t>(count, 1); first += fft_size / 2) {
        for (size_t i = 0; i < fft_size; ++i)
            frame[i] = first + i < count ? hann[i] * sound.samples[first + i] : 0.0;
        Transform(frame);
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += std::norm(frame[k]);
        // Stops once this window has reached the end, so the padded tail is not summed again by a
        // further window.
        if (first + fft_size >= count)
            break;
    }
    return {sound.rate, power};
}

Mono Decode(const std::vector<uint8_t>& bytes)
{
    Mono mono;
    int channels = 1;
    const std::vector<float> frames = test_sounds::DecodeFloat(bytes, &mono.rate, &channels);
    // Samples arrive interleaved, one value per channel for each frame; integer division drops any
    // trailing partial frame.
    mono.samples.resize(frames.size() / static_cast<size_t>(channels));
    for (size_t i = 0; i < mono.samples.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += frames[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        // Each mono sample is the mean of its frame's channels.
        mono.samples[i] = sum / static_cast<float>(channels);
    }
    return mono;
}

double ShareAbove(const Spectrum& spectrum, double hertz)
{
    const std::vector<double>& power = spectrum.power;
    double above = 0.0, total = 0.0;
    // Bin 0 (DC) is left out of both sums, so a constant offset adds no energy. A bin counts as
    // above only when its frequency is strictly greater than hertz. A silent sound has zero total
    // and gives 0.
    for (size_t k = 1; k < power.size(); ++k) {
        total += power[k];
        if (BinHertz(spectrum, k) > hertz)
            above += power[k];
    }
    return total > 0.0 ? above / total : 0.0;
}

std::vector<double> BandLevelsDb(const Spectrum& spectrum)
{
    constexpr double lowest = 50.0, highest = 16000.0;
    const std::vector<double>& power = spectrum.power;
    std::vector<double> bands;
    // One band per half-octave step from 50 Hz while the step is under 16 kHz: 50 * √2^16 = 12800
    // is still under, so there are 17 bands. A bin at 100 Hz goes to band 2 * log2(2) = 2, and one
    // just under 16 kHz goes to band 16.
    for (double low = lowest; low < highest; low *= std::numbers::sqrt2)
        bands.push_back(0.0);
    // total also counts bins outside 50 Hz to 16 kHz, so each band is a share of all energy above
    // DC.
    double total = 0.0;
    for (size_t k = 1; k < power.size(); ++k) {
        const double hertz = BinHertz(spectrum, k);
        total += power[k];
        if (hertz >= lowest && hertz < highest)
            bands[static_cast<size_t>(2.0 * std::log2(hertz / lowest))] += power[k];
    }
    // A band's level is 10 log10 of its share. The 1e-30 guard keeps the log finite before the
    // clamp at floor_db, and silence puts every band at the floor.
    for (double& band : bands)
        band = total > 0.0 ? std::max(floor_db, 10.0 * std::log10(std::max(band / total, 1e-30))) : floor_db;
    return bands;
}

double EnvelopeDistanceDb(const std::vector<double>& a, const std::vector<double>& b)
{
    double sum = 0.0;
    // Only the shared length is compared, and an empty list gives 0. For example, {-10, -20}
    // against {-12, -20} gives (2 + 0) / 2 = 1 dB.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        sum += std::fabs(a[i] - b[i]);
    return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

double ReleaseSeconds(const Mono& sound)
{
    // At 48000 Hz the window is 240 samples and the hop 24 (0.5 ms).
    const size_t window = static_cast<size_t>(sound.rate / 200); // 5 ms
    const size_t hop = std::max<size_t>(1, static_cast<size_t>(sound.rate / 2000));
    std::vector<double> level;
    // Each entry is the dB level of one window's mean square; windows that would run past the end
    // are dropped.
    for (size_t first = 0; first + window <= sound.samples.size(); first += hop) {
        double sum = 0.0;
        for (size_t i = first; i < first + window; ++i)
            sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
        level.push_back(10.0 * std::log10(std::max(sum / static_cast<double>(window), 1e-30)));
    }
    // A sound shorter than one window gives no levels and 0 seconds.
    if (level.empty())
        return 0.0;
    const double loudest = *std::max_element(level.begin(), level.end());
    // Walks back from the end past windows more than 45 dB under the loudest, to the last window
    // still within 45 dB. Then it walks back further to the last window within 15 dB. For example,
    // quiet 100 and loud 60 with a hop of 24 at 48000 Hz give 40 * 24 / 48000 = 0.02 s.
    size_t quiet = level.size() - 1;
    while (quiet > 0 && level[quiet] < loudest - 45.0)
        --quiet;
    size_t loud = quiet;
    while (loud > 0 && level[loud] < loudest - 15.0)
        --loud;
    return static_cast<double>((quiet - loud) * hop) / sound.rate;
}

} // namespace sound_measures
