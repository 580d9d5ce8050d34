#pragma once

#include "scoped_temp_folder.h"

#include <string>

// A stand-in "xdg-open" first on PATH for the life of the object: it records the arguments it
// was started with into a file, the count first, then each on a line of its own.
class stand_in_opener {
public:
    stand_in_opener();
    stand_in_opener(const stand_in_opener&) = delete;
    stand_in_opener& operator=(const stand_in_opener&) = delete;

    // A test may write its own script there.
    std::string script_path() const { return _bin / "xdg-open"; }
    std::string record_path() const { return _bin / "record"; }
    // The record once the stand-in has run; empty when it has not run within five seconds.
    std::string recorded() const;

private:
    scoped_temp_folder _bin;
    scoped_env _path;
};
