/*
 * Writes each report to standard error with its file, line and caption, passes it on to an
 * optional callback, and throws crush_exception for crush reports after both.
 */
#include "core/report.h"

#include <cstdio>

namespace ovra::core {
namespace {

report_callback g_callback = nullptr;

const char* caption_of(int kind, bool is_assert)
{
    if (is_assert)
        return "Assert failed";
    switch (kind) {
    case report_crush: return "Crush";
    case report_break: return "Break";
    case report_error: return "Error";
    default: return "Warng";
    }
}

} // namespace

crush_exception::crush_exception(const char* file, unsigned line, const char* text)
    : _file(file ? file : ""), _line(line), _text(text ? text : "no description")
{
}

void set_report_callback(report_callback callback) { g_callback = callback; }
report_callback get_report_callback() { return g_callback; }

void report(int kind, bool is_assert, const char* file, unsigned line, const char* text)
{
    // Kinds outside the crush to warning range are dropped without any output.
    if (kind < report_crush || kind > report_warning)
        return;

    // The debugger output of this platform is the standard error stream.
    char message[1024];
    // Text longer than the buffer is cut to 1023 characters here; the callback still gets it
    // whole.
    std::snprintf(message, sizeof message, "%s(%u): %s: %s\n", file ? file : "", line,
                  caption_of(kind, is_assert), text ? text : "no description");
    std::fputs(message, stderr);

    if (g_callback)
        g_callback(kind, is_assert, file, line, text);

    // Thrown last so the message is written and the callback runs before the stack unwinds.
    if (kind == report_crush)
        throw crush_exception(file, line, text);
}

void report(int kind, bool is_assert, const char* file, unsigned line, const std::string& text)
{
    report(kind, is_assert, file, line, text.c_str());
}

} // namespace ovra::core
