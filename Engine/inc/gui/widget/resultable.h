#pragma once

#include <cstdint>

namespace ovra {

// The code an object leaves for its owner when it is done; the owner reads it and sets it back
// to 0 after acting on it.
class AResultable {
public:
    int32_t _result = 0; // 0: nothing to act on
};

} // namespace ovra
