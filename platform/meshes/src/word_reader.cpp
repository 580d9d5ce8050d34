/*
 * Splits a text into words on white space and treats '#' up to the end of its line as a comment.
 * It counts newlines as it skips, so a message names the line of the last word read. The typed
 * reads build on word() and report through fail, which keeps only the first message.
 */
#include "word_reader.h"

#include <charconv>
#include <cmath>

namespace meshes {
namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

void WordReader::skip_space()
{
    while (_at < _text.size()) {
        const char c = _text[_at];
        if (c == '#') {
            // Stops at the newline without consuming it, so the next pass of the loop counts that
            // line.
            while (_at < _text.size() && _text[_at] != '\n')
                ++_at;
        } else if (is_space(c)) {
            if (c == '\n')
                ++_line;
            ++_at;
        } else {
            return;
        }
    }
}

std::string_view WordReader::word()
{
    skip_space();
    const std::size_t start = _at;
    // '#' also ends a word, so "12#note" reads as "12".
    while (_at < _text.size() && !is_space(_text[_at]) && _text[_at] != '#')
        ++_at;
    return _text.substr(start, _at - start);
}

bool WordReader::at_end()
{
    skip_space();
    return _at == _text.size();
}

bool WordReader::fail(const std::string& reason)
{
    // Only the first failure is recorded, so callers that return false after an earlier failure do
    // not overwrite its message.
    if (_error.empty())
        _error = "line " + std::to_string(_line) + ": " + reason;
    return false;
}

bool WordReader::expect(std::string_view keyword)
{
    const std::string_view found = word();
    if (found == keyword)
        return true;
    return fail("expected '" + std::string(keyword) + "', found '" + std::string(found) + "'");
}

bool WordReader::count(std::size_t minimum, std::size_t maximum, std::size_t& value)
{
    const std::string_view found = word();
    unsigned long long number = 0;
    // from_chars into an unsigned type takes no sign, so "-1" fails here as not a whole number. A
    // value too large for the type fails on its status, and "12x" fails the end check.
    const auto [end, status] = std::from_chars(found.data(), found.data() + found.size(), number);
    if (found.empty() || status != std::errc() || end != found.data() + found.size())
        return fail("expected a whole number, found '" + std::string(found) + "'");
    if (number < minimum || number > maximum)
        return fail(std::string(found) + " is outside " + std::to_string(minimum) + " to " +
                    std::to_string(maximum));
    value = static_cast<std::size_t>(number);
    return true;
}

bool WordReader::finite(float& value)
{
    const std::string_view found = word();
    const auto [end, status] = std::from_chars(found.data(), found.data() + found.size(), value);
    // from_chars accepts "inf" and "nan"; isfinite is what rejects them.
    if (found.empty() || status != std::errc() || end != found.data() + found.size() ||
        !std::isfinite(value))
        return fail("expected a finite number, found '" + std::string(found) + "'");
    return true;
}

} // namespace meshes
