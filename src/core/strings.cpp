/*
 * Printf-style formatting into a std::string, and path normalisation to forward slashes, lower
 * case and single separators.
 */
#include "core/strings.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace ovra::core {

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    return text;
}

std::string vformat(const char* fmt, va_list args)
{
    char text[256];
    // Output longer than 255 bytes is cut off.
    std::vsnprintf(text, sizeof text, fmt, args);
    return text;
}

void normalize_path(std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        if (c == '/') {
            // A separator right after the first character keeps a leading "//".
            if (out.size() > 1 && out.back() == '/')
                continue;
        } else {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        out.push_back(c);
    }
    // Example: \\Srv\A\\b becomes //srv/a/b, the leading pair kept and the later double separator
    // collapsed.
    path.swap(out);
}

} // namespace ovra::core
