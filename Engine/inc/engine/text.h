#pragma once

#include "core/singleton.h"
#include "core/variant.h"

namespace ovra {

// A hook for text processing; the engine's own system handles nothing.
class IText {
public:
    virtual bool Process(const core::variant& first, const core::variant& second) = 0;
    virtual bool Process(const core::variant& value) = 0;
    virtual bool Process() = 0;
    virtual ~IText() = default;
};

namespace engine_impl {

class ITextProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IText> GetText() = 0;
};

core::singleton_ref<ITextProvider> CreateTextSystem();

} // namespace engine_impl
} // namespace ovra
