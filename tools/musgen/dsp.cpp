#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace musgen::dsp {
namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;

} // namespace

std::vector<double> periodic_noise(int frames, double rate, double centre, double q,
                                   uint32_t seed)
{
    Noise noise(seed);
    std::vector<double> white(static_cast<size_t>(frames));
    for (double& x : white)
        x = noise.Next();
    // The filter runs round the loop twice: on the second round its memory already holds the
    // loop's end, so the output's end leads on into its start.
    tools::Biquad filter = BandPass(centre, rate, q);
    for (const double x : white)
        filter.Process(x);
    std::vector<double> out(white.size());
    for (size_t i = 0; i < white.size(); ++i)
        out[i] = filter.Process(white[i]);
    normalise(out, 1.0);
    return out;
}

double loop_frequency(double frequency, int frames, double rate)
{
    const double cycles = std::max(1.0, std::round(frequency * frames / rate));
    return cycles * rate / frames;
}

void add_partials(std::vector<double>& out, double rate, const std::vector<Partial>& partials)
{
    for (const Partial& p : partials) {
        if (p.frequency <= 0.0 || p.frequency >= rate * 0.48 || p.amplitude == 0.0)
            continue;
        // A rotation per frame instead of a sine per frame; the decay likewise.
        const double step = two_pi * p.frequency / rate;
        const double fall = p.t60 > 0.0 ? std::exp(-6.907755 / (p.t60 * rate)) : 1.0;
        double level = p.amplitude;
        double c = std::cos(two_pi * p.phase), s = std::sin(two_pi * p.phase);
        const double dc = std::cos(step), ds = std::sin(step);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] += level * s;
            const double nc = c * dc - s * ds;
            s = s * dc + c * ds;
            c = nc;
            level *= fall;
            // Keep the rotation on the unit circle over long samples.
            if ((i & 1023u) == 1023u) {
                const double norm = 1.0 / std::sqrt(c * c + s * s);
                c *= norm;
                s *= norm;
            }
        }
    }
}

void normalise(std::vector<double>& samples, double peak)
{
    double most = 0.0;
    for (const double x : samples)
        most = std::max(most, std::fabs(x));
    if (most == 0.0)
        return;
    for (double& x : samples)
        x *= peak / most;
}

void remove_offset(std::vector<double>& samples, size_t from)
{
    if (from >= samples.size())
        return;
    double sum = 0.0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += samples[i];
    const double mean = sum / static_cast<double>(samples.size() - from);
    for (double& x : samples)
        x -= mean;
}

} // namespace musgen::dsp
