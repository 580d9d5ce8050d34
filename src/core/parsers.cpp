/*
 * Splits text at delimiter characters and reads the pieces as numbers for rectangles, points,
 * margins and scales, falling back to a given default when too few numbers are found; also maps
 * alignment words and animation-mode words to their integer values. Rectangles are written as x,
 * y, width, height and stored as left, top, right, bottom.
 */
#include "core/parsers.h"

#include "core/variant.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace ovra::core {
namespace {

// Numbers may be separated by spaces, commas or both; a run of them counts as one break.
constexpr const char* kNumberDelimiters = " ,";

std::vector<float> parse_numbers(const std::string& text)
{
    std::vector<std::string> pieces;
    tokenize(text, pieces, kNumberDelimiters);
    std::vector<float> numbers;
    numbers.reserve(pieces.size());
    for (const auto& piece : pieces)
        numbers.push_back(to_float(piece));
    return numbers;
}

std::vector<int> parse_integers(const std::string& text)
{
    std::vector<std::string> pieces;
    tokenize(text, pieces, kNumberDelimiters);
    std::vector<int> numbers;
    numbers.reserve(pieces.size());
    for (const auto& piece : pieces)
        numbers.push_back(to_int(piece));
    return numbers;
}

// A position plus a size, held to int's range.
int far_edge(int position, int size)
{
    // Summed in 64 bits so a large position plus size cannot overflow int: 2147483600 + 100 gives
    // INT_MAX.
    const int64_t edge = static_cast<int64_t>(position) + size;
    return static_cast<int>(std::clamp<int64_t>(edge, INT_MIN, INT_MAX));
}

} // namespace

std::size_t tokenize(const std::string& text, std::vector<std::string>& pieces,
                     const char* delimiters)
{
    pieces.clear();
    std::string piece;
    for (char c : text) {
        // strchr also matches a '\0' character against the set's own terminator, so the extra test
        // keeps embedded null bytes inside pieces.
        if (std::strchr(delimiters, c) && c != '\0') {
            // Consecutive delimiters leave no empty pieces: "1,,2" gives two.
            if (!piece.empty())
                pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    // The text need not end in a delimiter; the last piece is kept here.
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces.size();
}

std::vector<std::string> tokenize(const std::string& text, const char* delimiters)
{
    std::vector<std::string> pieces;
    tokenize(text, pieces, delimiters);
    return pieces;
}

rect parse_rect(const std::string& text) { return parse_rect(text, rect()); }

irect parse_irect(const std::string& text) { return parse_irect(text, irect()); }

rect parse_rect(const std::string& text, const rect& default_value)
{
    const auto n = parse_numbers(text);
    if (n.size() < 4)
        return default_value;
    // Width and height become far edges: "10, 20, 30, 40" gives left 10, top 20, right 40, bottom
    // 60. Numbers past the fourth are ignored.
    return {n[0], n[1], n[0] + n[2], n[1] + n[3]};
}

irect parse_irect(const std::string& text, const irect& default_value)
{
    const auto n = parse_integers(text);
    if (n.size() < 4)
        return default_value;
    return {n[0], n[1], far_edge(n[0], n[2]), far_edge(n[1], n[3])};
}

rect parse_margins(const std::string& text)
{
    const auto n = parse_numbers(text);
    if (n.size() < 4)
        return {};
    // Margins are four side values taken as they stand, with no width or height summing; fewer
    // than four give a default rect.
    return {n[0], n[1], n[2], n[3]};
}

point parse_point(const std::string& text, const point& default_value)
{
    const auto n = parse_numbers(text);
    return n.size() < 2 ? default_value : point(n[0], n[1]);
}

point parse_point(const std::string& text) { return parse_point(text, point()); }

ipoint parse_ipoint(const std::string& text, const ipoint& default_value)
{
    const auto n = parse_integers(text);
    return n.size() < 2 ? default_value : ipoint(n[0], n[1]);
}

point parse_scale(const std::string& text, const point& default_value)
{
    const auto n = parse_numbers(text);
    if (n.empty())
        return default_value;
    // One number scales both axes alike: "2" gives (2, 2).
    return n.size() == 1 ? point(n[0], n[0]) : point(n[0], n[1]);
}

} // namespace ovra::core

namespace ovra {

int ParseAlign(const std::string& word, int default_value)
{
    if (word.empty())
        return default_value;
    // Each word is accepted in all-upper or all-lower case only; mixed case such as "Left" is not
    // matched.
    static const struct {
        const char* upper;
        const char* lower;
        int value;
    } kWords[] = {{"LEFT", "left", 0},     {"TOP", "top", 1},       {"CENTER", "center", 2},
                  {"RIGHT", "right", 3},   {"BOTTOM", "bottom", 4}};
    for (const auto& entry : kWords)
        if (word == entry.upper || word == entry.lower)
            return entry.value;
    return 0;
}

int ParseAniMode(const std::string& text)
{
    std::vector<std::string> words;
    core::tokenize(text, words, " ,|");
    int bits = 0;
    for (const auto& word : words) {
        // Later words win over their opposites: "LOOP FINITELOOP" leaves FINITELOOP set and LOOP
        // cleared. Unknown words are skipped.
        if (word == "BACKWARD")
            bits |= BACKWARD;
        else if (word == "PINGPONG")
            bits |= PINGPONG;
        else if (word == "FINITELOOP")
            bits = (bits | FINITELOOP) & ~LOOP;
        else if (word == "LOOP")
            bits = (bits | LOOP) & ~FINITELOOP;
        else if (word == "FIXEDSTART")
            bits = (bits | FIXEDSTART) & ~RANDOMSTART;
        else if (word == "RANDOMSTART")
            bits = (bits | RANDOMSTART) & ~FIXEDSTART;
        else if (word == "AUTOSTART")
            bits |= AUTOSTART;
    }
    return bits;
}

} // namespace ovra
