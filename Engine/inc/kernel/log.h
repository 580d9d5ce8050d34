#pragma once

namespace ovra {

// The engine's levelled log. Levels: 1 errors only ... 4 everything. The located forms take
// the line first and the file second. Counts are kept per kind (1 error, 2 warning, 3 info,
// 4 debug); GetCount of a kind above 6 sums kinds 1 to 6.
class ILog {
public:
    virtual void SetLevel(int level) = 0;
    virtual int GetLevel() const = 0;
    virtual int GetCount(int kind) const = 0;
    virtual void Error(int line, const char* file, const char* format, ...)
        __attribute__((format(printf, 4, 5))) = 0;
    virtual void Error(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual void Warning(int line, const char* file, const char* format, ...)
        __attribute__((format(printf, 4, 5))) = 0;
    virtual void Warning(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual void Info(int line, const char* file, const char* format, ...)
        __attribute__((format(printf, 4, 5))) = 0;
    virtual void Info(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual void Debug(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual void DebugBold(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual void Print(int colour, bool bold, const char* format, ...)
        __attribute__((format(printf, 4, 5))) = 0;
    virtual void Separator() = 0;
    virtual ~ILog() = default;
};

} // namespace ovra
