/*
 * A disk writer that either appends to a file or writes through a replacing file, which is
 * committed when the writer is destroyed.
 */
#include "kernel/file_system/impl/write_file.h"

#include "core/accessors.h"
#include "os/os_io.h"

namespace ovra::kernel_impl {

CWriteFile::CWriteFile(const char* path, bool append)
{
    if (append) {
        _file = os::io->OpenFile(path, "ab");
        return;
    }
    _replacing = std::make_unique<os::CReplacingFile>(path);
    _file = _replacing->GetStream();
}

CWriteFile::~CWriteFile()
{
    // A replacing writer's stream belongs to the replacing file; only an appending writer closes
    // its own file here.
    if (_replacing)
        _replacing->Commit();
    else if (_file)
        os::io->CloseFile(_file);
}

int CWriteFile::GetSize() const
{
    if (!_file)
        return 0;
    // The length is measured by seeking to the end and back, which restores the write position.
    const long position = os::io->TellFile(_file);
    os::io->SeekFile(_file, 0, sys::seek_end);
    const long length = os::io->TellFile(_file);
    os::io->SeekFile(_file, position, sys::seek_begin);
    return static_cast<int>(length);
}

int CWriteFile::Tell() const { return _file ? static_cast<int>(os::io->TellFile(_file)) : 0; }

bool CWriteFile::Seek(int offset, sys::seek_at origin)
{
    return _file && os::io->SeekFile(_file, offset, origin);
}

int CWriteFile::Write(const void* source, int size)
{
    if (!_file || size <= 0)
        return 0;
    const int written = os::io->WriteFile(source, 1, static_cast<size_t>(size), _file);
    // A short write marks the replacement failed, so the commit at destruction keeps the old file.
    if (written != size && _replacing)
        _replacing->Fail();
    return written;
}

bool CWriteFile::Flush() { return _file && os::io->FlushFile(_file); }

} // namespace ovra::kernel_impl
