#pragma once

#include "core/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovra {

class CXmlNode;

// One key of a dialog transformation ("TransformNode").
struct SGuiTransformKey {
    core::point _offset;
    float _angle = 0.0f; // radians
    float _width_factor = 1.0f;
    float _height_factor = 1.0f;
    float _alpha_factor = 1.0f;
    int32_t _frames_to_next = 1; // length of the segment to the next key, 60 frames a second
};

// Key frames of offset, rotation, scale and opacity applied to a whole dialog while it is
// drawn, played forwards or backwards on the game clock. Values run linearly between keys, and
// at most one key is passed per step however long the step.
//
// XML: "center" (the point about which the dialog turns and scales), "sound" (a sound alias
// queued when playing starts) and "TransformNode" children with "offset", "angle" (degrees),
// "width_factor", "height_factor", "alpha_factor" and "frames_to_next".
class CGuiTransformation {
public:
    explicit CGuiTransformation(const CXmlNode& node);

    // With fewer than two keys nothing plays.
    void Start(bool backwards);
    // False once the last segment has run out; the transformation then stops.
    bool Advance(float dt);
    // Advance by the game clock's last step; false when not running.
    bool AdvanceByFrame();
    // Turns a running transformation back from the point it has reached.
    void Reverse();
    void Stop() { _running = false; }
    // Sets the current transform and opacity on the graphics device while running.
    void Apply() const;
    // Back to the identity transform and full opacity.
    static void Undo();

    bool IsRunning() const { return _running; }
    bool IsBackwards() const { return _backwards; }
    const std::vector<SGuiTransformKey>& GetKeys() const { return _keys; }

private:
    struct SValues {
        core::point _offset;
        float _angle = 0.0f;
        core::point _scale{1.0f, 1.0f};
        float _alpha = 1.0f;
    };
    static SValues ValuesOf(const SGuiTransformKey& key);
    int32_t KeyCount() const { return static_cast<int32_t>(_keys.size()); }
    bool OnLastSegment() const;
    void SetSegment(int32_t index);

    core::point _center;
    std::string _sound;
    std::vector<SGuiTransformKey> _keys;
    bool _running = false;
    int32_t _key_index = 0; // the key the current segment runs to
    SValues _from, _current, _to;
    float _elapsed = 0.0f;      // seconds into the current segment
    float _segment_time = 0.0f; // seconds; never 0
    bool _backwards = false;
};

} // namespace ovra
