#pragma once

#include "core/referrable.h"

#include <cstdint>

namespace ovra::core {

// A reference-counted growable byte array.
class buffer : public referrable {
public:
    explicit buffer(uint32_t size = 0, uint32_t capacity = 0);
    ~buffer() override;

    int AddRef() { return ref_add(); }
    int Release() { return ref_release(); }

    // Grows to at least n bytes. Without keep the old bytes are dropped when the array must grow.
    void Resize(uint32_t n, bool keep = true);
    void Free();

    uint8_t* GetData() { return _data; }
    const uint8_t* GetData() const { return _data; }
    uint32_t GetSize() const { return _size; }
    uint32_t GetCapacity() const { return _capacity; }
    void SetSize(uint32_t size);

private:
    uint8_t* _data = nullptr;
    uint32_t _size = 0;
    uint32_t _capacity = 0;
};

} // namespace ovra::core
