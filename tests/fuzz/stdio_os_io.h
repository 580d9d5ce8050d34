/*
 * Implements the OS file services over the C standard library and POSIX, so tests can run the
 * layers above them on an ordinary file system. Each call checks its own arguments and returns a
 * failure value (false, 0, nullptr or an empty string) for a null or empty path, stream or buffer
 * instead of passing it on. Folder creation and writability always report false, and the apps and
 * work folders are empty strings.
 */
#pragma once

#include "os/os_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

// File operations of the OS services over the C library, for tests of the parts above them.
class stdio_os_io : public ovra::IOsIo {
public:
    bool IsFileExist(const char* path) override
    {
        struct stat info;
        // An empty path is refused before stat is reached.
        return path && *path && stat(path, &info) == 0;
    }
    FILE* OpenFile(const char* path, const char* mode) override
    {
        return path && *path && mode && *mode ? std::fopen(path, mode) : nullptr;
    }
    // Closing a null stream counts as success.
    bool CloseFile(FILE* stream) override { return !stream || std::fclose(stream) == 0; }
    // Returns the number of whole elements read, not bytes.
    int ReadFile(void* destination, size_t element_size, size_t count, FILE* stream) override
    {
        return stream && destination
                   ? static_cast<int>(std::fread(destination, element_size, count, stream))
                   : 0;
    }
    bool WriteString(const char* text, FILE* stream) override
    {
        return stream && text && std::fputs(text, stream) >= 0;
    }
    int WriteFile(const void* source, size_t element_size, size_t count, FILE* stream) override
    {
        return stream && source
                   ? static_cast<int>(std::fwrite(source, element_size, count, stream))
                   : 0;
    }
    bool SeekFile(FILE* stream, long offset, int origin) override
    {
        return stream && std::fseek(stream, offset, origin) == 0;
    }
    long TellFile(FILE* stream) override { return stream ? std::ftell(stream) : 0; }
    bool FlushFile(FILE* stream) override { return stream && std::fflush(stream) == 0; }
    // Answers through stat, so a folder counts as well as a file.
    bool IsPathExist(const char* path) override { return IsFileExist(path); }
    bool CreateFolder(const char*, const char*, std::string*) override { return false; }
    bool IsFolderWritable(const char*) override { return false; }
    const char* GetExecFolder() override
    {
        // The text is kept in a member so the returned pointer stays valid until the next call.
        _current = GetCurrentFolder();
        return _current.c_str();
    }
    const char* GetAppsFolder() override { return ""; }
    const char* GetWorkFolder() override { return ""; }
    bool IsRemovableDrive(const char*) override { return false; }
    bool SetCurrentFolder(const char* path) override { return path && chdir(path) == 0; }
    std::string GetCurrentFolder() override
    {
        // If getcwd fails, for example on a path longer than PATH_MAX, the result is an empty
        // string.
        char path[PATH_MAX];
        return getcwd(path, sizeof path) ? path : "";
    }

private:
    std::string _current;
};
