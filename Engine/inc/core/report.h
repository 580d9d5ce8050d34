#pragma once

#include <exception>
#include <string>

namespace ovra::core {

enum report_kind : int {
    report_crush = 0,   // logged as an error, message box, then crush_exception is thrown
    report_break = 1,     // logged, window to windowed mode, message box; the caller goes on
    report_error = 2,   // logged; the caller goes on
    report_warning = 3, // logged at info level; the caller goes on
};

// Thrown by a crush report; the main loop and the program entry catch it.
class crush_exception : public std::exception {
public:
    crush_exception(const char* file, unsigned line, const char* text);

    const char* what() const noexcept override { return _text.c_str(); }
    const std::string& file() const { return _file; }
    unsigned line() const { return _line; }

private:
    std::string _file;
    unsigned _line = 0;
    std::string _text;
};

// Receives every report of kinds 0 to 3 once the kernel has a log.
using report_callback = int (*)(int kind, bool is_assert, const char* file, unsigned line,
                                const char* text);

void set_report_callback(report_callback callback);
report_callback get_report_callback();

// The one path of every failure that is not handled on the spot. Writes a line to the
// debugger output, hands the report to the callback, and throws crush_exception for kind 0.
void report(int kind, bool is_assert, const char* file, unsigned line, const char* text);
void report(int kind, bool is_assert, const char* file, unsigned line, const std::string& text);

} // namespace ovra::core

// Assertion checks: report the failed expression with its source position.
#define OVRA_ASSERT_KIND(kind, expr)                                                        \
    do {                                                                                    \
        if (!(expr))                                                                        \
            ::ovra::core::report((kind), true, __FILE__, __LINE__, #expr);                  \
    } while (false)
#define OVRA_ASSERT(expr) OVRA_ASSERT_KIND(::ovra::core::report_crush, expr)
#define OVRA_ASSERT_MSG(kind, expr, message)                                                \
    do {                                                                                    \
        if (!(expr))                                                                        \
            ::ovra::core::report((kind), true, __FILE__, __LINE__, (message));              \
    } while (false)

// A report with the caller's source position.
#define OVRA_REPORT(kind, text) ::ovra::core::report((kind), false, __FILE__, __LINE__, (text))
