/*
 * Turns an instrument's settings into one synthesised sample. Each voice name maps to a maker that
 * reads its settings, builds the waveform additively from partials and filtered noise, and fills
 * in the VoiceSample's pitch, loop and playback fields. There are three kinds of maker. Held
 * voices get an attack followed by a loop of whole cycles. Struck voices get decaying partials
 * played once, and drums get a waveform built sample by sample that also plays once. make_voice
 * runs the named maker with a Settings wrapper and a seed hashed from the instrument's name, then
 * rejects any setting the maker never read.
 */
#include "voices.h"

#include "dsp.h"
#include "tuning.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>

namespace musgen {
namespace {

using dsp::Partial;

constexpr double pi = std::numbers::pi;
constexpr double low_rate = 22050.0;  // enough for everything but the cymbals' shimmer
constexpr double high_rate = 32000.0;

// A gentle low-pass on a spectrum: 1 well below the cutoff, falling by `order` * 6 dB an octave.
double rolloff(double frequency, double cutoff, double order = 2.0)
{
    // At frequency == cutoff this gives 1/sqrt(2), about -3 dB; an octave above it with order 2
    // gives about 1/4.
    return 1.0 / std::sqrt(1.0 + std::pow(frequency / cutoff, 2.0 * order));
}

// A resonance of the body or the mouth, as a bell curve over frequency.
double formant(double frequency, double centre, double width)
{
    // At centre ± width the weight is e^-1, about 0.37; two widths away it is under 0.02.
    const double d = (frequency - centre) / width;
    return std::exp(-d * d);
}

// The instrument's settings as its voice reads them; what no voice reads is an error.
class Settings {
public:
    // Holds a reference, so the InstrumentSpec must outlive this object.
    explicit Settings(const InstrumentSpec& spec) : _spec(spec) {}

    // Returns the fallback when the key is absent. Otherwise it returns the parsed value and
    // throws VoiceError when the text is not wholly a number or lies outside [low, high].
    double Number(const std::string& key, double fallback, double low, double high)
    {
        // The key is marked before the lookup, so a setting is accepted as known even when the
        // fallback is used.
        _read.insert(key);
        const auto found = _spec.settings.find(key);
        if (found == _spec.settings.end())
            return fallback;
        double value = 0.0;
        try {
            size_t used = 0;
            // std::stod skips leading space but may stop early; comparing `used` with the length
            // rejects trailing text such as "1.5x".
            value = std::stod(found->second, &used);
            if (used != found->second.size())
                throw std::invalid_argument(key);
        } catch (const std::exception&) {
            // This one handler catches stod's invalid_argument and out_of_range as well as the
            // trailing-text throw above.
            throw VoiceError(key + " is not a number: \"" + found->second + "\"");
        }
        // Both bounds are inclusive, so exactly low or high is accepted.
        if (value < low || value > high)
            throw VoiceError(key + " must lie in " + Text(low) + " to " + Text(high));
        return value;
    }

    // Reads the "note" key as a note name; the fallback applies only when the key is absent.
    int Note(int fallback)
    {
        _read.insert("note");
        const auto found = _spec.settings.find("note");
        if (found == _spec.settings.end())
            return fallback;
        const int note = parse_note_name(found->second);
        // 24 is C1 and 96 is C7. An unparseable name gives -1 and so fails this check too.
        if (note < 24 || note > 96)
            throw VoiceError("note must be a note name from C1 to C7, not \"" + found->second + "\"");
        return note;
    }

    void CheckAllRead() const
    {
        // The map iterates in key order, so the alphabetically first unread key is the one
        // reported.
        for (const auto& [key, value] : _spec.settings)
            if (!_read.count(key))
                throw VoiceError("voice " + _spec.voice + " has no setting " + key);
    }

private:
    static std::string Text(double value)
    {
        char text[32];
        // %g keeps the message short: 0.01 prints as "0.01", 4.0 as "4".
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    const InstrumentSpec& _spec;
    // Every key asked for through Number or Note, whether present or not.
    std::set<std::string> _read;
};

// 32-bit FNV-1a over the name's bytes, so the same instrument name always gives the same noise and
// phases.
uint32_t seed_of(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

// Shared last step for every voice. A loop_start of -1 marks a sample played once; from 0 up it is
// the sample index where the loop begins.
VoiceSample finish(std::vector<double> samples, double rate, int note, double frequency,
                   int loop_start)
{
    // A negative loop start becomes 0 here, so one-shot samples are offset-corrected over their
    // whole length.
    dsp::remove_offset(samples, loop_start >= 0 ? static_cast<size_t>(loop_start) : 0);
    dsp::normalise(samples, 0.97);
    VoiceSample voice;
    voice.rate = static_cast<int>(rate);
    voice.note = note;
    voice.frequency = frequency;
    voice.loop_start = loop_start;
    // Copies the doubles into the voice's data vector, converting each element to its element
    // type.
    voice.data.assign(samples.begin(), samples.end());
    return voice;
}

// ---- Held voices: an attack, then a loop of whole cycles that holds while the key is down.

struct Held {
    int note = 60;
    double attack = 0.05;
    double loop_seconds = 0.75;
    std::function<double(double frequency, int harmonic)> spectrum;
    int unison = 1;          // copies, spread over the detune
    double detune = 0.0;     // cents between the outermost copies and the middle
    double noise = 0.0;      // level of a breath or bow hiss beside the tone
    double noise_centre = 2000.0;
    double noise_q = 0.8;
    double chiff = 0.0;      // level of a noise burst as the note speaks
    double chiff_centre = 1500.0;
    double chiff_seconds = 0.04;
};

// Builds a held sample at low_rate. The attack is followed by exactly `loop` samples of whole
// cycles, and the VoiceSample's loop starts where the attack ends.
VoiceSample held(const Held& h, uint32_t seed)
{
    const double rate = low_rate;
    // Whole cycles in the loop, the loop's length fitted to them.
    const double wanted = tuning::sample_frequency(rate, h.note);
    // For a wanted pitch of about 262.2 Hz and 0.75 s, this is round(196.6) = 197 cycles.
    const double cycles = std::round(wanted * h.loop_seconds);
    const int loop = static_cast<int>(std::lround(cycles * rate / wanted));
    // The loop is a whole number of samples, so the pitch is moved to fit it. With 197 cycles,
    // rate 22050 and loop 16570, f0 = 197 * 22050 / 16570 ≈ 262.15 Hz, and this f0 is what the
    // voice reports.
    const double f0 = cycles * rate / loop;
    // The attack is stretched to cover the chiff too, and is at least 64 samples. For the flute,
    // max(0.07, 0.05) * 22050 rounds up to 1544 samples.
    const int attack = std::max(64, static_cast<int>(std::ceil(
                                        std::max(h.attack, h.chiff > 0 ? h.chiff_seconds : 0.0) *
                                        rate)));
    std::vector<double> tone(static_cast<size_t>(attack + loop), 0.0);

    dsp::Noise phases(seed);
    std::vector<Partial> partials;
    for (int copy = 0; copy < h.unison; ++copy) {
        // The copies spread evenly from -detune to +detune cents. With unison 3 and detune 7 they
        // sit at -7, 0 and +7; a single copy stays at 0.
        const double cents =
            h.unison == 1 ? 0.0 : h.detune * (2.0 * copy / (h.unison - 1) - 1.0);
        const double ratio = std::pow(2.0, cents / 1200.0);
        // Harmonics stop below 0.45 * rate, 9922.5 Hz at low_rate, which keeps them under half the
        // sample rate.
        for (int n = 1; n * f0 * ratio < rate * 0.45; ++n) {
            Partial p;
            p.frequency = dsp::loop_frequency(n * f0 * ratio, loop, rate);
            // The spectrum is asked at the undetuned frequency, so all copies of a harmonic share
            // one level. Dividing by unison keeps the summed level about that of a single copy.
            p.amplitude = h.spectrum(n * f0, n) / h.unison;
            // (x + 1) / 2 maps a value in -1..1 onto 0..1, giving each partial its own starting
            // phase.
            p.phase = (phases.Next() + 1.0) / 2.0;
            partials.push_back(p);
        }
    }
    dsp::add_partials(tone, rate, partials);
    if (h.noise > 0.0) {
        // The hiss is `loop` samples long and read modulo loop, so it repeats with the loop and
        // does not break the repeat.
        const std::vector<double> hiss =
            dsp::periodic_noise(loop, rate, h.noise_centre, h.noise_q, seed + 1);
        // The hiss level is relative to the tone's peak before the attack is shaped.
        double peak = 0.0;
        for (const double x : tone)
            peak = std::max(peak, std::fabs(x));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] += h.noise * peak * hiss[i % static_cast<size_t>(loop)];
    }
    // The attack rises smoothly; from its end on the sample repeats exactly every loop.
    const double rise = std::max(h.attack * rate, 32.0);
    // Only the first `attack` samples are shaped, with the smoothstep x²(3 − 2x). The loop region
    // is left as synthesised.
    for (int i = 0; i < attack; ++i) {
        const double x = std::min(1.0, i / rise);
        tone[static_cast<size_t>(i)] *= x * x * (3.0 - 2.0 * x);
    }
    // The chiff is chiff_seconds * rate samples long and so fits inside the attack, which was
    // sized above to hold it. The burst never reaches the loop.
    if (h.chiff > 0.0) {
        dsp::Noise noise(seed + 2);
        tools::Biquad band = dsp::BandPass(h.chiff_centre, rate, 1.2);
        const int length = static_cast<int>(h.chiff_seconds * rate);
        for (int i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double shape = std::sin(pi * i / length);
            tone[static_cast<size_t>(i)] += h.chiff * shape * dsp::decay(t, h.chiff_seconds) *
                                            band.Process(noise.Next()) * 2.0;
        }
    }
    return finish(std::move(tone), rate, h.note, f0, attack);
}

// ---- Struck voices: partials that ring and fade, played once.

struct Struck {
    int note = 60;
    double rate = low_rate;
    double length = 1.5;           // at most; the sample ends where its ring has faded
    std::vector<Partial> partials; // frequencies as ratios of the note's pitch
    double thump = 0.0;            // a noise knock as the string or bar is hit
    double thump_centre = 1000.0;
    double thump_seconds = 0.01;
    bool rings_out = false;        // a tuned drum: no damping at the key's release
};

VoiceSample struck(const Struck& s, uint32_t seed)
{
    // Builds a one-shot sample at s.rate from partials whose frequencies are ratios of f0; the
    // result is sampled only once.
    const double f0 = tuning::sample_frequency(s.rate, s.note);
    // Past 48 dB down the ring is lost under the music; the sample stops there.
    double longest = 0.0;
    for (const Partial& p : s.partials)
        longest = std::max(longest, p.t60);
    // For a pluck with decay 2.0, the longest partial is 2.0 s, so 0.8 * 2.0 = 1.6 s, which is
    // under the 2.5 s cap: 35280 samples at 22050.
    const double length = std::min(s.length, std::max(0.1, 0.8 * longest));
    std::vector<double> out(static_cast<size_t>(length * s.rate), 0.0);
    std::vector<Partial> partials = s.partials;
    dsp::Noise phases(seed);
    for (Partial& p : partials) {
        // The recipe gave ratios; here they become Hz at the tuned sample pitch.
        p.frequency *= f0;
        // Dividing by 8 keeps starting phases within 0 to 0.25.
        p.phase = (phases.Next() + 1.0) / 8.0;
    }
    dsp::add_partials(out, s.rate, partials);
    if (s.thump > 0.0) {
        dsp::Noise noise(seed + 1);
        tools::Biquad band = dsp::BandPass(s.thump_centre, s.rate, 0.9);
        // As with the hiss in held voices, the thump is scaled by the ringing partials' peak.
        double peak = 0.0;
        for (const double x : out)
            peak = std::max(peak, std::fabs(x));
        for (size_t i = 0; i < out.size(); ++i)
            out[i] += s.thump * peak * 2.0 * dsp::decay(i / s.rate, s.thump_seconds) *
                      band.Process(noise.Next());
    }
    // A few milliseconds of rise against a click, and the very end brought to rest.
    const size_t rise = static_cast<size_t>(0.002 * s.rate);
    // 2 ms is 44 samples at 22050 and 64 at 32000.
    for (size_t i = 0; i < rise && i < out.size(); ++i)
        out[i] *= static_cast<double>(i) / rise;
    const size_t fall = static_cast<size_t>(0.03 * s.rate);
    // Counting i from the end, the last sample is multiplied by 0, so the sample ends at rest; the
    // fall is 661 samples at 22050.
    for (size_t i = 0; i < fall && i < out.size(); ++i)
        out[out.size() - 1 - i] *= static_cast<double>(i) / fall;
    VoiceSample voice = finish(std::move(out), s.rate, s.note, f0, -1);
    // Set after finish, which leaves rings_out at whatever VoiceSample starts with.
    voice.rings_out = s.rings_out;
    return voice;
}

// A string plucked at a point: the partials the point leaves, the high ones fading sooner.
std::vector<Partial> string_partials(double point, double tilt, double cutoff_ratio,
                                     double t60, double damping, int count)
{
    // Frequencies are the harmonic numbers 1..count, to be multiplied by f0 in struck().
    std::vector<Partial> partials;
    for (int n = 1; n <= count; ++n) {
        Partial p;
        p.frequency = n;
        // Harmonics with a node at the pluck point vanish: at point 0.2, every fifth harmonic (5,
        // 10, …) gets |sin(kπ)| = 0. The tilt and the order-1 rolloff then soften the upper ones.
        p.amplitude = std::fabs(std::sin(pi * n * point)) / std::pow(n, tilt) *
                      rolloff(n, cutoff_ratio, 1.0);
        // With t60 2.0 and damping 0.3, harmonic 11 rings 2 / (1 + 3) = 0.5 s.
        p.t60 = t60 / (1.0 + damping * (n - 1));
        partials.push_back(p);
    }
    return partials;
}

// ---- Drums: made sample by sample, and left to ring out.

VoiceSample drum(std::vector<double> out, double rate, int note)
{
    // Common ending for drums: a 1 ms fade-in, a 10 ms fade-out, a one-shot sample and rings_out
    // set.
    const size_t rise = static_cast<size_t>(0.001 * rate);
    for (size_t i = 0; i < rise && i < out.size(); ++i)
        out[i] *= static_cast<double>(i) / rise;
    const size_t fall = static_cast<size_t>(0.01 * rate);
    for (size_t i = 0; i < fall && i < out.size(); ++i)
        out[out.size() - 1 - i] *= static_cast<double>(i) / fall;
    // Frequency 0 because the drum's pitch is not tuned to the note.
    VoiceSample voice = finish(std::move(out), rate, note, 0.0, -1);
    voice.rings_out = true;
    return voice;
}

// A drum head: its modes sound above the stroke's pitch, which drops a little as it settles.
std::vector<double> membrane(double rate, double length, double f0, double drop,
                             const std::vector<double>& ratios, const std::vector<double>& levels,
                             double t60)
{
    // `levels` must have at least as many entries as `ratios`, since both are indexed by mode.
    std::vector<double> out(static_cast<size_t>(length * rate), 0.0);
    for (size_t m = 0; m < ratios.size(); ++m) {
        double phase = 0.0;
        // Higher modes die sooner: mode 2 rings t60 / 2.2.
        const double mode_t60 = t60 / (1.0 + 0.6 * m);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = i / rate;
            out[i] += levels[m] * std::sin(2.0 * pi * phase) * dsp::decay(t, mode_t60);
            // The phase is counted in cycles. Each mode starts `drop` sharp, 8% for the frame
            // drum, and settles to f0 * ratio with a 30 ms time constant.
            phase += f0 * ratios[m] * (1.0 + drop * std::exp(-t / 0.03)) / rate;
        }
    }
    return out;
}

// Noise through a filter, under a decay.
void add_noise(std::vector<double>& out, double rate, tools::Biquad filter, double level,
               double t60, uint32_t seed, double start = 0.0)
{
    // The filter is taken by value, so each call starts from a fresh copy of its state. The same
    // seed gives the same noise.
    dsp::Noise noise(seed);
    // Noise begins `start` seconds in, and its decay is timed from there, so later bursts start at
    // full level.
    for (size_t i = static_cast<size_t>(start * rate); i < out.size(); ++i) {
        const double t = i / rate - start;
        out[i] += level * dsp::decay(t, t60) * filter.Process(noise.Next());
    }
}

// A metal's inharmonic ring: partials at fixed ratios, each its own decay.
void add_metal(std::vector<double>& out, double rate, double f0, const std::vector<double>& ratios,
               const std::vector<double>& levels, double t60)
{
    // Partial i decays over t60 / (1 + 0.3 i) and starts at phase 0.1 i.
    std::vector<Partial> partials;
    for (size_t i = 0; i < ratios.size(); ++i)
        partials.push_back({f0 * ratios[i], levels[i], t60 / (1.0 + 0.3 * i), 0.1 * i});
    dsp::add_partials(out, rate, partials);
}

using Maker = std::function<VoiceSample(Settings&, uint32_t)>;

// A held voice: its recipe from its brightness, then the settings every held voice shares.
Maker held_voice(double bright, double release, int vibrato, std::function<Held(double)> recipe)
{
    // Captures the defaults by value. Every held voice accepts bright, note, attack, detune,
    // breath, release, vibrato and vibrato_speed, whether or not the score sets them.
    return [=](Settings& s, uint32_t seed) {
        // Brightness is read first because the recipe, and so every default below, depends on it.
        Held h = recipe(s.Number("bright", bright, 0.0, 1.0));
        h.note = s.Note(h.note);
        h.attack = s.Number("attack", h.attack, 0.0, 2.0);
        h.detune = s.Number("detune", h.detune, 0.0, 50.0);
        // The "breath" setting replaces the recipe's noise level, and 0 removes the hiss entirely.
        h.noise = s.Number("breath", h.noise, 0.0, 1.0);
        VoiceSample voice = held(h, seed);
        // Release and vibrato do not change the samples, so they are set on the finished voice.
        voice.release = s.Number("release", release, 0.01, 4.0);
        // The cast truncates, so vibrato 2.9 gives a depth of 2.
        voice.vibrato_depth = static_cast<int>(s.Number("vibrato", vibrato, 0, 15));
        voice.vibrato_hz = s.Number("vibrato_speed", 5.0, 0.5, 12.0);
        return voice;
    };
}

// A struck voice: its recipe from its brightness and decay, then the settings every struck voice
// shares.
Maker struck_voice(double bright, double decay, double longest, double release,
                   std::function<Struck(double, double)> recipe)
{
    return [=](Settings& s, uint32_t seed) {
        // The decay is capped per voice by `longest` and handed to the recipe as the partials'
        // t60.
        Struck k = recipe(s.Number("bright", bright, 0.0, 1.0), s.Number("decay", decay, 0.1, longest));
        k.note = s.Note(k.note);
        VoiceSample voice = struck(k, seed);
        voice.release = s.Number("release", release, 0.01, 4.0);
        return voice;
    };
}

// A hi-hat: filtered noise over the cymbal's inharmonic ring; a closed and an open hat differ
// only in how long they may ring, the tail left after it and where the noise's floor sits.
struct DecayRange {
    // The fallback and the inclusive bounds for the "decay" setting.
    double fallback, shortest, longest;
};

Maker hi_hat(DecayRange decay, double tail, double noise_floor)
{
    // Samples at high_rate. The buffer is t60 + tail seconds, so a 0.07 s closed hat lasts 0.11 s,
    // 3520 samples.
    return [=](Settings& s, uint32_t seed) {
        const double t60 = s.Number("decay", decay.fallback, decay.shortest, decay.longest);
        const double rate = high_rate;
        std::vector<double> out(static_cast<size_t>((t60 + tail) * rate), 0.0);
        add_noise(out, rate, dsp::HighPass(noise_floor, rate), 1.0, t60, seed);
        add_metal(out, rate, 3400.0, {1.0, 1.47, 1.93, 2.43}, {0.05, 0.04, 0.03, 0.02}, t60);
        return drum(std::move(out), rate, s.Note(60));
    };
}

const std::map<std::string, Maker>& makers()
{
    // A function-local static, built once on the first call and shared after. Being a std::map, it
    // keeps the names sorted.
    static const std::map<std::string, Maker> all = {
        // Held voices.
        {"flute", held_voice(0.4, 0.25, 3, [](double b) {
             return Held{.note = 72, .attack = 0.07,
                         .spectrum = [b](double, int n) {
                             // Only harmonics 1 to 6 sound, and brightness adds `more` on top of
                             // `base`.
                             static const double base[] = {1.0, 0.25, 0.12, 0.04, 0.02, 0.01};
                             static const double more[] = {0.0, 0.3, 0.15, 0.06, 0.03, 0.01};
                             return n <= 6 ? base[n - 1] + b * more[n - 1] : 0.0;
                         },
                         .noise = 0.06, .noise_centre = 2500.0,
                         .chiff = 0.35, .chiff_centre = 2200.0, .chiff_seconds = 0.05};
         })},
        {"pan_flute", held_voice(0.3, 0.3, 2, [](double b) {
             return Held{.note = 72, .attack = 0.06,
                         .spectrum = [b](double, int n) {
                             static const double base[] = {1.0, 0.12, 0.08, 0.02};
                             // The fundamental stays fixed while harmonics 2 to 4 scale by 0.6 +
                             // b.
                             return n <= 4 ? base[n - 1] * (n == 1 ? 1.0 : 0.6 + b) : 0.0;
                         },
                         .noise = 0.16, .noise_centre = 1800.0, .noise_q = 1.4,
                         .chiff = 0.6, .chiff_centre = 1600.0, .chiff_seconds = 0.06};
         })},
        {"reed", held_voice(0.5, 0.15, 2, [](double b) {
             return Held{.note = 60, .attack = 0.04,
                         .spectrum = [b](double f, int n) {
                             // Formant peaks near 1100 and 2600 Hz over a floor of 0.3, with a
                             // cutoff that rises from 2000 to 6000 Hz with brightness.
                             return std::pow(n, -0.5) *
                                    (0.3 + formant(f, 1100.0, 350.0) + 0.6 * formant(f, 2600.0, 500.0)) *
                                    rolloff(f, 2000.0 + 4000.0 * b, 2.0);
                         },
                         .noise = 0.03, .chiff = 0.15};
         })},
        {"strings", held_voice(0.4, 0.4, 3, [](double b) {
             return Held{.note = 60, .attack = 0.25,
                         .spectrum = [b](double f, int n) { return rolloff(f, 1200.0 + 3500.0 * b) / n; },
                         .unison = 3, .detune = 7.0, .noise = 0.015, .noise_centre = 3000.0};
         })},
        {"choir", held_voice(0.3, 0.5, 3, [](double b) {
             return Held{.note = 60, .attack = 0.3,
                         .spectrum = [b](double f, int n) {
                             return std::pow(n, -0.8) *
                                    (0.08 + formant(f, 730.0, 160.0) + 0.6 * formant(f, 1090.0, 200.0) +
                                     (0.2 + 0.4 * b) * formant(f, 2440.0, 260.0));
                         },
                         .unison = 4, .detune = 12.0, .noise = 0.04, .noise_centre = 1200.0};
         })},
        {"organ", held_voice(0.4, 0.1, 0, [](double b) {
             return Held{.note = 60, .attack = 0.02, .spectrum = [b](double, int n) {
                 // Only the listed harmonic numbers sound, and any other n gives 0. Harmonics
                 // above 2 scale by 0.4 + b.
                 static const std::map<int, double> bars = {{1, 1.0}, {2, 0.7}, {3, 0.5},
                                                            {4, 0.45}, {6, 0.3}, {8, 0.3},
                                                            {10, 0.1}, {12, 0.12}, {16, 0.08}};
                 const auto bar = bars.find(n);
                 return bar == bars.end() ? 0.0 : bar->second * (n <= 2 ? 1.0 : 0.4 + b);
             }};
         })},
        {"brass", held_voice(0.4, 0.15, 2, [](double b) {
             return Held{.note = 60, .attack = 0.06,
                         .spectrum = [b](double f, int n) {
                             return rolloff(f, 700.0 + 2500.0 * b) * (1.0 + 0.8 * formant(f, 1200.0, 500.0)) / n;
                         },
                         .unison = 2, .detune = 4.0,
                         .chiff = 0.2, .chiff_centre = 900.0, .chiff_seconds = 0.03};
         })},
        {"pad", held_voice(0.3, 0.8, 0, [](double b) {
             return Held{.note = 60, .attack = 0.5, .loop_seconds = 1.0,
                         .spectrum = [b](double f, int n) { return rolloff(f, 900.0 + 2500.0 * b, 4.0) / n; },
                         .unison = 5, .detune = 14.0};
         })},
        {"lead", held_voice(0.5, 0.15, 3, [](double b) {
             return Held{.note = 72, .attack = 0.02,
                         .spectrum = [b](double f, int n) {
                             // Odd harmonics at full level and even ones at half, each over 1/n.
                             return (n % 2 ? 1.0 : 0.5) * rolloff(f, 2500.0 + 5000.0 * b) / n;
                         },
                         .unison = 2, .detune = 5.0};
         })},
        {"drone", held_voice(0.3, 0.6, 0, [](double b) {
             return Held{.note = 38, .attack = 0.4, .loop_seconds = 1.0,
                         .spectrum = [b](double f, int n) {
                             return std::pow(n, -0.7) * (0.2 + formant(f, 450.0, 200.0) +
                                                         (0.4 + 0.6 * b) * formant(f, 1400.0, 300.0));
                         },
                         .unison = 2, .detune = 3.0, .noise = 0.05, .noise_centre = 900.0};
         })},
        {"bowed_bass", held_voice(0.3, 0.25, 2, [](double b) {
             return Held{.note = 36, .attack = 0.12,
                         .spectrum = [b](double f, int n) { return rolloff(f, 500.0 + 1500.0 * b) / n; },
                         .unison = 2, .detune = 5.0};
         })},
        {"synth_bass", held_voice(0.3, 0.12, 0, [](double b) {
             return Held{.note = 36, .attack = 0.01, .spectrum = [b](double f, int n) {
                 return (n % 2 ? 1.0 : 0.3) * rolloff(f, 400.0 + 2000.0 * b, 3.0) / n;
             }};
         })},
        // Struck and plucked voices.
        {"pluck", struck_voice(0.4, 2.0, 4.0, 0.5, [](double b, double t60) {
             // At pluck point 0.18, 0.18 n is first a whole number at n = 50, so none of the 40
             // harmonics vanish.
             return Struck{.note = 60, .length = 2.5,
                           .partials = string_partials(0.18, 1.1, 6.0 + 14.0 * b, t60, 0.3, 40)};
         })},
        {"lute", struck_voice(0.5, 1.4, 4.0, 0.3, [](double b, double t60) {
             return Struck{.note = 60, .length = 2.0,
                           .partials = string_partials(0.12, 0.9, 8.0 + 16.0 * b, t60, 0.5, 40),
                           .thump = 0.15, .thump_centre = 2500.0, .thump_seconds = 0.006};
         })},
        {"harpsichord", struck_voice(0.6, 2.5, 4.0, 0.3, [](double b, double t60) {
             return Struck{.note = 60, .length = 2.0,
                           .partials = string_partials(0.1, 0.5, 10.0 + 20.0 * b, t60, 0.15, 48),
                           .thump = 0.2, .thump_centre = 3000.0, .thump_seconds = 0.008};
         })},
        {"piano", struck_voice(0.4, 3.0, 6.0, 0.25, [](double b, double t60) {
             Struck k{.note = 60, .length = 2.5, .partials = {}, .thump = 0.1, .thump_centre = 500.0, .thump_seconds = 0.02};
             constexpr double inharmonicity = 0.0003;
             for (int n = 1; n <= 30; ++n) {
                 // Stretched partials: harmonic 10 lands at 10 * sqrt(1.03) ≈ 10.15 times f0.
                 const double ratio = n * std::sqrt(1.0 + inharmonicity * n * n);
                 const double level = std::pow(n, -1.3) * rolloff(n, 4.0 + 10.0 * b, 1.0);
                 const double fade = 1.0 + 0.08 * (n - 1);
                 // Two stages: a quick fall after the strike, then a long singing tail.
                 k.partials.push_back({ratio, 0.65 * level, t60 / 4.0 / fade, 0});
                 // Each harmonic contributes two partials, 60 in all, with levels that sum to the
                 // harmonic's level.
                 k.partials.push_back({ratio, 0.35 * level, t60 / fade, 0});
             }
             return k;
         })},
        {"marimba", struck_voice(0.4, 1.0, 3.0, 0.2, [](double b, double t60) {
             return Struck{.note = 60, .length = 1.5,
                           .partials = {{1.0, 1.0, t60, 0}, {3.93, 0.3 * (0.5 + b), t60 * 0.25, 0},
                                        {9.24, 0.1 * b, t60 * 0.08, 0}},
                           .thump = 0.1, .thump_centre = 1500.0, .thump_seconds = 0.005};
         })},
        {"bell", struck_voice(0.5, 3.0, 6.0, 0.6, [](double b, double t60) {
             Struck k{.note = 72, .length = 3.0, .partials = {}};
             // The three arrays and the loop count of 9 must stay the same length. Partials above
             // ratio 1.5 scale with brightness; the 0.5 partial sounds an octave below the note.
             const double ratios[] = {0.5, 1.0, 1.183, 1.506, 2.0, 2.514, 2.662, 3.011, 4.166};
             const double levels[] = {0.6, 1.0, 0.7, 0.5, 0.6, 0.3, 0.3, 0.25, 0.15};
             const double fades[] = {1.0, 0.8, 0.6, 0.5, 0.4, 0.3, 0.3, 0.25, 0.2};
             for (int i = 0; i < 9; ++i)
                 k.partials.push_back(
                     {ratios[i], levels[i] * (ratios[i] > 1.5 ? 0.3 + b : 1.0), t60 * fades[i], 0});
             return k;
         })},
        {"epiano", struck_voice(0.4, 2.2, 5.0, 0.3, [](double b, double t60) {
             // The tine's bell-like ring: a soft fundamental with overtones that fade soon.
             return Struck{.note = 60, .length = 2.0,
                           .partials = {{1.0, 1.0, t60, 0}, {2.0, 0.35 * (0.4 + b), t60 * 0.35, 0},
                                        {3.0, 0.12 * b, t60 * 0.2, 0}, {4.0, 0.08 * b, t60 * 0.12, 0},
                                        {7.0, 0.06 * b, 0.2, 0}, {14.0, 0.1 * (0.3 + b), 0.08, 0}}};
         })},
        {"pluck_bass", struck_voice(0.3, 1.6, 4.0, 0.15, [](double b, double t60) {
             // At point 0.2, harmonics 5, 10, 15, 20, 25 and 30 are silent.
             return Struck{.note = 36, .length = 2.0,
                           .partials = string_partials(0.2, 1.5, 5.0 + 10.0 * b, t60, 0.4, 30)};
         })},
        {"timpani", struck_voice(0.5, 2.2, 4.0, 0.8, [](double b, double t60) {
             // Seven partials, with the fundamental fixed and the rest scaled by 0.5 + b.
             // rings_out is set here and copied over in struck().
             Struck k{.note = 41, .length = 2.0, .partials = {}, .thump = 0.4, .thump_centre = 300.0,
                      .thump_seconds = 0.04, .rings_out = true};
             const double ratios[] = {1.0, 1.504, 1.742, 2.0, 2.245, 2.494, 2.8};
             const double levels[] = {1.0, 0.8, 0.5, 0.6, 0.3, 0.25, 0.2};
             const double fades[] = {1.0, 0.7, 0.5, 0.5, 0.4, 0.35, 0.3};
             for (int i = 0; i < 7; ++i)
                 k.partials.push_back({ratios[i], levels[i] * (i == 0 ? 1.0 : 0.5 + b), t60 * fades[i], 0});
             return k;
         })},
        // Drums.
        {"kick", [](Settings& s, uint32_t seed) {
             // "tune" is in semitones from -12 to 12, giving a pitch factor from 0.5 to 2.
             const double tune = std::pow(2.0, s.Number("tune", 0.0, -12.0, 12.0) / 12.0);
             const double t60 = s.Number("decay", 0.45, 0.05, 2.0);
             const double rate = low_rate;
             // Capped at one second: decay 0.45 gives 0.5 s, or 11025 samples.
             std::vector<double> out(static_cast<size_t>(std::min(t60 + 0.05, 1.0) * rate), 0.0);
             double phase = 0.0;
             for (size_t i = 0; i < out.size(); ++i) {
                 const double t = i / rate;
                 out[i] = std::sin(2.0 * pi * phase) * dsp::decay(t, t60);
                 // The pitch sweeps from 158 Hz down toward 48 Hz, times tune, with a 35 ms time
                 // constant.
                 phase += tune * (48.0 + 110.0 * std::exp(-t / 0.035)) / rate;
             }
             // A 6 ms low-passed noise click marks the beater.
             add_noise(out, rate, dsp::LowPass(3000.0, rate), 0.4, 0.006, seed);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"frame_drum", [](Settings& s, uint32_t seed) {
             const double tune = std::pow(2.0, s.Number("tune", 0.0, -12.0, 12.0) / 12.0);
             const double t60 = s.Number("decay", 0.7, 0.05, 2.0);
             const double rate = low_rate;
             // The length is capped at 1.2 s, while the hand drum and tom cap at 1.0 s.
             std::vector<double> out =
                 membrane(rate, std::min(t60 + 0.1, 1.2), 95.0 * tune, 0.08,
                          {1.0, 1.59, 2.14, 2.30, 2.65, 2.92}, {1.0, 0.5, 0.35, 0.25, 0.2, 0.12}, t60);
             add_noise(out, rate, dsp::BandPass(900.0, rate, 1.0), 0.7, 0.05, seed);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"hand_drum", [](Settings& s, uint32_t seed) {
             const double tune = std::pow(2.0, s.Number("tune", 0.0, -12.0, 12.0) / 12.0);
             const double t60 = s.Number("decay", 0.35, 0.05, 2.0);
             const double rate = low_rate;
             std::vector<double> out =
                 membrane(rate, std::min(t60 + 0.1, 1.0), 220.0 * tune, 0.05,
                          {1.0, 1.59, 2.14, 2.30}, {1.0, 0.45, 0.3, 0.2}, t60);
             add_noise(out, rate, dsp::BandPass(2200.0, rate, 1.0), 1.0, 0.03, seed);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"tom", [](Settings& s, uint32_t seed) {
             const double tune = std::pow(2.0, s.Number("tune", 0.0, -12.0, 12.0) / 12.0);
             const double t60 = s.Number("decay", 0.6, 0.05, 2.0);
             const double rate = low_rate;
             std::vector<double> out = membrane(rate, std::min(t60 + 0.1, 1.0), 120.0 * tune,
                                                0.15, {1.0, 1.5, 2.0}, {1.0, 0.3, 0.15}, t60);
             add_noise(out, rate, dsp::LowPass(2500.0, rate), 0.25, 0.04, seed);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"snare", [](Settings& s, uint32_t seed) {
             const double t60 = s.Number("decay", 0.22, 0.05, 1.0);
             const double rate = high_rate;
             // Two short fixed tones for the drum body, under band-passed noise that decays over
             // the set t60.
             std::vector<double> out(static_cast<size_t>((t60 + 0.05) * rate), 0.0);
             dsp::add_partials(out, rate, {{180.0, 0.6, 0.12, 0}, {330.0, 0.3, 0.1, 0.25}});
             add_noise(out, rate, dsp::BandPass(4000.0, rate, 0.5), 1.2, t60, seed);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"rim", [](Settings& s, uint32_t seed) {
             const double rate = high_rate;
             // A fixed 80 ms, since the rim reads no decay setting.
             std::vector<double> out(static_cast<size_t>(0.08 * rate), 0.0);
             dsp::add_partials(out, rate, {{480.0, 0.5, 0.03, 0}});
             add_noise(out, rate, dsp::BandPass(1800.0, rate, 6.0), 3.0, 0.04, seed);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"hat", hi_hat({0.07, 0.02, 1.0}, 0.04, 7000.0)},
        {"open_hat", hi_hat({0.45, 0.05, 2.0}, 0.05, 6500.0)},
        {"shaker", [](Settings& s, uint32_t seed) {
             const double t60 = s.Number("decay", 0.09, 0.02, 0.5);
             const double rate = high_rate;
             std::vector<double> out(static_cast<size_t>((t60 + 0.05) * rate), 0.0);
             add_noise(out, rate, dsp::BandPass(6000.0, rate, 1.5), 1.0, t60, seed);
             // The beads rush in rather than strike.
             const size_t swell = static_cast<size_t>(0.02 * rate);
             // A 20 ms linear swell, 640 samples at high_rate, laid over the 1 ms rise that drum()
             // adds.
             for (size_t i = 0; i < swell && i < out.size(); ++i)
                 out[i] *= static_cast<double>(i) / swell;
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"tambourine", [](Settings& s, uint32_t seed) {
             const double t60 = s.Number("decay", 0.25, 0.05, 1.0);
             const double rate = high_rate;
             std::vector<double> out(static_cast<size_t>((t60 + 0.05) * rate), 0.0);
             // Three jingle bursts 12 ms apart, each with its own seed and a shorter decay: t60,
             // t60/2, t60/3.
             for (int jingle = 0; jingle < 3; ++jingle)
                 add_noise(out, rate, dsp::HighPass(5000.0, rate), 0.6, t60 / (1 + jingle),
                           seed + static_cast<uint32_t>(jingle), 0.012 * jingle);
             add_metal(out, rate, 5200.0, {1.0, 1.37, 1.79}, {0.1, 0.08, 0.06}, t60);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"clap", [](Settings& s, uint32_t seed) {
             const double rate = high_rate;
             std::vector<double> out(static_cast<size_t>(0.3 * rate), 0.0);
             // Three 12 ms bursts at 0, 10 and 20 ms, with seeds seed to seed+2.
             for (int burst = 0; burst < 3; ++burst)
                 add_noise(out, rate, dsp::BandPass(1300.0, rate, 1.2), 1.0, 0.012,
                           seed + static_cast<uint32_t>(burst), 0.01 * burst);
             // A longer room tail from 30 ms, with seed + 9 so it does not repeat a burst's noise.
             add_noise(out, rate, dsp::BandPass(1300.0, rate, 1.0), 0.6, 0.15, seed + 9, 0.03);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"crash", [](Settings& s, uint32_t seed) {
             const double t60 = s.Number("decay", 1.4, 0.2, 3.0);
             const double rate = high_rate;
             // Capped at 1.5 s, so a decay of 3.0 is cut off before it fades.
             std::vector<double> out(static_cast<size_t>(std::min(t60, 1.5) * rate), 0.0);
             add_noise(out, rate, dsp::HighPass(3500.0, rate), 1.0, t60, seed);
             add_metal(out, rate, 2900.0, {1.0, 1.21, 1.53, 1.77, 2.11, 2.47, 2.93, 3.31},
                       {0.04, 0.035, 0.03, 0.03, 0.025, 0.02, 0.02, 0.015}, t60);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"wood", [](Settings& s, uint32_t seed) {
             const double tune = std::pow(2.0, s.Number("tune", 0.0, -12.0, 12.0) / 12.0);
             const double rate = low_rate;
             std::vector<double> out(static_cast<size_t>(0.1 * rate), 0.0);
             dsp::add_partials(out, rate,
                               {{950.0 * tune, 1.0, 0.05, 0}, {2450.0 * tune, 0.4, 0.03, 0}});
             add_noise(out, rate, dsp::BandPass(3000.0, rate, 1.0), 0.5, 0.004, seed);
             return drum(std::move(out), rate, s.Note(60));
         }},
        {"triangle", [](Settings& s, uint32_t) {
             // The seed is unused, so every triangle with the same settings sounds the same.
             const double tune = std::pow(2.0, s.Number("tune", 0.0, -12.0, 12.0) / 12.0);
             const double t60 = s.Number("decay", 1.5, 0.1, 3.0);
             const double rate = high_rate;
             std::vector<double> out(static_cast<size_t>(std::min(t60, 1.5) * rate), 0.0);
             add_metal(out, rate, 1500.0 * tune, {1.0, 2.76, 5.40, 8.93}, {1.0, 0.5, 0.3, 0.2}, t60);
             return drum(std::move(out), rate, s.Note(60));
         }},
    };
    // Returns a reference to the static map, valid for the whole run.
    return all;
}

} // namespace

// Throws VoiceError for an unknown voice, a bad setting value or a setting the voice does not
// read. The seed comes from the instrument name, so two instruments on one voice still differ.
VoiceSample make_voice(const InstrumentSpec& spec)
{
    const auto maker = makers().find(spec.voice);
    if (maker == makers().end())
        throw VoiceError("no voice " + spec.voice);
    // Settings holds a reference to `spec`, and the maker reads it only during this call.
    Settings settings(spec);
    VoiceSample voice = maker->second(settings, seed_of(spec.name));
    // Checked only after the maker ran, since only then is it known which keys it read.
    settings.CheckAllRead();
    return voice;
}

// The names come out in the map's sorted order.
std::vector<std::string> voice_names()
{
    std::vector<std::string> names;
    for (const auto& [name, maker] : makers())
        names.push_back(name);
    return names;
}

} // namespace musgen
