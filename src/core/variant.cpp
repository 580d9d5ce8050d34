/*
 * Holds one value of type none, integer, real or text, and converts between them on request;
 * ToString writes its result into the held string so it can return a reference.
 */
#include "core/variant.h"

#include "core/float_utils.h"

#include <cstdio>
#include <cstdlib>

namespace ovra::core {

variant& variant::operator=(int value)
{
    _type = integer;
    _int = value;
    return *this;
}

variant& variant::operator=(float value)
{
    _type = real;
    _float = value;
    return *this;
}

variant& variant::operator=(const std::string& value)
{
    _type = text;
    _string = value;
    return *this;
}

variant& variant::operator=(const char* value)
{
    // A null pointer stores empty text.
    return *this = std::string(value ? value : "");
}

const std::string& variant::GetString() const
{
    // Non-text types give a shared static empty string so the returned reference stays valid.
    return _type == text ? _string : empty_string();
}

int variant::ToInt() const
{
    switch (_type) {
    case integer: return _int;
    case real: return saturate_to_int(_float);
    case text: {
        // Any 'x' in the text means hexadecimal, "0x" prefix or not.
        if (_string.find('x') != std::string::npos) {
            unsigned value = 0;
            // "0x1F" reads 31; text without an 'x' goes to strtol below, so "ff" reads 0 and
            // "12abc" reads 12.
            return std::sscanf(_string.c_str(), "%x", &value) == 1 ? static_cast<int>(value) : 0;
        }
        return static_cast<int>(std::strtol(_string.c_str(), nullptr, 10));
    }
    default: return 0;
    }
}

float variant::ToFloat() const
{
    switch (_type) {
    case integer: return static_cast<float>(_int);
    case real: return _float;
    case text: return static_cast<float>(std::strtod(_string.c_str(), nullptr));
    default: return 0.0f;
    }
}

const std::string& variant::ToString() const
{
    char text_value[64];
    switch (_type) {
    // none clears the string; for text the stored string is returned as it is.
    case none: _string.clear(); break;
    case integer:
        std::snprintf(text_value, sizeof text_value, "%d", _int);
        _string = text_value;
        break;
    case real:
        // %f gives six decimals: 1.5 becomes "1.500000".
        std::snprintf(text_value, sizeof text_value, "%f", static_cast<double>(_float));
        _string = text_value;
        break;
    default: break;
    }
    return _string;
}

bool variant::operator==(const variant& other) const
{
    // Values of different types never compare equal: integer 1 and real 1.0 differ.
    if (_type != other._type)
        return false;
    switch (_type) {
    case integer: return _int == other._int;
    case real: return _float == other._float;
    case text: return _string == other._string;
    default: return true;
    }
}

bool variant::IsEmpty() const
{
    switch (_type) {
    case integer: return _int == 0;
    case real: return _float == 0.0f;
    case text: return _string.empty();
    // none counts as empty, as do zero numbers and empty text.
    default: return true;
    }
}

int to_int(const std::string& text) { return variant(text).ToInt(); }
float to_float(const std::string& text) { return variant(text).ToFloat(); }
std::string to_string(int value) { return variant(value).ToStringCopy(); }
std::string to_string(float value) { return variant(value).ToStringCopy(); }

const std::string& empty_string()
{
    // A function-local static, built on first use, so references to it stay valid after any
    // variant is gone.
    static const std::string empty;
    return empty;
}

} // namespace ovra::core
