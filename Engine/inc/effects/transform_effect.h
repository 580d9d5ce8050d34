#pragma once

#include "core/geometry.h"
#include "core/variant.h"
#include "effects/effect.h"
#include "effects/spline_track.h"
#include "effects/transform_path.h"
#include "xml/xml_node.h"

#include <vector>

namespace ovra {

// One moment of a transform effect at which something happens.
struct STransformEvent {
    enum EKind : int {
        NONE = 0,
        EFFECT_EVENT = 1, // to the target's observer
        GLOBAL_EVENT = 2, // a notification of every observer of its kind
        PLAY_SOUND = 3,   // param names the sound
    };

    float t = 0.0f; // progress 0..1
    int kind = NONE;
    int id = 0;
    core::variant param;
    core::variant param2;
};

// The engine's key-framed effect: over a pass of its duration it moves its object along a
// path and changes its scale, transparency and rotation along keyed tracks, and fires events
// on the way. Key and event times are progress fractions 0..1 of the pass. Each property has
// a mode: 0 untouched, 1 absolute (the track's value becomes the object's base value),
// 2 relative (the value is added to the object's per-frame delta).
class CTransformEffect : public AEffect {
public:
    enum EMode : int { NONE = 0, ABSOLUTE = 1, RELATIVE = 2 };

    explicit CTransformEffect(IEffectTarget* target = nullptr);
    // Reads the description from the element ("Transformation" or the like).
    explicit CTransformEffect(const CXmlNode& node, IEffectTarget* target = nullptr);
    // The whole description and play state; the copy is detached and not running.
    CTransformEffect(const CTransformEffect& other);

    void ReadDesc(const CXmlNode& node);

    // Each setter refreshes a running effect's object.
    void SetPath(int mode, const std::vector<core::point>& points, bool linear);
    void SetPath(const std::vector<core::point>& points, int mode, bool linear)
    {
        SetPath(mode, points, linear);
    }
    void SetWalk(const std::vector<float>& times, const std::vector<float>& path_fractions,
                 bool linear);
    // The path walked evenly from its start to its end over the pass.
    void SetDefaultWalk();
    void SetTransparencyTrack(int mode, const std::vector<float>& times,
                              const std::vector<float>& values, bool linear);
    void SetScaleTrack(int mode, const std::vector<float>& times,
                       const std::vector<float>& widths, const std::vector<float>& heights,
                       bool linear);

    void SetDuration(float seconds) { _duration = seconds; }
    float GetDuration() const { return _duration; }
    // Seconds played of the current pass.
    float GetElapsed() const { return (_direction > 0 ? _progress : 1.0f - _progress) * _duration; }

    void OnAttached() override;
    void Reset(int where) override;
    boost::shared_ptr<AEffect> Clone() const override;

protected:
    void Apply(float dt, int mask, STransformState& state) override;

private:
    // Tells a running effect's target that what the mask names changed.
    void Refresh(int mask);
    void WriteValues(float u, int mask, STransformState& state);
    // Fires the events that the progress u has reached in the playing direction.
    void FireEvents(float u);
    void Fire(const STransformEvent& event) const;
    // After a turn of a PINGPONG effect at progress u: the first event on the way back that
    // was not fired at the turn itself.
    void TurnEvents(float u);

    int _ani_mode = 0;
    float _duration = 1.0f;
    float _progress = 0.0f; // 0..1 of the pass; a pass of no duration ends at once
    int _direction = 1;
    int _path_mode = NONE;
    STransformPath _path;
    SSplineTrack _walk;
    int _transparency_mode = NONE;
    SSplineTrack _transparency;
    int _scale_mode = NONE;
    SSplineTrack _scale_w;
    SSplineTrack _scale_h;
    int _rotation_mode = NONE;
    SSplineTrack _rotation;
    std::vector<STransformEvent> _events;
    int _next_event = 0;
};

} // namespace ovra
