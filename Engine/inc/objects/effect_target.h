#pragma once

#include "effects/effect_observer.h"

#include <boost/shared_ptr.hpp>

namespace ovra {

class AEffect;

// Something effects can be attached to: up to three at once, each in its own slot.
class IEffectTarget : public IEffectObserver {
public:
    // The slot that took the effect, or -1.
    virtual int AddEffect(const boost::shared_ptr<AEffect>& effect) = 0;
    // Always -1.
    virtual int RemoveEffect(const boost::shared_ptr<AEffect>& effect) = 0;
    // Sent by effects when they start, stop or change what they drive.
    virtual void OnEffectActivity(bool was_active, bool is_active, int mask) = 0;
};

} // namespace ovra
