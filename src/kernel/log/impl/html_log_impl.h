#pragma once

#include "kernel/log_manager.h"

#include <array>
#include <cstdarg>
#include <string>

namespace ovra::kernel_impl {

// The most the log file grows to in one run. Enough for a long session's entries many times
// over; what a run writes past it (a fault repeated for every cell of a level, a loop that
// warns each frame) would only fill the player's disk.
inline constexpr size_t html_log_size_limit = 8u * 1024u * 1024u;

// Writes every entry as a row of an HTML file in the save folder. The file is opened and closed
// for each entry, so it is complete even after a crash. Once the file holds html_log_size_limit
// bytes, one last row says so and later entries are counted but not written.
class CHtmlLog : public ILog, public core::managed_singleton<CHtmlLog, ILogManager> {
public:
    explicit CHtmlLog(const std::string& file_name);
    ~CHtmlLog() override;

    core::singleton_ref<ILog> GetLog() override { return interface_ref<ILog>(this); }

    void SetLevel(int level) override { _level = level; }
    int GetLevel() const override { return _level; }
    int GetCount(int kind) const override;
    void Error(int line, const char* file, const char* format, ...) override
        __attribute__((format(printf, 4, 5)));
    void Error(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void Warning(int line, const char* file, const char* format, ...) override
        __attribute__((format(printf, 4, 5)));
    void Warning(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void Info(int line, const char* file, const char* format, ...) override
        __attribute__((format(printf, 4, 5)));
    void Info(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void Debug(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void DebugBold(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void Print(int colour, bool bold, const char* format, ...) override
        __attribute__((format(printf, 4, 5)));
    void Separator() override;

private:
    struct entry_style {
        int level;
        int colour;
        bool bold;
    };
    void Write(entry_style style, int line, const char* file, const char* format, va_list args)
        __attribute__((format(printf, 5, 0)));
    // Writes the file's header over whatever the file held; false when it could not.
    bool BeginFile();
    // Whether an entry of this level is written; raises its count when it is.
    bool Admit(int level);
    // Opens the file with mode, writes text and closes it; false when any step fails.
    bool WriteToFile(const char* mode, const std::string& text) const;
    // Writes a row, or the row that says the log is full when it would not fit.
    void WriteRow(const std::string& row);
    // Says on the standard error stream, the first time only, that the file cannot be written.
    void TellWriteFailure(int error) const;

    std::string _file_path;
    bool _open = false;
    mutable bool _write_failure_told = false;
    mutable size_t _size = 0;
    bool _full = false;
    int _level = 4;
    std::array<int, 7> _counts{};
};

} // namespace ovra::kernel_impl
