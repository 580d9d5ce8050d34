#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace mixer {

// Random-access bytes that a decoder reads from: memory, a file, or an engine stream.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int64_t Size() const = 0;
    virtual int64_t Tell() const = 0;
    // Absolute position; false when it lies outside 0..Size().
    virtual bool Seek(int64_t position) = 0;
    // Returns the number of bytes copied.
    virtual int64_t Read(void* destination, int64_t count) = 0;
};

// Bytes held in memory, owned by the source.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)) {}
    MemorySource(const void* data, int64_t size);

    int64_t Size() const override { return static_cast<int64_t>(_bytes.size()); }
    int64_t Tell() const override { return _position; }
    bool Seek(int64_t position) override;
    int64_t Read(void* destination, int64_t count) override;

private:
    std::vector<uint8_t> _bytes;
    int64_t _position = 0;
};

// Bytes owned by someone else, who keeps them alive for as long as the view is read.
class MemoryView final : public ByteSource {
public:
    MemoryView(const void* data, int64_t size)
        : _data(static_cast<const uint8_t*>(data)), _size(data ? size : 0)
    {
    }

    int64_t Size() const override { return _size; }
    int64_t Tell() const override { return _position; }
    bool Seek(int64_t position) override;
    int64_t Read(void* destination, int64_t count) override;

private:
    const uint8_t* _data;
    int64_t _size;
    int64_t _position = 0;
};

// A disk file; Open gives null when the file cannot be opened.
std::unique_ptr<ByteSource> OpenFileSource(const char* path);

} // namespace mixer
