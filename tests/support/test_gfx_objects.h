/*
 * Test doubles for graphic objects and effects. CRecordingObject logs each change hook it gets by
 * name, counts renders and sums update time. CStepEffect records every dt and reset it gets, and
 * in Apply adds its step to the transform deltas for the bits that both it and the caller's mask
 * allow. StepPositions drives an object through repeated Update calls and collects its position
 * after each one.
 */
#pragma once

#include "effects/effect.h"
#include "objects/gfx_object.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

// A graphic object that records which hooks ran, in order.
class CRecordingObject : public ovra::AGfxObject {
public:
    explicit CRecordingObject(float x = 0, float y = 0) : AGfxObject(x, y, 0, 0, 0, 0, nullptr) {}

    bool IsAnimating() override { return _animating; }
    boost::shared_ptr<ovra::AGfxObject> Clone() override
    {
        // The clone carries this object's recorded hooks and counters along with it.
        return boost::make_shared<CRecordingObject>(*this);
    }

    std::vector<std::string> _hooks;
    bool _animating = false;
    int _renders = 0;
    float _updated = 0;

protected:
    void OnVisibilityChanged() override { _hooks.push_back("visibility"); }
    void OnPositionChanged() override { _hooks.push_back("position"); }
    void OnPositionChangedAsWhole() override { _hooks.push_back("whole"); }
    void OnTransparencyChanged() override { _hooks.push_back("transparency"); }
    void OnScaleChanged() override { _hooks.push_back("scale"); }
    void OnAngleChanged() override { _hooks.push_back("angle"); }
    void OnRestart() override { _hooks.push_back("restart"); }
    void OnUpdate(float dt) override { _updated += dt; }
    void OnRender() override { ++_renders; }
};

// Adds a fixed step to the deltas it is given per frame, or writes a base value when
// absolute; counts its resets.
class CStepEffect : public ovra::AEffect {
public:
    explicit CStepEffect(ovra::IEffectTarget* target = nullptr, int bits = ovra::POSITION,
                         float step = 10)
        : AEffect(target), _bits(bits), _step(step)
    {
    }

    void Reset(int where) override { _resets.push_back(where); }
    boost::shared_ptr<ovra::AEffect> Clone() const override
    {
        // The clone has no target and empty records; only the bits and the step carry over.
        return boost::make_shared<CStepEffect>(nullptr, _bits, _step);
    }

    std::vector<int> _resets;
    std::vector<float> _steps;
    int _bits;
    float _step;

protected:
    void Apply(float dt, int mask, ovra::STransformState& state) override
    {
        _steps.push_back(dt);
        // Only bits both enabled here and asked for apply: with _bits POSITION|SCALE and mask
        // POSITION, only the position delta grows by _step, and _changes gains POSITION alone.
        const int bits = _bits & mask;
        if (bits & ovra::POSITION)
            state._position._delta.x += _step;
        if (bits & ovra::TRANSPARENCY)
            state._transparency._delta += _step;
        if (bits & ovra::SCALE)
            state._scale._delta.x += _step;
        if (bits & ovra::ANGLE)
            state._angle._delta += _step;
        // SIZE writes _step as an absolute width instead of adding to a delta, so repeated applies
        // leave it at _step.
        if (bits & ovra::SIZE)
            state._size.x = _step;
        state._changes |= bits;
    }
};

// The object's position after each of frames updates by dt.
inline std::vector<ovra::core::point> StepPositions(ovra::AGfxObject& object, float dt, int frames)
{
    std::vector<ovra::core::point> positions;
    for (int i = 0; i < frames; ++i) {
        // Each entry is read after its update, so positions[0] already includes one step of dt.
        object.Update(dt);
        positions.push_back(object.GetPosition());
    }
    return positions;
}
