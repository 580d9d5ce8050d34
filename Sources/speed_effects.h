#pragma once

#include "core/geometry.h"
#include "effects/effect.h"

// Effects that move a position from one point to another at a speed (units a second). The
// time the move takes is the larger axis distance over the speed; a speed of 0, or a move to
// the start point itself, ends in the first frame it runs, at the start point.
class ASpeedEffect : public ovra::AEffect {
public:
    void OnAttached() override;
    void Reset(int to_end) override;

    float GetDuration() const { return _duration; }

protected:
    ASpeedEffect(float speed, const ovra::core::point& from, const ovra::core::point& to,
                 bool remove_when_done, bool autostart);

    void Apply(float dt, int mask, ovra::STransformState& state) override;
    // Writes the point reached and sets the change bits.
    virtual void Write(const ovra::core::point& at, int mask,
                       ovra::STransformState& state) const = 0;

    float _speed;
    ovra::core::point _from;
    ovra::core::point _to;
    bool _remove_when_done;
    bool _autostart;
    ovra::core::point _velocity;
    float _duration = 0.0f;
    float _time = 0.0f;
};

// Adds the point reached to the position of the frame, moving an emitter's live particles with
// it.
class COffsetEffect : public ASpeedEffect {
public:
    COffsetEffect(float speed, const ovra::core::point& from, const ovra::core::point& to,
                  bool remove_when_done, bool autostart);
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Write(const ovra::core::point& at, int mask, ovra::STransformState& state) const override;
};

// Sets the position to the point reached, or adds it to the frame's position when relative.
class CMoveEffect : public ASpeedEffect {
public:
    CMoveEffect(float speed, const ovra::core::point& from, const ovra::core::point& to,
                bool relative, bool remove_when_done, bool autostart);
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Write(const ovra::core::point& at, int mask, ovra::STransformState& state) const override;

private:
    bool _relative;
};
