#pragma once

#include "core/geometry.h"
#include "core/ref_ptr.h"
#include "effects/effect.h"
#include "kernel/audio.h"

#include <string>

// What one kind of firework looks and sounds like, as a "Firework" element gives it.
struct FireworkDesc {
    std::string alias;           // matched by a fireworks widget's "firework" filter
    std::string emitter;         // the rising particle effect
    std::string expl_alias;      // the explosion's particle effect; empty: none
    std::string flight_sound;
    std::string explosion_sound;
    float flight_time = 0.0f;       // seconds; 0 starts the firework at its target
    float expl_forward_time = 0.0f; // seconds the explosion is played ahead before it shows
};

// Carries a rising firework from its start point to its target in a straight line over the
// description's flight time, with the flight sound; on arrival the flight sound fades out, the
// explosion sound plays and the effect stops (detaching itself when the firework has no
// explosion to hand over to). It starts as soon as it is attached.
class CFireworkEffect : public ovra::AEffect {
public:
    // The description must outlive the effect: the widget's list is fixed once built.
    CFireworkEffect(const FireworkDesc& desc, const ovra::core::point& start,
                    const ovra::core::point& target, bool remove_at_end);
    ~CFireworkEffect() override;

    void OnAttached() override;
    void Reset(int) override {}
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Apply(float dt, int mask, ovra::STransformState& state) override;

private:
    void Arrive();

    float _elapsed = 0.0f;
    const FireworkDesc& _desc;
    bool _remove_at_end;
    ovra::core::point _start;
    ovra::core::point _delta;
    ovra::core::ref_ptr<ovra::IChannel> _flight_channel; // released, never stopped, at the end
};
