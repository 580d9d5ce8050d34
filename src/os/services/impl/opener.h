#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace ovra::os_impl {

// Starts the desktop's opener ("xdg-open") on one target, never through a shell, and reaps the
// children it started without waiting for them.
class opener {
public:
    opener() = default;
    opener(const opener&) = delete;
    opener& operator=(const opener&) = delete;
    ~opener();

    // True when the opener process was started.
    bool Start(const std::string& target);

private:
    void ReapFinished();

    std::vector<pid_t> _children;
};

// http:// or https://, in any letter case, with something after the scheme.
bool is_web_address(const char* target);

} // namespace ovra::os_impl
