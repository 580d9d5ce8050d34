#pragma once

#include <cstdint>

namespace ovra::core {

// Interface of every object shared through ref_ptr.
class IReferrable {
public:
    virtual int AddRef() = 0;
    virtual int Release() = 0;
    virtual ~IReferrable() = default;
};

// Carries the count. A new object has no holder: the first ref_ptr takes it to 1.
class referrable {
public:
    virtual ~referrable() = default;

protected:
    int ref_add() { return ++_count; }

    // Destroys the object when the count reaches 0, and also when nobody had taken it.
    int ref_release()
    {
        if (_count != 0 && --_count != 0)
            return _count;
        delete this;
        return 0;
    }

    int32_t _count = 0;
};

} // namespace ovra::core

// Implements IReferrable's two operations by forwarding to the referrable mixin.
#define OVRA_REFERRABLE_IMPL                                   \
    int AddRef() override { return ref_add(); }               \
    int Release() override { return ref_release(); }
