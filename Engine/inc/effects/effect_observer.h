#pragma once

#include "core/variant.h"

namespace ovra {

// Receives the events that effects fire.
class IEffectObserver {
public:
    virtual void OnEffectEvent(int event, const core::variant& param,
                               const core::variant& param2) = 0;
    virtual ~IEffectObserver() = default;
};

} // namespace ovra
