#pragma once

#include "effects/effect.h"

// Blinks the transparency in a triangle wave: invisible at the start of each period, opaque in
// its middle. It never ends by itself, starts only when asked, and cannot be copied.
class CBlinkEffect : public ovra::AEffect {
public:
    explicit CBlinkEffect(float period);

    void OnAttached() override { _time = 0.0f; }
    void Reset(int) override { _time = 0.0f; }
    boost::shared_ptr<ovra::AEffect> Clone() const override { return {}; }

protected:
    void Apply(float dt, int mask, ovra::STransformState& state) override;

private:
    float _time = 0.0f;
    float _period;
};

// Fades an object in or out over a duration, going on from the transparency it had when the
// effect was made (a hover that ends half-way fades back from there); detaches itself at the
// end. It starts as soon as it is attached.
class CMouseInOutEffect : public ovra::AEffect {
public:
    CMouseInOutEffect(float start_transparency, bool fade_in, float duration);

    void OnAttached() override;
    void Reset(int to_end) override;
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Apply(float dt, int mask, ovra::STransformState& state) override;

private:
    float _time = 0.0f;
    float _start_transparency;
    bool _fade_in;
    float _duration;
};
