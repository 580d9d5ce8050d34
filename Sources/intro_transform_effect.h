#pragma once

#include "effects/transform_effect.h"

// The intro's transform effect: the engine's, under a class of its own that its copies keep.
class CIntroTransformEffect : public ovra::CTransformEffect {
public:
    using CTransformEffect::CTransformEffect;
    CIntroTransformEffect(const CIntroTransformEffect& other) = default;

    boost::shared_ptr<ovra::AEffect> Clone() const override;

    // One step of dt written into a record of the caller's, without a target: the intro
    // applies one effect to several pictures, or reads it while drawing controls.
    void Step(float dt, int mask, ovra::STransformState& state) { Apply(dt, mask, state); }
};
