#include "os/services/impl/message_box_text.h"

#include <algorithm>
#include <vector>

namespace ovra::os_impl {
namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t characters_in(const std::string& text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

// The byte where the first `count` characters of the word end.
size_t bytes_of(const std::string& word, size_t count)
{
    size_t at = 0;
    for (size_t seen = 0; at < word.size() && seen < count; ++seen) {
        ++at;
        while (at < word.size() && is_continuation(word[at]))
            ++at;
    }
    return at;
}

// A word longer than a line, in pieces that each fit one: after its last '/' in reach, else at
// the line's end.
std::vector<std::string> split_long_word(std::string word, size_t columns)
{
    std::vector<std::string> pieces;
    while (characters_in(word) > columns) {
        const size_t end = bytes_of(word, columns);
        const size_t slash = word.rfind('/', end - 1);
        const size_t cut = slash != std::string::npos && slash > 0 ? slash + 1 : end;
        pieces.push_back(word.substr(0, cut));
        word.erase(0, cut);
    }
    pieces.push_back(word);
    return pieces;
}

void wrap_line(const std::string& line, size_t columns, std::string& out)
{
    std::string current;
    size_t current_size = 0;
    auto flush = [&] {
        out += current;
        out += '\n';
        current.clear();
        current_size = 0;
    };
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos)
            end = line.size();
        const std::string word = line.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        std::vector<std::string> pieces = split_long_word(word, columns);
        if (pieces.size() > 1 && current_size > 0)
            flush();
        for (size_t piece = 0; piece + 1 < pieces.size(); ++piece) {
            current = pieces[piece];
            flush();
        }
        const size_t size = characters_in(pieces.back());
        if (current_size > 0 && current_size + 1 + size > columns)
            flush();
        if (current_size > 0) {
            current += ' ';
            ++current_size;
        }
        current += pieces.back();
        current_size += size;
    }
    flush();
}

} // namespace

std::string wrap_message_text(const std::string& text, size_t columns)
{
    columns = std::max<size_t>(columns, 1);
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        wrap_line(text.substr(start, end - start), columns, out);
        start = end + 1;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

size_t message_columns_for_width(int screen_width)
{
    // The box's font is about 8 pixels a character and the box needs a margin: a sixteenth of
    // the width keeps the widest text well inside the screen, and lines longer than 80
    // characters read badly on any screen.
    return static_cast<size_t>(std::clamp(screen_width / 16, 30, 80));
}

} // namespace ovra::os_impl
