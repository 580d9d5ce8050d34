#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace meshes {

// Reads a text as words separated by white space, skipping '#' comments, and keeps the line
// of the last word for messages. A failed read leaves the reason in error().
class WordReader {
public:
    explicit WordReader(std::string_view text) : _text(text) {}

    // The next word, empty at the end of the text.
    std::string_view word();
    bool expect(std::string_view keyword);
    // A whole number from minimum to maximum.
    bool count(std::size_t minimum, std::size_t maximum, std::size_t& value);
    bool finite(float& value);
    bool at_end();

    bool fail(const std::string& reason);
    const std::string& error() const { return _error; }

private:
    void skip_space();

    std::string_view _text;
    std::size_t _at = 0;
    std::size_t _line = 1;
    std::string _error;
};

} // namespace meshes
