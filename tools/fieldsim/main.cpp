// fieldsim: plays level files headless with a seed, a fixed frame time and scripted swaps, and
// prints each field and its statistics as JSON, to reproduce a reported game or test the field
// and the levels without a person at the mouse.

#include "field_run.h"
#include "options.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

// Libraries the engine starts print banners on the standard output, where the JSON must stand
// alone: while the run lasts, what they print goes to the error stream.
class StdoutToStderr {
public:
    StdoutToStderr() : _saved(dup(STDOUT_FILENO))
    {
        if (_saved >= 0)
            dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~StdoutToStderr()
    {
        std::cout.flush();
        std::fflush(stdout);
        if (_saved >= 0) {
            dup2(_saved, STDOUT_FILENO);
            close(_saved);
        }
    }
    StdoutToStderr(const StdoutToStderr&) = delete;
    StdoutToStderr& operator=(const StdoutToStderr&) = delete;

private:
    int _saved;
};

std::string Play(const fieldsim::Options& options)
{
    const StdoutToStderr quiet;
    return fieldsim::PlayField(options);
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = fieldsim::parse_options(argc, argv);
    if (!options) {
        std::fputs(fieldsim::usage(), stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(fieldsim::usage(), stdout);
        return 0;
    }
    try {
        const std::string json = Play(*options);
        std::fputs(json.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "fieldsim: %s\n", failure.what());
        return 1;
    }
}
