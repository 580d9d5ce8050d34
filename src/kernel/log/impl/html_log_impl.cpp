#include "kernel/log/impl/html_log_impl.h"

#include "kernel/log/impl/html_row.h"
#include "kernel/log/impl/log_levels.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "kernel/store.h"
#include "os/os_io.h"
#include "os/os_sys.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace ovra::kernel_impl {
namespace {

SLocalTime local_time()
{
    SLocalTime time;
    if (os::sys.IsValid())
        os::sys->GetLocalTime(&time);
    return time;
}

} // namespace

core::singleton_ref<ILogManager> CreateHtmlLog(const std::string& file_name)
{
    return core::make_singleton<CHtmlLog, ILogManager>(file_name);
}

CHtmlLog::CHtmlLog(const std::string& file_name)
{
    if (!kernel::store.IsValid() || !os::io.IsValid())
        return;
    _file_path = kernel::store->GetSaveFolder();
    _file_path += file_name.empty() ? "log.html" : file_name;
    BeginFile();
}

bool CHtmlLog::BeginFile()
{
    if (!_file_path.empty() && os::io.IsValid())
        _open = WriteToFile("wt", html_header(local_time()));
    return _open;
}

CHtmlLog::~CHtmlLog()
{
    if (_open && os::io.IsValid())
        WriteToFile("at", html_footer);
}

int CHtmlLog::GetCount(int kind) const
{
    if (kind > 6)
        return std::accumulate(_counts.begin() + 1, _counts.end(), 0);
    return kind >= 1 ? _counts[static_cast<size_t>(kind)] : 0;
}

bool CHtmlLog::Admit(int level)
{
    if (GetLevel() < level)
        return false;
    // A file that could not be begun (a full disk, a folder not there yet) is tried again at
    // each entry, so a passing fault does not cost the whole session's log.
    if (!_open && !BeginFile())
        return false;
    ++_counts[static_cast<size_t>(level)];
    return true;
}

bool CHtmlLog::WriteToFile(const char* mode, const std::string& text) const
{
    // The reason is the failing step's own: errno is set by a call that fails only.
    errno = 0;
    FILE* stream = os::io->OpenFile(_file_path.c_str(), mode);
    if (!stream) {
        TellWriteFailure(errno);
        return false;
    }
    const bool written = os::io->WriteString(text.c_str(), stream);
    const int write_error = errno;
    errno = 0;
    // A full disk shows only when the close writes the buffered text out.
    const bool closed = os::io->CloseFile(stream);
    if (written && closed) {
        _size = mode[0] == 'w' ? text.size() : _size + text.size();
        return true;
    }
    TellWriteFailure(written ? errno : write_error);
    return false;
}

void CHtmlLog::TellWriteFailure(int error) const
{
    // The log is the report channel, so its own failure goes to the standard error stream,
    // once: a log that cannot be written would otherwise lose every entry without a word.
    if (_write_failure_told)
        return;
    _write_failure_told = true;
    std::fprintf(stderr, "Log file '%s' cannot be written (%s); its entries are lost.\n",
                 _file_path.c_str(), error ? std::strerror(error) : "unknown error");
}

void CHtmlLog::Write(entry_style style, int line, const char* file, const char* format,
                     va_list args)
{
    if (!format || !Admit(style.level))
        return;
    std::string text = core::vformat(format, args);
    // The formatter cuts at the byte limit, which may fall inside a character.
    if (text.size() == max_text_length)
        drop_partial_character(text);
    WriteRow(html_row(local_time(), style.colour, style.bold, text, line, file));
}

void CHtmlLog::WriteRow(const std::string& row)
{
    if (_full)
        return;
    // Room is kept for the row that tells the log is full and for the footer.
    if (_size + row.size() + 2 * max_row_length > html_log_size_limit) {
        _full = true;
        const std::string text =
            core::format("The log has reached its size of %zu bytes; later entries are "
                         "counted but not written.",
                         html_log_size_limit);
        WriteToFile("at", html_row(local_time(), colour_red, true, text, 0, nullptr));
        return;
    }
    WriteToFile("at", row);
}

#define OVRA_LOG_WRITE(style, line, file, format)                                           \
    do {                                                                                    \
        va_list args;                                                                       \
        va_start(args, format);                                                             \
        Write(style, line, file, format, args);                                             \
        va_end(args);                                                                       \
    } while (false)

void CHtmlLog::Error(int line, const char* file, const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_error, colour_red, true}), line, file, format);
}

void CHtmlLog::Error(const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_error, colour_red, true}), 0, nullptr, format);
}

void CHtmlLog::Warning(int line, const char* file, const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_warning, colour_red, false}), line, file, format);
}

void CHtmlLog::Warning(const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_warning, colour_red, false}), 0, nullptr, format);
}

void CHtmlLog::Info(int line, const char* file, const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_info, colour_magenta, false}), line, file, format);
}

void CHtmlLog::Info(const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_info, colour_magenta, false}), 0, nullptr, format);
}

void CHtmlLog::Debug(const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_debug, colour_black, false}), 0, nullptr, format);
}

void CHtmlLog::DebugBold(const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_debug, colour_black, true}), 0, nullptr, format);
}

void CHtmlLog::Print(int colour, bool bold, const char* format, ...)
{
    OVRA_LOG_WRITE((entry_style{log_debug, colour, bold}), 0, nullptr, format);
}

#undef OVRA_LOG_WRITE

void CHtmlLog::Separator()
{
    if (Admit(log_debug))
        WriteRow(html_separator);
}

} // namespace ovra::kernel_impl
