/*
 * An interface with no operations; it declares only a virtual destructor.
 */
#pragma once

namespace ovra {

class IOsKeyboard {
public:
    // Virtual, so deleting through an IOsKeyboard pointer runs the derived destructor.
    virtual ~IOsKeyboard() = default;
};

} // namespace ovra
