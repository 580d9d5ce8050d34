#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

// Walks a tool's command line of "--name value" pairs, "--help" and "-h" standing alone. False,
// with the reason on the standard error stream under the tool's name, for a name without a value
// or a pair that apply(name, value) refuses.
template <class Apply>
bool read_option_pairs(const char* tool, int argc, const char* const argv[], bool& help,
                       Apply&& apply)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            help = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s: %s needs a value\n", tool, argv[i]);
            return false;
        }
        if (!apply(name, std::string(argv[i + 1]))) {
            std::fprintf(stderr, "%s: bad option %s %s\n", tool, argv[i], argv[i + 1]);
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace tools
