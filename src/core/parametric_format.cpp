#include "core/parametric_format.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <cstdio>
#include <cstring>

namespace ovra::core {
namespace {

constexpr int max_field = 1000; // widest width or precision served

// One conversion of a format: "%" flags width .precision length conversion.
struct conversion {
    const char* begin = nullptr;
    const char* end = nullptr; // one past the conversion character
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;
    char kind = '\0';
    bool servable = true;
};

bool is_one_of(char c, const char* set) { return c != '\0' && std::strchr(set, c); }

// Reads digits; a number above max_field (or a '*') makes the conversion unservable.
int read_field(const char*& p, conversion& c)
{
    if (*p == '*') {
        ++p;
        c.servable = false;
        return -1;
    }
    int value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        if (value > max_field) {
            c.servable = false;
            value = max_field;
        }
    }
    return value;
}

// Parses the conversion that starts at the '%' at p.
conversion parse(const char* p)
{
    conversion c;
    c.begin = p++;
    while (is_one_of(*p, "-+ #0"))
        c.flags += *p++;
    if ((*p >= '0' && *p <= '9') || *p == '*')
        c.width = read_field(p, c);
    if (*p == '.') {
        ++p;
        c.precision = read_field(p, c);
    }
    while (is_one_of(*p, "hlLqjzt"))
        c.length += *p++;
    c.kind = *p;
    if (c.kind != '\0')
        ++p;
    c.end = p;
    if (!is_one_of(c.kind, "diouxXceEfFgGaAs"))
        c.servable = false;
    return c;
}

// The conversion rebuilt from its checked parts, for the value type the formatter is given.
std::string spec_of(const conversion& c, bool keep_short_length)
{
    // Appended piece by piece: GCC 12 wrongly warns about "literal" + string temporaries.
    std::string spec = "%";
    spec += c.flags;
    if (c.width >= 0)
        spec += std::to_string(c.width);
    if (c.precision >= 0) {
        spec += '.';
        spec += std::to_string(c.precision);
    }
    if (keep_short_length && (c.length == "h" || c.length == "hh"))
        spec += c.length;
    spec += c.kind;
    return spec;
}

// printf of one checked spec and one value; returns the whole piece.
template <class T>
std::string print(const std::string& spec, T value)
{
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length <= 0)
        return {};
    std::string piece(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(piece.data(), piece.size(), spec.c_str(), value);
    piece.pop_back();
    return piece;
}

std::string render(const conversion& c, const variant& value)
{
    if (is_one_of(c.kind, "diouxXc"))
        return print(spec_of(c, true), value.ToInt());
    if (is_one_of(c.kind, "eEfFgGaA"))
        return print(spec_of(c, false), static_cast<double>(value.ToFloat()));
    // A value never given is no text: printf's "(null)" would reach the player.
    if (value.GetType() == variant::none)
        return print(spec_of(c, false), "");
    return print(spec_of(c, false), value.ToString().c_str());
}

void warn_invalid()
{
    if (kernel::log.IsValid())
        kernel::log->Warning("Error: parametric snprinf invalid argument(s).");
}

bool has_valid_type(const variant& value)
{
    return value.GetType() >= variant::none && value.GetType() <= variant::text;
}

// The longest prefix of at most limit bytes that ends between two UTF-8 sequences.
size_t cut_at(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// Walks the format; values are taken in order by the conversions.
int format_values(std::string& output, const variant* const* values, size_t count,
                  const char* format)
{
    output.clear();
    for (size_t i = 0; i < count; ++i) {
        if (!has_valid_type(*values[i])) {
            warn_invalid();
            return 0;
        }
    }
    if (!format)
        return 0;

    std::string text;
    size_t next_value = 0;
    bool refused = false;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            text += *p++;
            continue;
        }
        if (p[1] == '%') {
            text += '%';
            p += 2;
            continue;
        }
        const conversion c = parse(p);
        if (c.servable && next_value < count) {
            text += render(c, *values[next_value++]);
        } else {
            text.append(c.begin, c.end);
            refused = true;
        }
        p = c.end;
    }
    if (refused)
        warn_invalid();
    output = text.substr(0, cut_at(text, parametric_output_limit));
    return static_cast<int>(text.size());
}

} // namespace

int parametric_snprintf(std::string& output, const char* format)
{
    return format_values(output, nullptr, 0, format);
}

int parametric_snprintf(std::string& output, const variant& value, const char* format)
{
    const variant* values[] = {&value};
    return format_values(output, values, 1, format);
}

int parametric_snprintf(std::string& output, const variant& first, const variant& second,
                        const char* format)
{
    const variant* values[] = {&first, &second};
    return format_values(output, values, 2, format);
}

int count_format_markers(const char* format)
{
    int count = 0;
    for (const char* p = format; p && *p;) {
        if (*p != '%') {
            ++p;
        } else if (p[1] == '%') {
            p += 2;
        } else {
            ++count;
            p = parse(p).end;
        }
    }
    return count;
}

} // namespace ovra::core
