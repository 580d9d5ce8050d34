#pragma once

#include "kernel/data_streams.h"
#include "os/replacing_file.h"

#include <cstdio>
#include <memory>

namespace ovra::kernel_impl {

// Writes a disk file through the OS services, appending or replacing it. A replacing writer
// writes a temporary file that takes the target's name when the writer goes, and only when every
// write succeeded; until then the old file stays whole. A file that did not open gives a writer
// whose every operation returns 0 or false.
class CWriteFile : public IWriteData, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    CWriteFile(const char* path, bool append);
    ~CWriteFile() override;
    CWriteFile(const CWriteFile&) = delete;
    CWriteFile& operator=(const CWriteFile&) = delete;

    bool IsOpen() const { return _file != nullptr; }

    int GetSize() const override;
    int Tell() const override;
    bool Seek(int offset, sys::seek_at origin) override;
    int Write(const void* source, int size) override;
    bool Flush() override;

private:
    std::unique_ptr<os::CReplacingFile> _replacing;
    FILE* _file = nullptr;
};

} // namespace ovra::kernel_impl
