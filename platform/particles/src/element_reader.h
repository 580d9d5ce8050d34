#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

class TiXmlElement;

namespace particles {

// A value in an effect document that is missing or wrong; the message names the line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reading of one element's attributes. A present attribute that does not parse, or a
// failed check, throws ContentError; a missing attribute gives the fallback.
class ElementReader {
public:
    explicit ElementReader(const TiXmlElement& element) : _element(element) {}

    std::string text(const char* name, const std::string& fallback = {}) const;
    // Finite numbers only.
    float number(const char* name, float fallback) const;
    int integer(const char* name, int fallback) const;
    // "1", "true", "0" or "false".
    bool flag(const char* name, bool fallback) const;
    // A colour as six hexadecimal digits, RRGGBB.
    unsigned rgb(const char* name, unsigned fallback) const;

    template <class T>
    T choice(const char* name, T fallback, std::initializer_list<std::pair<const char*, T>> options) const
    {
        const char* value = raw(name);
        if (value == nullptr)
            return fallback;
        for (const auto& [word, option] : options)
            if (std::string(word) == value)
                return option;
        fail(std::string("attribute '") + name + "' has an unknown value '" + value + "'");
    }

    void require(bool condition, const std::string& what) const
    {
        if (!condition)
            fail(what);
    }
    [[noreturn]] void fail(const std::string& what) const;

private:
    const char* raw(const char* name) const;

    const TiXmlElement& _element;
};

} // namespace particles
