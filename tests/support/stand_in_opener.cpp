/*
 * Sets up a fake xdg-open in a temporary folder put first on PATH, and waits for the record it
 * writes. _path's initializer reads _bin, so _bin must stay declared before _path.
 */
#include "stand_in_opener.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

stand_in_opener::stand_in_opener() : _path("PATH", (_bin.path() + ":/usr/bin:/bin").c_str())
{
    // Written aside and moved into place, so that a reader never sees half a record.
    std::ofstream(script_path()) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << record_path()
                                 << ".tmp\"\nmv \"" << record_path() << ".tmp\" \""
                                 << record_path() << "\"\n";
    chmod(script_path().c_str(), 0755);
}

std::string stand_in_opener::recorded() const
{
    // Polls up to 500 times at 10 ms, about five seconds, then reads whatever is there.
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(record_path()); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(record_path());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
