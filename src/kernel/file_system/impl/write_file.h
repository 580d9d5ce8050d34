#pragma once

#include "kernel/data_streams.h"

#include <cstdio>

namespace ovra::kernel_impl {

// Writes a disk file through the OS services, appending or replacing it. A file that did not
// open gives a writer whose every operation returns 0 or false.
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
    FILE* _file = nullptr;
};

} // namespace ovra::kernel_impl
