#pragma once

#include "effects/effect.h"

// Effects that take one property from a start value to an end value at an even pace over a
// duration, then stop and, when asked, detach themselves. They write the property's base
// value; all times are seconds.
class ALinearEffect : public ovra::AEffect {
public:
    void OnAttached() override;
    void Reset(int to_end) override;

protected:
    ALinearEffect(float duration, float from, float to, bool autostart, bool remove_when_done);

    void Apply(float dt, int mask, ovra::STransformState& state) override;
    // Writes the property's value and sets its change bit.
    virtual void Write(float value, int mask, ovra::STransformState& state) const = 0;

    float _time = 0.0f;
    float _duration;
    float _from;
    float _to;
    bool _autostart;
    bool _remove_when_done;
};

// Transparency, from 0 (opaque) to 1 (invisible).
class CTransparencyEffect : public ALinearEffect {
public:
    CTransparencyEffect(float duration, float from, float to, bool autostart,
                        bool remove_when_done);
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Write(float value, int mask, ovra::STransformState& state) const override;
};

// The angle, in degrees.
class CRotateEffect : public ALinearEffect {
public:
    CRotateEffect(float duration, float from, float to, bool remove_when_done, bool autostart);
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Write(float value, int mask, ovra::STransformState& state) const override;
};

// The scale of both axes alike (the engine's signed scale), after a delay.
class CScaleEffect : public ALinearEffect {
public:
    CScaleEffect(float delay, float duration, float from, float to, bool autostart,
                 bool remove_when_done);
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Apply(float dt, int mask, ovra::STransformState& state) override;
    void Write(float value, int mask, ovra::STransformState& state) const override;

private:
    float _delay; // what is left of it; used up once, not rewound by a restart
};
