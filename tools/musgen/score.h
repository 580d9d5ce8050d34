#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace musgen {

// The settings of one instrument as the score gives them ("key=value"), read by its voice.
struct InstrumentSpec {
    std::string name;
    std::string voice;
    std::map<std::string, std::string> settings;
    int line = 0;
};

// Something sounding at once on a track: a pitch of the track's instrument, or another
// instrument at its own pitch (a drum).
struct Hit {
    int instrument = 0;
    int note = -1; // MIDI note number; -1 for the instrument's own pitch
};

// One note, chord or drum stroke, or a rest (no hits), in rows from the section's start.
struct Event {
    int row = 0;
    int length = 0;
    std::vector<Hit> hits;
    int volume = 0; // 0 to 64
};

struct Track {
    std::string name;
    int instrument = 0;
    int volume = 100;  // percent of the written dynamics
    int pan = 0;       // -100 left to 100 right
    int voices = 1;    // notes that may ring at once; a chord takes one voice a note
    int echo_rows = 0; // a softer copy of the track this many rows later, panned across
    int echo_volume = 0;
    int line = 0;
};

struct Section {
    std::string name;
    int rows = 0;
    std::map<int, std::vector<Event>> tracks; // by track index; a missing track rests
    int line = 0;
};

struct Score {
    std::string title;
    int tempo = 120;     // quarter-note beats a minute
    int bar_beats = 4;   // the meter: beats a bar ...
    int beat_value = 4;  // ... of this note value
    int steps = 4;       // rows a quarter note
    std::vector<InstrumentSpec> instruments;
    std::vector<Track> tracks;
    std::vector<Section> sections;
    std::vector<int> form; // sections in playing order
    int loop_start = 0;    // where in the form the music goes on after its end

    int BarRows() const { return bar_beats * steps * 4 / beat_value; }
};

// Reads a score (FORMAT.md). Empty, with the line and reason on the standard error stream, when
// the text breaks the format.
std::optional<Score> read_score(const std::string& path);
std::optional<Score> parse_score(const std::string& text, const std::string& source);

// "C4" is 60, "A4" 69, "Bb2" 46; -1 when the text is no note name.
int parse_note_name(const std::string& text);

} // namespace musgen
