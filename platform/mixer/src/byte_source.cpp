/*
 * Implements the byte sources over memory and over a disk file. The owning and the borrowing
 * memory sources share SeekIn and ReadFrom and differ only in who holds the bytes. The file source
 * wraps a FILE that OpenFileSource opened and measured once; it closes that file when destroyed.
 */
#include "mixer/byte_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace mixer {

MemorySource::MemorySource(const void* data, int64_t size)
    : _bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)
{
}

namespace {

// Seek and read over a block of memory, shared by the owning and the borrowing source.
bool SeekIn(int64_t size, int64_t& position, int64_t to)
{
    // A position equal to size is allowed: it is the end, where Read copies nothing.
    if (to < 0 || to > size)
        return false;
    position = to;
    return true;
}

int64_t ReadFrom(const uint8_t* data, int64_t size, int64_t& position, void* destination,
                 int64_t count)
{
    // n is the smaller of the bytes left and the count asked for. With size 10, position 8 and
    // count 5, two bytes are copied and the position becomes 10. A negative count copies nothing.
    const int64_t n = std::clamp<int64_t>(size - position, 0, std::max<int64_t>(count, 0));
    if (n > 0)
        std::memcpy(destination, data + position, static_cast<size_t>(n));
    position += n;
    return n;
}

} // namespace

bool MemorySource::Seek(int64_t position) { return SeekIn(Size(), _position, position); }

int64_t MemorySource::Read(void* destination, int64_t count)
{
    return ReadFrom(_bytes.data(), Size(), _position, destination, count);
}

bool MemoryView::Seek(int64_t position) { return SeekIn(_size, _position, position); }

int64_t MemoryView::Read(void* destination, int64_t count)
{
    return ReadFrom(_data, _size, _position, destination, count);
}

namespace {

class FileSource final : public ByteSource {
public:
    FileSource(std::FILE* file, int64_t size) : _file(file), _size(size) {}
    ~FileSource() override { std::fclose(_file); }

    int64_t Size() const override { return _size; }
    int64_t Tell() const override { return std::ftell(_file); }
    bool Seek(int64_t position) override
    {
        // Bounds are checked against the size measured when the file was opened, not against the
        // file's current length.
        return position >= 0 && position <= _size && std::fseek(_file, position, SEEK_SET) == 0;
    }
    int64_t Read(void* destination, int64_t count) override
    {
        return count > 0 ? static_cast<int64_t>(std::fread(destination, 1, static_cast<size_t>(count), _file)) : 0;
    }

private:
    std::FILE* _file;
    int64_t _size;
};

} // namespace

std::unique_ptr<ByteSource> OpenFileSource(const char* path)
{
    std::FILE* file = std::fopen(path, "rbe");
    if (!file)
        return nullptr;
    // A folder opens as well, with no bytes and a length near the largest file offset.
    struct stat info {};
    // S_ISREG rejects folders and other files that are not regular. The seek to the end lets ftell
    // give the length.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) ||
        std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    const int64_t size = std::ftell(file);
    // Returns to offset 0 so the first Read starts at the beginning.
    std::rewind(file);
    return std::make_unique<FileSource>(file, size);
}

} // namespace mixer
