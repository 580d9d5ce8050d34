#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace ovra {

// Files and folders. Every path is UTF-8. An operation that takes a path gives false, null or 0
// for a null or empty path; one that takes a stream gives false or 0 for a null stream.
class IOsIo {
public:
    virtual bool IsFileExist(const char* path) = 0;
    // mode is a C stream mode: "rb", "wb", "ab", "wt", "at".
    virtual FILE* OpenFile(const char* path, const char* mode) = 0;
    virtual bool CloseFile(FILE* stream) = 0;
    virtual int ReadFile(void* destination, size_t element_size, size_t count, FILE* stream) = 0;
    virtual bool WriteString(const char* text, FILE* stream) = 0;
    virtual int WriteFile(const void* source, size_t element_size, size_t count,
                          FILE* stream) = 0;
    // origin: 0 set, 1 current, 2 end.
    virtual bool SeekFile(FILE* stream, long offset, int origin) = 0;
    virtual long TellFile(FILE* stream) = 0;
    virtual bool FlushFile(FILE* stream) = 0;
    virtual bool IsPathExist(const char* path) = 0;
    // Creates every missing folder of relative below base; result, when given, receives the
    // full path.
    virtual bool CreateFolder(const char* base, const char* relative, std::string* result) = 0;
    // Writable and not below the program-files folder.
    virtual bool IsFolderWritable(const char* path) = 0;
    // The cached folders stay valid while the services live.
    virtual const char* GetExecFolder() = 0;
    virtual const char* GetAppsFolder() = 0;
    virtual const char* GetWorkFolder() = 0;
    virtual bool IsRemovableDrive(const char* path) = 0;
    virtual bool SetCurrentFolder(const char* path) = 0;
    virtual std::string GetCurrentFolder() = 0;
    virtual ~IOsIo() = default;
};

} // namespace ovra
