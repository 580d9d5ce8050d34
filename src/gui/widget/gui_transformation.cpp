/*
 * A keyframe animation of offset, rotation, scale and alpha about a center, read from the
 * TransformNode elements. Start picks the end key and the first segment for the direction. Advance
 * interpolates linearly within each segment and carries leftover time into the next. Reverse turns
 * back mid-segment, Apply pushes the current values to the graphics, and Undo resets them.
 * frames_to_next counts frames at 60 per second.
 */
#include "gui/widget/gui_transformation.h"

#include "core/accessors.h"
#include "engine/loop.h"
#include "engine/media.h"
#include "kernel/graphics.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <algorithm>
#include <numbers>

namespace ovra {
namespace {

constexpr float frames_per_second = 60.0f;
constexpr float radians_per_degree = std::numbers::pi_v<float> / 180.0f;

template <class T>
T lerp(const T& from, const T& to, float f)
{
    return from + (to - from) * f;
}

} // namespace

CGuiTransformation::CGuiTransformation(const CXmlNode& node)
    : _center(node.GetPoint("center", {})), _sound(node.GetString("sound"))
{
    const CXmlNodeList keys = node.SelectNodes("TransformNode");
    for (unsigned i = 0; i < keys.GetCount(); ++i) {
        const CXmlNode key = keys.GetItem(i);
        // Angles are read in degrees and kept in radians.
        _keys.push_back({key.GetPoint("offset", {}),
                         key.GetFloat("angle", 0.0f) * radians_per_degree,
                         key.GetFloat("width_factor", 1.0f), key.GetFloat("height_factor", 1.0f),
                         key.GetFloat("alpha_factor", 1.0f), key.GetInt("frames_to_next", 1)});
    }
}

CGuiTransformation::SValues CGuiTransformation::ValuesOf(const SGuiTransformKey& key)
{
    return {key._offset, key._angle, {key._width_factor, key._height_factor}, key._alpha_factor};
}

void CGuiTransformation::Start(bool backwards)
{
    // With fewer than two keys nothing starts, and _running keeps its previous value.
    if (KeyCount() < 2)
        return;
    _backwards = backwards;
    _from = ValuesOf(backwards ? _keys.back() : _keys.front());
    _current = _from;
    _elapsed = 0.0f;
    // A segment's index is the key being moved toward.
    SetSegment(backwards ? KeyCount() - 2 : 1);
    if (!_sound.empty() && engine::media.IsValid())
        engine::media->QueueSound(_sound);
    _running = true;
}

// A segment has the same length in both directions: that of the earlier key's
// "frames_to_next". A length of no frames or fewer counts as one frame, so no segment is empty.
void CGuiTransformation::SetSegment(int32_t index)
{
    _to = ValuesOf(_keys[static_cast<size_t>(index)]);
    const size_t earlier = static_cast<size_t>(_backwards ? index : index - 1);
    const int32_t frames = _keys[earlier]._frames_to_next;
    // Example: 30 frames gives 0.5 s, and 0 or -3 frames gives 1/60 s.
    _segment_time = static_cast<float>(std::max(frames, 1)) / frames_per_second;
    _key_index = index;
}

bool CGuiTransformation::OnLastSegment() const
{
    // Going forward, the last segment is the one that targets the last key.
    return _backwards ? _key_index == 0 : _key_index >= KeyCount() - 1;
}

bool CGuiTransformation::Advance(float dt)
{
    _elapsed += dt;
    // Example: with a 0.5 s segment, an elapsed time of 0.45 plus a step of 0.1 gives 0.55, so
    // 0.05 s carries into the next segment.
    if (_elapsed > _segment_time) {
        if (OnLastSegment()) {
            _running = false;
            return false;
        }
        _from = _to;
        _elapsed -= _segment_time;
        SetSegment(_key_index + (_backwards ? -1 : 1));
    }
    // A step longer than the new segment stops at its key rather than running past it.
    const float f = std::clamp(_elapsed / _segment_time, 0.0f, 1.0f);
    _current._offset = lerp(_from._offset, _to._offset, f);
    _current._angle = lerp(_from._angle, _to._angle, f);
    _current._scale = lerp(_from._scale, _to._scale, f);
    _current._alpha = lerp(_from._alpha, _to._alpha, f);
    _running = true;
    return true;
}

bool CGuiTransformation::AdvanceByFrame()
{
    if (!_running)
        return false;
    // Without a game loop the step is 0 and the frame stays where it is.
    return Advance(engine::loop.IsValid() ? engine::loop->GetDeltaTime() : 0.0f);
}

void CGuiTransformation::Reverse()
{
    if (!_running)
        return;
    _from = _to;
    // Example: 0.2 s into a 0.5 s segment becomes 0.3 s into the reversed one. Both segments have
    // the same length, so the drawn values do not jump.
    _elapsed = _segment_time - _elapsed;
    const int32_t index = _key_index + (_backwards ? 1 : -1);
    _backwards = !_backwards;
    SetSegment(index);
}

void CGuiTransformation::Apply() const
{
    if (!_running || !kernel::graphics.IsValid())
        return;
    kernel::graphics->SetTransform(_center.x, _center.y, _current._offset.x, _current._offset.y,
                                   _current._angle, _current._scale.x, _current._scale.y);
    kernel::graphics->SetAlpha(_current._alpha);
}

void CGuiTransformation::Undo()
{
    if (!kernel::graphics.IsValid())
        return;
    // Resets the graphics to no transform and full alpha, whether or not Apply ran.
    kernel::graphics->SetTransform(0, 0, 0, 0, 0, 0, 0);
    kernel::graphics->SetAlpha(1.0f);
}

} // namespace ovra
