/*
 * Records every message of the ILog interface in memory as a line with its kind, formatted with
 * printf rules, so tests can look for exact lines and counts. Each variadic override uses RECORD,
 * which starts its va_list from the parameter named format, so every such override must name its
 * format parameter that way. The macro is undefined at the end of the header, so files that
 * include it never see it. Level setting is ignored, and the level reported is always 4.
 */
#pragma once

#include "kernel/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Formats the variadic arguments of the calling operation.
#define RECORD(kind)                                                                       \
    do {                                                                                   \
        va_list args;                                                                      \
        va_start(args, format);                                                            \
        Record(kind, format, args);                                                        \
        va_end(args);                                                                      \
    } while (false)

// A log that keeps every line in memory, with its kind (1 error, 2 warning, 3 info, 4 debug).
class recording_log : public ovra::ILog {
public:
    struct line {
        int kind;
        std::string text;
    };

    std::vector<line> lines;

    // Both the kind and the whole text must match.
    bool Has(int kind, const std::string& text) const
    {
        for (const line& l : lines)
            if (l.kind == kind && l.text == text)
                return true;
        return false;
    }
    bool HasWarning(const std::string& text) const { return Has(2, text); }

    void SetLevel(int) override {}
    int GetLevel() const override { return 4; }
    // A kind above 6 counts every line: GetCount(7) over three lines gives 3.
    int GetCount(int kind) const override
    {
        int count = 0;
        for (const line& l : lines)
            count += l.kind == kind || kind > 6;
        return count;
    }
    void Error(int, const char*, const char* format, ...) override { RECORD(1); }
    void Error(const char* format, ...) override { RECORD(1); }
    void Warning(int, const char*, const char* format, ...) override { RECORD(2); }
    void Warning(const char* format, ...) override { RECORD(2); }
    void Info(int, const char*, const char* format, ...) override { RECORD(3); }
    void Info(const char* format, ...) override { RECORD(3); }
    void Debug(const char* format, ...) override { RECORD(4); }
    void DebugBold(const char* format, ...) override { RECORD(4); }
    // Print is recorded as debug, whatever its first two arguments.
    void Print(int, bool, const char* format, ...) override { RECORD(4); }
    // Records nothing, so separators never show in lines.
    void Separator() override {}

private:
    void Record(int kind, const char* format, va_list args)
    {
        // vsnprintf writes at most 2047 characters and a terminating NUL, so longer text is cut
        // off.
        char text[2048];
        std::vsnprintf(text, sizeof text, format, args);
        lines.push_back({kind, text});
    }
};

#undef RECORD
