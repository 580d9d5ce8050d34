/*
 * Reads the level table, an XML file parsed with TinyXML, into a Table. read_table takes the cell
 * size and field centre from the Levels root, then hands each Band child to Reader, whose Read
 * methods fill a Band from attributes and whose Check enforces the ranges; every refusal goes
 * through Refuse, which prints the file and row. Absent attributes keep the defaults of Band and
 * Table. Span::At and Span::Whole later turn a band's from/to pairs into one value per level.
 */
#include "level_table.h"

#include "field_patterns.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace levelgen {

double Span::At(int step, int steps) const
{
    // Even steps from `from` to `to`; a one-level band has steps 0 and takes `from`. Example: 2..6
    // over steps 4 gives 3 at step 1.
    return steps <= 0 ? from : from + (to - from) * static_cast<double>(step) / steps;
}

// std::lround rounds halves away from zero: 2.5 becomes 3, -2.5 becomes -3.
int Span::Whole(int step, int steps) const { return static_cast<int>(std::lround(At(step, steps))); }

namespace {

// The largest field a level may have: larger ones leave the screen.
constexpr int widest = 16;
// Check's message spells out 16 and 12, so it must change with these.
constexpr int tallest = 12;

// Each Read method returns true when its attribute is absent, leaving the Band's default, and
// false after Refuse otherwise.
class Reader {
public:
    explicit Reader(const std::string& path) : _path(path) {}

    bool Refuse(const TiXmlElement* at, const std::string& reason) const
    {
        // A null element prints row 0, as for a file that fails to load; the constant false lets
        // callers write `return Refuse(...)`.
        std::fprintf(stderr, "levelgen: %s:%d: %s\n", _path.c_str(), at ? at->Row() : 0,
                     reason.c_str());
        return false;
    }

    // "a" or "a..b", each a number.
    bool ReadSpan(const TiXmlElement& band, const char* name, Span& span) const
    {
        const char* text = band.Attribute(name);
        if (!text)
            return true;
        const std::string value = text;
        // "3" gives from and to 3, "1..4" gives 1 and 4, and "1.." fails on the empty `to`; a
        // falling span such as "6..2" is kept.
        const std::size_t dots = value.find("..");
        const std::string from = value.substr(0, dots);
        const std::string to = dots == std::string::npos ? from : value.substr(dots + 2);
        if (!Number(from, span.from) || !Number(to, span.to))
            return Refuse(&band, std::string(name) + " \"" + value + "\" is not a number or a..b");
        return true;
    }

    bool ReadInt(const TiXmlElement& band, const char* name, int& value) const
    {
        if (!band.Attribute(name))
            return true;
        if (band.QueryIntAttribute(name, &value) != TIXML_SUCCESS)
            return Refuse(&band, std::string(name) + " is not a whole number");
        return true;
    }

    template <class Find>
    bool ReadNames(const TiXmlElement& band, const char* name, Find find,
                   std::vector<std::string>& names) const
    {
        const char* text = band.Attribute(name);
        if (!text)
            return true;
        // Clearing replaces the default list; with an empty list refused below, plan_level's
        // modulo by the list size never divides by zero.
        names.clear();
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            // `find` is find_shape or find_puzzle, which return null for an unknown name.
            if (!find(word))
                return Refuse(&band, std::string(name) + " names \"" + word + "\", which is none");
            names.push_back(word);
        }
        if (names.empty())
            return Refuse(&band, std::string(name) + " is empty");
        return true;
    }

    // Whole seconds, one a level of the band.
    bool ReadClocks(const TiXmlElement& band, std::vector<double>& clocks) const
    {
        const char* text = band.Attribute("clocks");
        if (!text)
            return true;
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            double seconds = 0.0;
            // "90" passes, "90.5" fails; the count per level is checked in Check, and a blank
            // attribute leaves the list empty, which Check treats as no clocks.
            if (!Number(word, seconds) || seconds != std::round(seconds))
                return Refuse(&band, "clocks names \"" + word + "\", which is no whole number");
            clocks.push_back(seconds);
        }
        return true;
    }

    bool ReadBand(const TiXmlElement& element, Band& band) const
    {
        static const char* const known[] = {
            "first",     "last",           "width",      "height",       "shapes",
            "puzzles",   "layers",         "freezes",    "freeze_level", "locks",
            "play_time", "time_per_layer", "ball_types", "clocks"};
        // Any attribute outside `known` is refused, so a misspelt name fails instead of silently
        // keeping a default.
        for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
            if (std::none_of(std::begin(known), std::end(known),
                             [&](const char* name) { return a->NameTStr() == name; }))
                return Refuse(&element, std::string("unknown attribute ") + a->Name());
        if (!element.Attribute("first"))
            return Refuse(&element, "a band needs its first level");
        // -1 marks last as unread so it can default to first below; the chain stops at the first
        // failing read, giving one message.
        band.last = -1;
        if (!ReadInt(element, "first", band.first) || !ReadInt(element, "last", band.last) ||
            !ReadInt(element, "width", band.width) || !ReadInt(element, "height", band.height) ||
            !ReadNames(element, "shapes", find_shape, band.shapes) ||
            !ReadNames(element, "puzzles", find_puzzle, band.puzzles) ||
            !ReadSpan(element, "layers", band.layers) ||
            !ReadSpan(element, "freezes", band.freezes) ||
            !ReadSpan(element, "freeze_level", band.freeze_level) ||
            !ReadSpan(element, "locks", band.locks) ||
            !ReadSpan(element, "play_time", band.play_time) ||
            !ReadSpan(element, "time_per_layer", band.time_per_layer) ||
            !ReadSpan(element, "ball_types", band.ball_types) || !ReadClocks(element, band.clocks))
            return false;
        if (band.last == -1)
            band.last = band.first;
        return Check(element, band);
    }

    bool Check(const TiXmlElement& element, const Band& band) const
    {
        // Compares the smaller and the larger end, so rising and falling spans both pass.
        const auto within = [](const Span& span, double low, double high) {
            return std::min(span.from, span.to) >= low && std::max(span.from, span.to) <= high;
        };
        if (band.first < 1 || band.last < band.first)
            return Refuse(&element, "the levels run from first (1 or more) to last");
        if (band.width < 3 || band.height < 3 || band.width > widest || band.height > tallest)
            return Refuse(&element, "a field is 3 to 16 cells wide and 3 to 12 high");
        if (!within(band.layers, 1, 8))
            return Refuse(&element, "layers lie between 1 and 8");
        // Bounded by the whole rectangle's cells, not those the shape keeps in play.
        if (!within(band.freezes, 0, band.width * band.height) ||
            !within(band.locks, 0, band.width * band.height))
            return Refuse(&element, "freezes and locks lie between 0 and the field's cells");
        if (!within(band.freeze_level, 1, 8))
            return Refuse(&element, "freeze_level lies between 1 and 8");
        if (!within(band.play_time, 1, 3600) || !within(band.time_per_layer, 0, 60))
            return Refuse(&element, "play_time lies between 1 and 3600 seconds, time_per_layer "
                                    "between 0 and 60");
        if (!within(band.ball_types, 3, 8))
            return Refuse(&element, "ball_types lies between 3 and 8");
        if (band.clocks.empty())
            return true;
        // Only the attributes' presence is tested, since the Spans hold their defaults either way.
        if (element.Attribute("play_time") || element.Attribute("time_per_layer"))
            return Refuse(&element, "a band gives clocks, or play_time and time_per_layer");
        // plan_level reads clocks[step], so a band of levels 5 to 7 needs exactly three.
        if (band.clocks.size() != static_cast<std::size_t>(band.last - band.first + 1))
            return Refuse(&element, "clocks gives one clock for each level of the band");
        if (!within(Span{*std::min_element(band.clocks.begin(), band.clocks.end()),
                         *std::max_element(band.clocks.begin(), band.clocks.end())},
                    1, 3600))
            return Refuse(&element, "a clock lies between 1 and 3600 seconds");
        return true;
    }

private:
    static bool Number(const std::string& text, double& value)
    {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        // The whole text must be consumed and the value finite, so "12s", "inf" and "nan" fail.
        return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
    }

    std::string _path;
};

} // namespace

std::optional<Table> read_table(const std::string& path)
{
    const Reader reader(path);
    TiXmlDocument document(path.c_str());
    if (!document.LoadFile()) {
        reader.Refuse(nullptr, std::string("cannot read the table: ") + document.ErrorDesc());
        return std::nullopt;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "Levels") {
        reader.Refuse(root, "the table's root element is Levels");
        return std::nullopt;
    }
    Table table;
    // The return codes are ignored: a missing attribute leaves Table's default.
    root->QueryDoubleAttribute("cell", &table.cell);
    root->QueryDoubleAttribute("centre_x", &table.centre_x);
    root->QueryDoubleAttribute("centre_y", &table.centre_y);
    // Written as !(cell > 0) so NaN is refused as well as zero and negatives.
    if (!(table.cell > 0.0)) {
        reader.Refuse(root, "cell is the size of a cell, above 0");
        return std::nullopt;
    }
    // Only Band children are read; other elements are skipped.
    for (const TiXmlElement* element = root->FirstChildElement("Band"); element;
         element = element->NextSiblingElement("Band")) {
        Band band;
        if (!reader.ReadBand(*element, band))
            return std::nullopt;
        for (const Band& other : table.bands)
            if (band.first <= other.last && other.first <= band.last) {
                reader.Refuse(element, "the band's levels overlap those of another band");
                return std::nullopt;
            }
        table.bands.push_back(band);
    }
    if (table.bands.empty()) {
        reader.Refuse(root, "the table has no band");
        return std::nullopt;
    }
    return table;
}

} // namespace levelgen
