#pragma once

#include <cstdint>
#include <string>

namespace ovra::core {

// A tagged value: none, int, float or string. All three members exist at once; a setter
// changes the type and its own member only.
class variant {
public:
    enum type : int32_t { none = 0, integer = 1, real = 2, text = 3 };

    variant() = default;
    variant(int value) : _type(integer), _int(value) {}
    variant(float value) : _type(real), _float(value) {}
    variant(const std::string& value) : _type(text), _string(value) {}
    variant(const char* value) : _type(text), _string(value ? value : "") {}

    variant& operator=(int value);
    variant& operator=(float value);
    variant& operator=(const std::string& value);
    variant& operator=(const char* value);

    int32_t GetType() const { return _type; }
    int GetInt() const { return _type == integer ? _int : 0; }
    float GetFloat() const { return _type == real ? _float : 0.0f; }
    const std::string& GetString() const;

    int ToInt() const;
    float ToFloat() const;
    // Writes the text into the string member and returns it; the type stays as it was.
    const std::string& ToString() const;
    std::string ToStringCopy() const { return ToString(); }

    bool operator==(const variant& other) const;
    bool operator!=(const variant& other) const { return !(*this == other); }
    bool IsEmpty() const;

private:
    int32_t _type = none;
    int32_t _int = 0;
    float _float = 0.0f;
    mutable std::string _string;
};

int to_int(const std::string& text);
float to_float(const std::string& text);
std::string to_string(int value);
std::string to_string(float value);

// A shared empty string for functions that must return a reference meaning nothing.
const std::string& empty_string();

} // namespace ovra::core
