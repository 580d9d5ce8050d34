/*
 * Converts a parsed Score into an xm::Module. Arrange turns each instrument spec into a module
 * instrument with voiced and gives each track a block of channels, plus a second block for its
 * echo. It then writes every entry of the form end to end into one Grid, so echoes and key-offs
 * can cross from one entry into the next. Only after that does it cut the grid into patterns entry
 * by entry, filling the order list and restart. Place and Note read _voiced, _channels and
 * _loop_row, so Arrange fills them first; scale_volumes and scale_samples rescale a finished
 * module.
 */
#include "arrangement.h"

#include "tuning.h"
#include "voices.h"

#include <algorithm>
#include <cmath>

namespace musgen {
namespace {

// AssignChannels throws once the channels handed out pass this, naming the track that crossed it.
constexpr int max_channels = 32;
// Arrange never cuts a pattern longer than this, and it throws when the form needs more than 256
// patterns in all.
constexpr int max_pattern_rows = 256;
// Highest level in a cell's volume column after its 0x10 offset, and the envelope's top point;
// scale_volumes brings the loudest note up to it.
constexpr int full_volume = 64;
// pan_parameter maps a track pan of -100 to 100 around this, so pan 0 sits at 128 and pan 40 at
// 128 + 51 = 179.
constexpr int centre_pan = 128;
constexpr double vibrato_sweep_seconds = 0.25;

int module_note(int midi) { return midi - 11; } // MIDI's middle C (60) is the module's C-4 (49)

// What the arrangement needs to know of an instrument beside its module form.
struct Voiced {
    xm::Instrument instrument;
    int note = 60;
    bool rings_out = false;
};

// Synthesises the spec's voice and converts it to module form: 16-bit data, a loop to the sample's
// end, tuning as relative note plus finetune, a two-point volume envelope, and vibrato when the
// voice has depth. A VoiceError comes back as an ArrangementError naming the instrument and its
// score line.
Voiced voiced(const InstrumentSpec& spec, int bpm)
{
    VoiceSample voice;
    try {
        voice = make_voice(spec);
    } catch (const VoiceError& error) {
        throw ArrangementError("instrument " + spec.name + " (line " + std::to_string(spec.line) +
                               "): " + error.what());
    }
    // Seconds per tick by the tracker rule 2.5 / bpm: at 125 bpm a tick lasts 0.02 s, which is 50
    // ticks a second.
    const double tick = 2.5 / bpm;
    Voiced out;
    out.note = voice.note;
    out.rings_out = voice.rings_out;
    xm::Instrument& instrument = out.instrument;
    instrument.name = spec.name;
    xm::Sample& sample = instrument.sample;
    sample.name = spec.voice;
    // Frames are clamped to ±1 first, so an overshooting voice saturates at full scale instead of
    // wrapping when cast to 16 bits.
    for (const float x : voice.data)
        sample.data.push_back(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
    // A voice with loop_start below zero plays once; otherwise the loop runs from loop_start to
    // the last frame.
    if (voice.loop_start >= 0) {
        sample.loop_start = voice.loop_start;
        sample.loop_length = static_cast<int>(voice.data.size()) - voice.loop_start;
    }
    // The rate at which the sample's own note must play for that note to sound in tune, as a
    // shift in whole steps of finetune (voices are made so that it falls on one).
    const double wanted = voice.frequency > 0.0
                              ? voice.rate * tuning::note_frequency(voice.note) / voice.frequency
                              : voice.rate;
    const int steps = static_cast<int>(
        std::lround(tuning::shift(wanted, voice.note) * tuning::finetune_steps));
    // Rounding the relative note down keeps finetune between 0 and 127. A shift of one finetune
    // step below a semitone gives relative_note -1 and finetune (finetune_steps - 1) * 128 /
    // finetune_steps.
    sample.relative_note = static_cast<int>(std::floor(static_cast<double>(steps) / tuning::finetune_steps));
    sample.finetune = (steps - sample.relative_note * tuning::finetune_steps) * 128 / tuning::finetune_steps;
    // Full while the key is down, then down to silence over the release.
    const int release = std::max(1, static_cast<int>(std::lround(voice.release / tick)));
    instrument.volume.points = {{0, full_volume}, {release, 0}};
    // Sustain on point 0 holds full volume until the key goes up, then the envelope falls to 0
    // over the release ticks.
    instrument.volume.sustain = 0;
    if (voice.vibrato_depth > 0) {
        const double ticks_a_second = 1.0 / tick;
        instrument.vibrato_depth = voice.vibrato_depth;
        // Rate per tick in 256ths of a cycle, clamped to 1..63. For example, 5 Hz at 50 ticks a
        // second gives 5 * 256 / 50 = 25.6, so 26.
        instrument.vibrato_rate =
            std::clamp(static_cast<int>(std::lround(voice.vibrato_hz * 256.0 / ticks_a_second)), 1, 63);
        // The vibrato fades in over a quarter second: at 125 bpm that is 0.25 / 0.02 = 12.5,
        // rounded to 13 ticks.
        instrument.vibrato_sweep =
            std::clamp(static_cast<int>(std::lround(vibrato_sweep_seconds / tick)), 0, 255);
    }
    return out;
}

// Full left gives lround(0.5) = 1, and full right gives 256, which is clamped to 255.
int pan_parameter(int pan) { return std::clamp(static_cast<int>(std::lround(centre_pan + pan * 1.275)), 0, 255); }

// The whole form as one run of rows, cut into patterns at the end.
class Grid {
public:
    // Cells are row-major, with row r and channel c at r * channels + c, so Cut copies a
    // contiguous block of whole rows.
    Grid(int rows, int channels) : _rows(rows), _channels(channels), _cells(static_cast<size_t>(rows * channels)) {}

    int Rows() const { return _rows; }
    xm::Cell& At(int row, int channel) { return _cells[static_cast<size_t>(row * _channels + channel)]; }

    xm::Pattern Cut(int first, int rows) const
    {
        xm::Pattern pattern;
        pattern.rows = rows;
        pattern.cells.assign(_cells.begin() + static_cast<long>(first * _channels),
                             _cells.begin() + static_cast<long>((first + rows) * _channels));
        return pattern;
    }

private:
    int _rows;
    int _channels;
    std::vector<xm::Cell> _cells;
};

class Arranger {
public:
    explicit Arranger(const Score& score) : _score(score) {}

    xm::Module Arrange()
    {
        xm::Module module;
        module.name = _score.title;
        // Ticks per row; steps divides 24, so steps 4 gives 6 ticks a row.
        module.speed = 24 / _score.steps;
        module.bpm = _score.tempo;
        // _voiced keeps the score's instrument order, so Note can look up a hit's instrument by
        // index, while the module numbers it index + 1.
        for (const InstrumentSpec& spec : _score.instruments) {
            _voiced.push_back(voiced(spec, module.bpm));
            module.instruments.push_back(_voiced.back().instrument);
        }
        module.channels = AssignChannels();

        // Grid row where each form entry begins. For a form A B A of 64 and 32 rows, entries start
        // at 0, 64 and 96 in a grid of 160 rows.
        std::vector<int> entry_start;
        int rows = 0;
        for (const int section : _score.form) {
            entry_start.push_back(rows);
            rows += _score.sections[static_cast<size_t>(section)].rows;
        }
        // Note reads this to wrap key-offs that land past the end, so it must be set before any
        // Place.
        _loop_row = entry_start[static_cast<size_t>(_score.loop_start)];
        Grid grid(rows, module.channels);
        for (size_t entry = 0; entry < _score.form.size(); ++entry)
            Place(_score.sections[static_cast<size_t>(_score.form[entry])], entry_start[entry], grid);

        for (size_t entry = 0; entry < _score.form.size(); ++entry) {
            const int length = _score.sections[static_cast<size_t>(_score.form[entry])].rows;
            // Orders and patterns grow one to one here, so the pattern count is also the position
            // of the loop entry's first order.
            if (static_cast<int>(entry) == _score.loop_start)
                module.restart = static_cast<int>(module.patterns.size());
            // Long sections go into several patterns, cut at bar lines.
            const int bar = _score.BarRows();
            // The longest run of whole bars that fits in 256 rows, and at least one bar. With
            // 48-row bars it is 240, so a 600-row section becomes patterns of 240, 240 and 120
            // rows.
            const int chunk = std::max(bar, max_pattern_rows / bar * bar);
            for (int first = 0; first < length; first += std::min(chunk, max_pattern_rows)) {
                const int count = std::min({chunk, max_pattern_rows, length - first});
                module.orders.push_back(static_cast<int>(module.patterns.size()));
                module.patterns.push_back(grid.Cut(entry_start[entry] + first, count));
            }
        }
        if (module.patterns.size() > 256)
            throw ArrangementError("the form needs more than 256 patterns");
        return module;
    }

private:
    struct Channels {
        int first = 0;
        int echo = -1; // first echo channel, -1 without an echo
    };

    // Gives each track a block of voices channels in score order, then the same count again for
    // its echo, stored in _channels by track index. The total is rounded up to even and is at
    // least 2: a 3-voice track with echo plus a 1-voice track need 7 channels, so the module gets
    // 8.
    int AssignChannels()
    {
        int next = 0;
        for (const Track& track : _score.tracks) {
            Channels channels;
            channels.first = next;
            next += track.voices;
            if (track.echo_rows > 0) {
                channels.echo = next;
                next += track.voices;
            }
            _channels.push_back(channels);
            if (next > max_channels)
                throw ArrangementError("track " + track.name + " (line " +
                                       std::to_string(track.line) + ") needs more than " +
                                       std::to_string(max_channels) + " channels in all");
        }
        return std::max(2, next + next % 2);
    }

    // A chord's notes take the track's voices from 0 upward, while single notes rotate through the
    // voices with turn, so a note can ring under the next. Each note's echo goes echo_rows later
    // on the matching echo channel, at echo_volume percent, with the pan mirrored. Volumes
    // multiply: dynamic 52 on a track at volume 80 gives 52 * 80 / 100 = 41, and a 40 percent echo
    // of it gives 16.
    void Place(const Section& section, int start, Grid& grid)
    {
        for (const auto& [index, events] : section.tracks) {
            const Track& track = _score.tracks[static_cast<size_t>(index)];
            const Channels& channels = _channels[static_cast<size_t>(index)];
            int turn = 0; // a single note takes the track's voices in turn
            for (const Event& event : events) {
                // A rest holds no hits and writes nothing; the next event's row already carries
                // the time it took.
                if (event.hits.empty())
                    continue;
                if (static_cast<int>(event.hits.size()) > track.voices)
                    throw ArrangementError("section " + section.name + ": track " + track.name +
                                           " has " + std::to_string(track.voices) +
                                           " voices for a chord of " +
                                           std::to_string(event.hits.size()));
                for (size_t i = 0; i < event.hits.size(); ++i) {
                    const int voice = event.hits.size() == 1 ? turn : static_cast<int>(i);
                    const int volume = event.volume * track.volume / 100;
                    Note(event, event.hits[i], start, channels.first + voice, volume, track.pan, grid);
                    if (channels.echo >= 0)
                        Note(event, event.hits[i], start + track.echo_rows, channels.echo + voice,
                             volume * track.echo_volume / 100, -track.pan, grid);
                }
                if (event.hits.size() == 1)
                    turn = (turn + 1) % track.voices;
            }
        }
    }

    void Note(const Event& event, const Hit& hit, int start, int channel, int volume, int pan,
              Grid& grid)
    {
        const int row = start + event.row;
        // An echo that would run past the end of the form is left out rather than heard at the
        // turn back.
        if (row >= grid.Rows())
            return;
        const Voiced& voice = _voiced[static_cast<size_t>(hit.instrument)];
        xm::Cell& cell = grid.At(row, channel);
        // A hit with a negative note plays at the voice's own note. Cells number instruments from
        // 1, because 0 means no instrument.
        cell.note = static_cast<uint8_t>(module_note(hit.note >= 0 ? hit.note : voice.note));
        cell.instrument = static_cast<uint8_t>(hit.instrument + 1);
        // The volume column stores 0x10 plus a level from 0 to 64.
        cell.volume = static_cast<uint8_t>(0x10 + std::clamp(volume, 0, full_volume));
        // Only a non-zero pan writes a pan effect, so a centred track leaves the effect column
        // empty.
        cell.effect = pan != 0 ? xm::effect_pan : 0;
        cell.parameter = pan != 0 ? static_cast<uint8_t>(pan_parameter(pan)) : 0;
        // No key-off is written for a voice that rings out.
        if (voice.rings_out)
            return;
        // The key goes up where the note ends, unless another note takes the channel there; at
        // the end of the form, at the row the music turns back to.
        int end = row + event.length;
        // In a 160-row grid looping at row 64, a note at row 150 lasting 16 rows ends at 166, so
        // its key-off goes at 64 + 6 = 70. An end still past the grid after wrapping is dropped,
        // and a cell that already holds a note keeps it.
        if (end >= grid.Rows())
            end = _loop_row + (end - grid.Rows());
        if (end < grid.Rows() && grid.At(end, channel).note == 0)
            grid.At(end, channel).note = xm::key_off;
    }

    const Score& _score;
    std::vector<Voiced> _voiced;
    std::vector<Channels> _channels;
    int _loop_row = 0;
};

} // namespace

xm::Module arrange(const Score& score) { return Arranger(score).Arrange(); }

// Finds the loudest level among cells with a volume set, then multiplies each such level by the
// smaller of gain and 64 / loudest, capped at 64. With the loudest at 40 and gain 2, 1.6 is given,
// so 40 becomes 64 and 20 becomes 32. A module with no set volumes is left as it is, and 1.0 is
// returned.
double scale_volumes(xm::Module& module, double gain)
{
    int loudest = 0;
    for (const xm::Pattern& pattern : module.patterns)
        for (const xm::Cell& cell : pattern.cells)
            if (cell.volume)
                loudest = std::max(loudest, cell.volume - 0x10);
    if (loudest == 0)
        return 1.0;
    const double given = std::min(gain, static_cast<double>(full_volume) / loudest);
    for (xm::Pattern& pattern : module.patterns)
        for (xm::Cell& cell : pattern.cells)
            if (cell.volume)
                cell.volume = static_cast<uint8_t>(
                    0x10 + std::min(full_volume, static_cast<int>(std::lround((cell.volume - 0x10) * given))));
    return given;
}

double scale_samples(xm::Module& module, double gain)
{
    // loudest starts at 1 so that all-silent samples still give a defined division. The gain is
    // capped at 32767 / loudest, for example just under 2 for a peak of 16384.
    int loudest = 1;
    for (const xm::Instrument& instrument : module.instruments)
        for (const int16_t value : instrument.sample.data)
            loudest = std::max(loudest, std::abs(static_cast<int>(value)));
    const double given = std::min(gain, 32767.0 / loudest);
    for (xm::Instrument& instrument : module.instruments)
        for (int16_t& value : instrument.sample.data)
            value = static_cast<int16_t>(std::lround(value * given));
    return given;
}

} // namespace musgen
