/*
 * Parses the score text format into a Score. parse_score hands each line, numbered from 1, to a
 * Reader, which dispatches on the first word to settings, declarations, the form, or a note line
 * of a declared track. Finish then measures each section and checks that its tracks agree. Any
 * problem is thrown as a ScoreError carrying its line, printed as source:line: message, and the
 * result becomes nullopt. Names must be declared before use, and note lines belong to the last
 * section started, since per-track reading state lives only for that section.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace musgen {
namespace {

struct ScoreError : std::runtime_error {
    ScoreError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

// The written dynamics and the volume (of 64) each stands for.
const std::map<std::string, int> dynamics = {
    {"pp", 20}, {"p", 28}, {"mp", 36}, {"mf", 44}, {"f", 52}, {"ff", 60}};
// mf, in force until a track line names another dynamic. An accent adds 12 on top, capped at 64,
// so ff! gives 64 rather than 72.
constexpr int default_dynamic = 44;
constexpr int accent = 12;
constexpr int max_volume = 64;

// The line without its comment: a # that starts a word (a sharp follows its note's letter).
std::string without_comment(const std::string& line)
{
    // Only a # at the start of the line or after whitespace begins a comment. In "C#4/4 # end" the
    // sharp stays and "# end" is cut, leaving a trailing blank that words drops.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

// Words split at blanks; a chord in brackets stays one word with its blanks.
std::vector<std::string> words(const std::string& line)
{
    // depth counts open brackets, so blanks inside a chord stay in its word: "[C4 E4]/2 r/4" gives
    // "[C4 E4]/2" and "r/4". A trailing carriage return is whitespace here too, so CRLF lines
    // split the same way.
    std::vector<std::string> out;
    std::string word;
    int depth = 0;
    for (const char c : line) {
        if (c == '[')
            ++depth;
        if (c == ']')
            --depth;
        if (std::isspace(static_cast<unsigned char>(c)) && depth == 0) {
            if (!word.empty())
                out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        out.push_back(word);
    return out;
}

int to_int(const std::string& text, int line, const std::string& what)
{
    try {
        size_t used = 0;
        // stoi throws when the text has no leading number or is out of int range, and a used count
        // short of the end rejects trailing text such as "12x". Either way the ScoreError below
        // quotes the text.
        const int value = std::stoi(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    throw ScoreError(line, what + " is not a whole number: \"" + text + "\"");
}

// "key=value" words after the first `skip` words.
std::map<std::string, std::string> settings_of(const std::vector<std::string>& w, size_t skip,
                                               int line)
{
    // Rejects a word without =, with an empty key or with an empty value; a key given twice keeps
    // its last value.
    std::map<std::string, std::string> settings;
    for (size_t i = skip; i < w.size(); ++i) {
        const size_t equals = w[i].find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == w[i].size())
            throw ScoreError(line, "expected key=value, found \"" + w[i] + "\"");
        settings[w[i].substr(0, equals)] = w[i].substr(equals + 1);
    }
    return settings;
}

class Reader {
public:
    explicit Reader(Score& score) : _score(score) {}

    void Line(const std::string& text, int line)
    {
        const std::string written = without_comment(text);
        const std::vector<std::string> w = words(written);
        if (w.empty())
            return;
        const std::string& head = w[0];
        // The title is the rest of the comment-free line after its word, trimmed, so it keeps its
        // inner blanks.
        if (head == "title")
            _score.title = Trim(written.substr(written.find("title") + 5));
        else if (head == "tempo")
            _score.tempo = Number(w, line, 40, 240);
        else if (head == "steps")
            _score.steps = Steps(w, line);
        else if (head == "meter")
            Meter(w, line);
        else if (head == "instrument")
            Instrument(w, line);
        else if (head == "track")
            AddTrack(w, line);
        else if (head == "section")
            StartSection(w, line);
        else if (head == "form")
            Form(w, line);
        else if (TrackIndex(head) >= 0)
            TrackLine(w, line);
        else
            throw ScoreError(line, "unknown word \"" + head + "\"");
    }

    // Closes every section, throwing at the first whose tracks disagree, and then requires a form.
    void Finish()
    {
        for (Section& section : _score.sections)
            CloseSection(section);
        if (_score.form.empty())
            throw ScoreError(0, "the score has no form");
    }

private:
    struct TrackState {
        // The next row this track writes, counted from the section's start.
        int row = 0;
        // Row where the open bar began; each | checks the rows since then against the meter.
        int bar_start = 0;
        int dynamic = default_dynamic;
        int tie = -1;              // the event a tie goes on from
        size_t bar_events = 0;     // the first event of the bar being written
        std::vector<Event> last_bar; // the last whole bar, its rows from the bar's start
    };

    // Strips blanks and tabs from both ends and a carriage return from the end; a line of only
    // blanks gives "".
    static std::string Trim(const std::string& text)
    {
        const size_t first = text.find_first_not_of(" \t");
        const size_t last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? "" : text.substr(first, last - first + 1);
    }

    // The word must have exactly one argument, a whole number from low to high inclusive, as
    // tempo's 40 to 240.
    static int Number(const std::vector<std::string>& w, int line, int low, int high)
    {
        if (w.size() != 2)
            throw ScoreError(line, w[0] + " takes one number");
        const int value = to_int(w[1], line, w[0]);
        if (value < low || value > high)
            throw ScoreError(line, w[0] + " must lie in " + std::to_string(low) + " to " +
                                       std::to_string(high));
        return value;
    }

    static int Steps(const std::vector<std::string>& w, int line)
    {
        // Values that pass are those dividing 24: 1, 2, 3, 4, 6, 8, 12 and 24.
        const int steps = Number(w, line, 1, 24);
        // A row lasts a whole number of the module's ticks.
        if (24 % steps != 0)
            throw ScoreError(line, "steps must divide 24");
        return steps;
    }

    void Meter(const std::vector<std::string>& w, int line)
    {
        // Needs exactly one argument containing a slash, as in 6/8; to_int below rejects an empty
        // side.
        const size_t slash = w.size() == 2 ? w[1].find('/') : std::string::npos;
        if (slash == std::string::npos)
            throw ScoreError(line, "meter is written beats/value, as 3/4");
        _score.bar_beats = to_int(w[1].substr(0, slash), line, "meter");
        _score.beat_value = to_int(w[1].substr(slash + 1), line, "meter");
        if (_score.bar_beats < 1 || (_score.beat_value != 2 && _score.beat_value != 4 &&
                                     _score.beat_value != 8))
            throw ScoreError(line, "meter needs beats of halves, quarters or eighths");
    }

    void Instrument(const std::vector<std::string>& w, int line)
    {
        if (w.size() < 3)
            throw ScoreError(line, "instrument takes a name and a voice");
        if (InstrumentIndex(w[1]) >= 0)
            throw ScoreError(line, "instrument " + w[1] + " is named twice");
        // A small first letter is what lets OneHit tell an instrument from a note name, whose
        // letter is a capital A to G. Settings after the voice are kept as text in the spec.
        if (!std::islower(static_cast<unsigned char>(w[1][0])))
            throw ScoreError(line, "instrument names start with a small letter");
        _score.instruments.push_back({w[1], w[2], settings_of(w, 3, line), line});
    }

    void AddTrack(const std::vector<std::string>& w, int line)
    {
        if (w.size() < 3)
            throw ScoreError(line, "track takes a name and an instrument");
        // Reserved words are refused because Line tests them before track names, so a track with
        // such a name could never be written.
        if (TrackIndex(w[1]) >= 0 || IsReserved(w[1]))
            throw ScoreError(line, "track name " + w[1] + " is taken");
        Track track;
        track.name = w[1];
        track.instrument = InstrumentIndex(w[2]);
        track.line = line;
        if (track.instrument < 0)
            throw ScoreError(line, "no instrument " + w[2]);
        // volume is taken as given, while pan is clamped to -100..100 and voices to 1..8 rather
        // than refused; any other key stops the read.
        for (const auto& [key, value] : settings_of(w, 3, line)) {
            if (key == "volume")
                track.volume = to_int(value, line, key);
            else if (key == "pan")
                track.pan = std::clamp(to_int(value, line, key), -100, 100);
            else if (key == "voices")
                track.voices = std::clamp(to_int(value, line, key), 1, 8);
            else if (key == "echo")
                Echo(value, line, track);
            else
                throw ScoreError(line, "track has no setting " + key);
        }
        _score.tracks.push_back(track);
    }

    static void Echo(const std::string& value, int line, Track& track)
    {
        const size_t slash = value.find('/');
        if (slash == std::string::npos)
            throw ScoreError(line, "echo is written rows/percent, as 3/40");
        // "3/40" repeats each note 3 rows later at 40 percent of its volume.
        track.echo_rows = to_int(value.substr(0, slash), line, "echo");
        track.echo_volume = to_int(value.substr(slash + 1), line, "echo");
        if (track.echo_rows < 1 || track.echo_volume < 1 || track.echo_volume > 100)
            throw ScoreError(line, "echo needs a delay of a row or more and 1 to 100 percent");
    }

    void StartSection(const std::vector<std::string>& w, int line)
    {
        if (w.size() != 2 && !(w.size() == 4 && w[2] == "like"))
            throw ScoreError(line, "section takes a name, and may go on \"like <section>\"");
        if (SectionIndex(w[1]) >= 0)
            throw ScoreError(line, "section " + w[1] + " is named twice");
        Section section;
        section.name = w[1];
        section.line = line;
        // A "like" section starts with a copy of the base's events for every track. _states is
        // cleared, so each track's first line here starts at row 0, and a track never written
        // keeps the copy.
        if (w.size() == 4) {
            const int base = SectionIndex(w[3]);
            if (base < 0)
                throw ScoreError(line, "no section " + w[3] + " before this one");
            section.tracks = _score.sections[static_cast<size_t>(base)].tracks;
        }
        _score.sections.push_back(section);
        _states.clear();
    }

    void Form(const std::vector<std::string>& w, int line)
    {
        if (!_score.form.empty())
            throw ScoreError(line, "the form is given twice");
        bool closed = false;
        for (size_t i = 1; i < w.size(); ++i) {
            if (closed)
                throw ScoreError(line, ":| ends the form");
            // |: sets loop_start to the number of sections listed so far, so in "form intro |: a b
            // :|" the repeat starts at entry 1.
            if (w[i] == "|:") {
                _score.loop_start = static_cast<int>(_score.form.size());
            } else if (w[i] == ":|") {
                closed = true;
            } else {
                const int section = SectionIndex(w[i]);
                if (section < 0)
                    throw ScoreError(line, "no section " + w[i]);
                _score.form.push_back(section);
            }
        }
        // A |: after the last section, as in "form a b |:", leaves loop_start at 2 with two
        // entries, and the form is refused.
        if (_score.loop_start >= static_cast<int>(_score.form.size()))
            throw ScoreError(line, "the repeat holds no section");
    }

    void TrackLine(const std::vector<std::string>& w, int line)
    {
        if (_score.sections.empty())
            throw ScoreError(line, "a track's notes belong in a section");
        Section& section = _score.sections.back();
        const int track = TrackIndex(w[0]);
        // OneHit reads this to find the default instrument of the hits being parsed.
        _current_track = track;
        // The first line of a track in a section replaces what the section was made like.
        auto [state, fresh] = _states.try_emplace(track);
        if (fresh)
            section.tracks[track].clear();
        std::vector<Event>& events = section.tracks[track];
        for (size_t i = 1; i < w.size(); ++i)
            Word(w[i], line, state->second, events);
    }

    void Word(const std::string& word, int line, TrackState& state, std::vector<Event>& events)
    {
        const int bar = _score.BarRows();
        if (word == "|") {
            // A bar line passes straight after another (an empty bar) or after exactly one bar of
            // rows; a shorter or longer bar throws.
            if (state.row != state.bar_start && state.row - state.bar_start != bar)
                throw ScoreError(line, "a bar of " + std::to_string(state.row - state.bar_start) +
                                           " rows where the meter needs " + std::to_string(bar));
            if (state.row != state.bar_start) {
                // The closed bar is saved for % with rows counted from its start: a 16-row bar
                // begun at row 32 with notes at 32 and 40 keeps rows 0 and 8.
                state.last_bar.assign(events.begin() + static_cast<long>(state.bar_events), events.end());
                for (Event& event : state.last_bar)
                    event.row -= state.bar_start;
            }
            state.bar_start = state.row;
            state.bar_events = events.size();
            return;
        }
        if (word == "%") {
            // The last whole bar again.
            if (state.row != state.bar_start || state.tie >= 0 || state.last_bar.empty())
                throw ScoreError(line, "% stands for a whole bar, after a whole bar");
            // Copies land at the current row and last_bar stays, so "% %" repeats the same bar
            // twice; rows 0 and 8 placed at row 48 become 48 and 56.
            for (Event event : state.last_bar) {
                event.row += state.row;
                events.push_back(event);
            }
            state.row += bar;
            state.bar_start = state.row;
            state.bar_events = events.size();
            return;
        }
        // A dynamic sets the volume of this track's following notes in this section only; a new
        // section starts again at mf.
        if (const auto dynamic = dynamics.find(word); dynamic != dynamics.end()) {
            state.dynamic = dynamic->second;
            return;
        }
        std::string text = word;
        // The tie is stripped before the accent, so the suffixes go in the order !~, as in C4/4!~.
        // With C4/4~! the ~ is left in the length, which Rows refuses.
        const bool tie = text.ends_with('~');
        if (tie)
            text.pop_back();
        const bool accented = text.ends_with('!');
        if (accented)
            text.pop_back();
        // The last slash splits pitch from length; with no slash, or nothing before it, there is
        // no pitch to read.
        const size_t slash = text.rfind('/');
        if (slash == std::string::npos || slash == 0)
            throw ScoreError(line, "\"" + word + "\" needs a length, as C4/4");
        Event event;
        event.row = state.row;
        event.length = Rows(text.substr(slash + 1), line);
        event.hits = Hits(text.substr(0, slash), line);
        event.volume = std::min(max_volume, state.dynamic + (accented ? accent : 0));
        state.row += event.length;

        // A pending tie lengthens the event it started from instead of adding a new one, so C4/2~
        // C4/4 becomes one event of a half plus a quarter. The continuing note's own volume is
        // dropped.
        if (state.tie >= 0) {
            Event& tied = events[static_cast<size_t>(state.tie)];
            if (!SameHits(tied.hits, event.hits))
                throw ScoreError(line, "a tie must go on to the same notes: \"" + word + "\"");
            tied.length += event.length;
        } else {
            events.push_back(event);
        }
        if (tie && event.hits.empty())
            throw ScoreError(line, "a rest cannot be tied");
        // A chain of ties keeps pointing at its first event, and any word without ~ ends the
        // chain.
        state.tie = tie ? (state.tie >= 0 ? state.tie : static_cast<int>(events.size()) - 1) : -1;
    }

    static bool SameHits(const std::vector<Hit>& a, const std::vector<Hit>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].instrument != b[i].instrument || a[i].note != b[i].note)
                return false;
        return true;
    }

    // "4" a quarter, "8." a dotted eighth, "8t" an eighth of a triplet, "2+8" the two together.
    int Rows(const std::string& text, int line) const
    {
        // Lengths are counted in 24ths of a row, and a quarter lasts steps rows. With steps 4 a
        // whole note is 384, so "8" is 48 (2 rows), "8." is 72 (3 rows) and "2+8" is 8 + 2 = 10
        // rows. With steps 6, "8t" is 72 * 2 / 3 = 48, 2 rows, while with steps 4 it is 32 and is
        // refused.
        int rows = 0;
        std::stringstream parts(text);
        std::string part;
        while (std::getline(parts, part, '+')) {
            size_t digits = 0;
            while (digits < part.size() && std::isdigit(static_cast<unsigned char>(part[digits])))
                ++digits;
            if (digits == 0)
                throw ScoreError(line, "no note value in \"" + text + "\"");
            const int value = to_int(part.substr(0, digits), line, "note value");
            const std::string marks = part.substr(digits);
            // Sixths of a row, so that dots and triplets stay whole.
            const int whole = _score.steps * 4 * 24;
            // The value must divide the whole note exactly, so 0, negatives and, with steps 4, a
            // value such as 5 are refused.
            if (value <= 0 || whole % value != 0)
                throw ScoreError(line, "no note value " + part);
            int sixths = whole / value;
            if (marks == ".")
                sixths = sixths * 3 / 2;
            else if (marks == "..")
                sixths = sixths * 7 / 4;
            else if (marks == "t")
                sixths = sixths * 2 / 3;
            else if (!marks.empty())
                throw ScoreError(line, "unknown mark \"" + marks + "\" in \"" + text + "\"");
            if (sixths % 24 != 0)
                throw ScoreError(line, "\"" + part + "\" is shorter than a row or falls between rows");
            rows += sixths / 24;
        }
        return rows;
    }

    std::vector<Hit> Hits(const std::string& text, int line) const
    {
        // "r" is a rest: an event with no hits.
        if (text == "r")
            return {};
        std::vector<std::string> parts;
        // The text is never empty here, since the slash was not at position 0.
        if (text.front() == '[') {
            if (text.back() != ']')
                throw ScoreError(line, "a chord ends with ]: \"" + text + "\"");
            parts = words(text.substr(1, text.size() - 2));
            if (parts.empty())
                throw ScoreError(line, "an empty chord");
        } else {
            parts.push_back(text);
        }
        std::vector<Hit> hits;
        for (const std::string& part : parts)
            hits.push_back(OneHit(part, line));
        return hits;
    }

    // "C4" the track's instrument; "kick" another instrument at its own pitch; "tom:G3" another
    // instrument at a pitch.
    Hit OneHit(const std::string& text, int line) const
    {
        Hit hit;
        // Hits default to the track's instrument. A small first letter switches to the named
        // instrument, and without a colon the hit keeps its default note, so it plays at the
        // instrument's own pitch.
        hit.instrument = _score.tracks[static_cast<size_t>(_current_track)].instrument;
        std::string note = text;
        if (std::islower(static_cast<unsigned char>(text[0]))) {
            const size_t colon = text.find(':');
            hit.instrument = InstrumentIndex(text.substr(0, colon));
            if (hit.instrument < 0)
                throw ScoreError(line, "no instrument " + text.substr(0, colon));
            if (colon == std::string::npos)
                return hit;
            note = text.substr(colon + 1);
        }
        hit.note = parse_note_name(note);
        // 12 to 107 is C0 to B7 under parse_note_name's numbering, which also gives -1 for text it
        // cannot read.
        if (hit.note < 12 || hit.note > 107)
            throw ScoreError(line, "no note " + note + " (C0 to B7)");
        return hit;
    }

    void CloseSection(Section& section)
    {
        for (const auto& [track, events] : section.tracks) {
            // A section lasts as long as its longest track, trailing rests included, and every
            // track present must end exactly there; drums of 64 rows with bass of 60 throw.
            const int rows = events.empty() ? 0 : events.back().row + events.back().length;
            section.rows = std::max(section.rows, rows);
        }
        for (const auto& [track, events] : section.tracks) {
            const int rows = events.empty() ? 0 : events.back().row + events.back().length;
            if (rows != section.rows)
                throw ScoreError(section.line, "in section " + section.name + " track " +
                                                   _score.tracks[static_cast<size_t>(track)].name +
                                                   " lasts " + std::to_string(rows) + " rows, not " +
                                                   std::to_string(section.rows));
        }
        if (section.rows == 0)
            throw ScoreError(section.line, "section " + section.name + " holds no notes");
    }

    static bool IsReserved(const std::string& name)
    {
        static const std::set<std::string> reserved = {"title", "tempo", "steps", "meter",
                                                       "instrument", "track", "section", "form"};
        return reserved.count(name) > 0;
    }

    // Linear lookups that answer the first matching index, or -1 when the name is absent; the
    // declaring methods keep names unique.
    int InstrumentIndex(const std::string& name) const
    {
        for (size_t i = 0; i < _score.instruments.size(); ++i)
            if (_score.instruments[i].name == name)
                return static_cast<int>(i);
        return -1;
    }
    int TrackIndex(const std::string& name) const
    {
        for (size_t i = 0; i < _score.tracks.size(); ++i)
            if (_score.tracks[i].name == name)
                return static_cast<int>(i);
        return -1;
    }
    int SectionIndex(const std::string& name) const
    {
        for (size_t i = 0; i < _score.sections.size(); ++i)
            if (_score.sections[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    Score& _score;
    std::map<int, TrackState> _states; // of the tracks written in the current section
    int _current_track = 0;            // the track whose line is being read
};

} // namespace

int parse_note_name(const std::string& text)
{
    // Semitones above C for each letter, indexed from A.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        return -1;
    int note = steps[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#')
        ++note, ++at;
    else if (text[at] == 'b')
        --note, ++at;
    if (at >= text.size() || !std::all_of(text.begin() + static_cast<long>(at), text.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return -1;
    // Octaves count so that C4 is 0 + 12 * 5 = 60. A4 is 69, Bb3 is 10 + 48 = 58, and Cb0 is 11,
    // which OneHit refuses.
    return note + 12 * (std::stoi(text.substr(at)) + 1);
}

std::optional<Score> parse_score(const std::string& text, const std::string& source)
{
    Score score;
    Reader reader(score);
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            // Lines count from 1 to match the source:line in messages. getline leaves a CRLF
            // file's carriage return on the line, and words and Trim treat it as a blank.
            reader.Line(line, ++number);
        }
        reader.Finish();
    } catch (const ScoreError& error) {
        std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), error.line, error.what());
        return std::nullopt;
    }
    return score;
}

std::optional<Score> read_score(const std::string& path)
{
    // Reads the whole file into memory, then parses it with the path as the name in messages.
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "musgen: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse_score(text.str(), path);
}

} // namespace musgen
