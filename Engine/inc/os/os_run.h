#pragma once

namespace ovra {

// Hands a target to the desktop's opener.
class IOsRun {
public:
    // An http or https address, opened in the browser.
    virtual bool Open(const char* target) = 0;
    // An existing local folder (UTF-8); true when the opener was started.
    virtual bool OpenW(const char* target) = 0;
    virtual ~IOsRun() = default;
};

} // namespace ovra
