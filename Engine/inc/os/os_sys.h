#pragma once

#include <cstdint>

namespace ovra {

// A local date and time; day_of_week 0 is Sunday.
struct SLocalTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day_of_week = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

class IOsSys {
public:
    virtual void GetLocalTime(SLocalTime* time) = 0;
    // A modal box with an OK button, owned by no window; kind 2 shows the error icon. Without a
    // display the message is only logged and the call returns at once.
    virtual int ShowMessage(int kind, const char* text, const char* caption) = 0;
    virtual ~IOsSys() = default;
};

} // namespace ovra
