#pragma once

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/serialization.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace fieldsim {

// A saving archive for the game's boost serialization functions that writes one JSON object,
// so a record is printed by the very names it is saved under. Numbers are written in their
// shortest exact form, so one run prints the same text every time.
class JsonArchive {
public:
    using is_loading = std::false_type;
    using is_saving = std::true_type;

    explicit JsonArchive(std::string& out) : _out(out) {}

    template <class T>
    JsonArchive& operator&(const boost::serialization::nvp<T>& item)
    {
        Key(item.name());
        Value(item.const_value());
        return *this;
    }

    // The members of a record that has a serialize function, as one object.
    template <class T>
    void Object(const T& record)
    {
        const bool outer_first = _first;
        _first = true;
        _out += '{';
        // Saving only reads the record.
        boost::serialization::serialize(*this, const_cast<T&>(record), 0u);
        _out += '}';
        _first = outer_first;
    }

    void Key(const char* name)
    {
        if (!_first)
            _out += ',';
        _first = false;
        _out += '"';
        _out += name;
        _out += "\":";
    }

    template <class T>
    void Value(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            _out += value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            Number(value);
        } else if constexpr (IsSequence<T>::value) {
            _out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first)
                    _out += ',';
                first = false;
                Value(element);
            }
            _out += ']';
        } else {
            Object(value);
        }
    }

private:
    template <class T>
    struct IsSequence : std::false_type {};
    template <class T, std::size_t N>
    struct IsSequence<std::array<T, N>> : std::true_type {};
    template <class T>
    struct IsSequence<std::vector<T>> : std::true_type {};

    template <class T>
    void Number(T value)
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                _out += "null"; // JSON has no infinities
                return;
            }
        }
        std::array<char, 64> text{};
        const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
        _out.append(text.data(), result.ptr);
    }

    std::string& _out;
    bool _first = true;
};

} // namespace fieldsim
