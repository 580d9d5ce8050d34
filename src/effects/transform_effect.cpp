/*
 * Animates a target's position, transparency, scale and rotation over a pass of progress between 0
 * and 1, and fires timed events along the way. ReadDesc turns an XML description into spline
 * tracks and a path through the Set methods, and each of those methods tells the target of the
 * change through Refresh. Apply moves _progress with advance_pass, writes the tracks' values at
 * that progress into a STransformState, and then fires the events it has passed. _next_event and
 * _direction form one cursor that Reset, FireEvents and TurnEvents keep in step.
 */
#include "effects/transform_effect.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "effects/effect_pass.h"
#include "engine/media.h"
#include "engine/observers.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <initializer_list>
#include <optional>

namespace ovra {

namespace {

// Passed to the path as its tolerance. A run of arc samples keeps one straight map from arc length
// to chord parameter while its longest and shortest steps differ by at most this share of their
// mean. For example, steps of 10 and 10.5 give 1 / 20.5 ≈ 0.049 and stay in one run.
constexpr float kPathTolerance = 0.05f;

TrackBuilder builder_for(bool linear) { return linear ? BuildLinearTrack : BuildCubicTrack; }

// A track element of a description: its mode, its builder and one column of values per
// attribute of its "Point" children.
struct STrackDesc {
    // Stays NONE when the element is absent, which makes WriteValues skip that channel.
    int mode = CTransformEffect::NONE;
    bool linear = false;
    std::vector<std::vector<float>> columns;
};

STrackDesc read_track(const CXmlNode& parent, const char* element,
                      std::initializer_list<const char*> attributes)
{
    STrackDesc desc;
    // Sized before the element is looked up, so callers may index every column even when the
    // element is missing.
    desc.columns.resize(attributes.size());
    const CXmlNode node = parent.SelectNode(element);
    if (!node.IsValid())
        return desc;
    desc.mode = node.GetBool("relative", false) ? CTransformEffect::RELATIVE
                                                : CTransformEffect::ABSOLUTE;
    desc.linear = node.GetBool("linear", false);
    const CXmlNodeList points = node.SelectNodes("Point");
    for (unsigned i = 0; i < points.GetCount(); ++i) {
        const CXmlNode point = points.GetItem(i);
        size_t column = 0;
        for (const char* attribute : attributes)
            desc.columns[column++].push_back(point.GetFloat(attribute, 0.0f));
    }
    return desc;
}

STransformEvent read_event(const CXmlNode& point)
{
    STransformEvent event;
    event.t = point.GetFloat("t", 0.0f);
    // The first of event, global_event and a play_sound command whose read succeeds chooses the
    // kind; with none of them the kind keeps its default.
    if (point.ReadInt("event", event.id, 0))
        event.kind = STransformEvent::EFFECT_EVENT;
    else if (point.ReadInt("global_event", event.id, 0))
        event.kind = STransformEvent::GLOBAL_EVENT;
    else if (point.GetString("command") == "play_sound")
        event.kind = STransformEvent::PLAY_SOUND;
    event.param = point.GetString("param");
    event.param2 = point.GetString("param2");
    return event;
}

} // namespace

CTransformEffect::CTransformEffect(IEffectTarget* target) : AEffect(target) {}

CTransformEffect::CTransformEffect(const CXmlNode& node, IEffectTarget* target)
    : AEffect(target)
{
    ReadDesc(node);
}

// The copy starts with no target. It takes the source's tracks, path, events and playback
// position, meaning progress, direction and next event.
CTransformEffect::CTransformEffect(const CTransformEffect& other)
    : AEffect(nullptr), _ani_mode(other._ani_mode), _duration(other._duration),
      _progress(other._progress), _direction(other._direction), _path_mode(other._path_mode),
      _path(other._path), _walk(other._walk), _transparency_mode(other._transparency_mode),
      _transparency(other._transparency), _scale_mode(other._scale_mode),
      _scale_w(other._scale_w), _scale_h(other._scale_h), _rotation_mode(other._rotation_mode),
      _rotation(other._rotation), _events(other._events), _next_event(other._next_event)
{
}

boost::shared_ptr<AEffect> CTransformEffect::Clone() const
{
    return boost::make_shared<CTransformEffect>(*this);
}

void CTransformEffect::ReadDesc(const CXmlNode& node)
{
    _duration = node.GetFloat("duration", 1.0f);
    _ani_mode = ParseAniMode(node.GetString("ani_mode"));

    const STrackDesc path = read_track(node, "Path", {"x", "y"});
    if (!path.columns[0].empty()) {
        std::vector<core::point> points;
        for (size_t i = 0; i < path.columns[0].size(); ++i)
            points.emplace_back(path.columns[0][i], path.columns[1][i]);
        SetPath(path.mode, points, path.linear);
    } else if (path.mode != _path_mode) {
        _path_mode = path.mode;
        Refresh(POSITION);
    }

    const STrackDesc walk = read_track(node, "Walk", {"t", "path"});
    // Without Walk points the walk is the straight map from progress to path fraction, so the path
    // is covered at an even pace along its length.
    if (walk.columns[0].empty())
        SetDefaultWalk();
    else
        SetWalk(walk.columns[0], walk.columns[1], walk.linear);

    const STrackDesc scale = read_track(node, "Scale", {"t", "w", "h"});
    SetScaleTrack(scale.mode, scale.columns[0], scale.columns[1], scale.columns[2],
                  scale.linear);

    const STrackDesc transparency = read_track(node, "Transparency", {"t", "alpha"});
    SetTransparencyTrack(transparency.mode, transparency.columns[0], transparency.columns[1],
                         transparency.linear);

    const STrackDesc rotation = read_track(node, "Rotation", {"t", "angle"});
    _rotation_mode = rotation.mode;
    _rotation.Set(rotation.columns[0], rotation.columns[1], builder_for(rotation.linear));
    Refresh(ANGLE);

    // In document order: the events are expected in ascending t.
    _events.clear();
    // Replaced as a whole. FireEvents stops at the first event beyond the progress, so an event
    // out of order waits until that earlier one has fired.
    const CXmlNodeList events = node.SelectNode("Events").SelectNodes("Point");
    for (unsigned i = 0; i < events.GetCount(); ++i)
        _events.push_back(read_event(events.GetItem(i)));
}

void CTransformEffect::Refresh(int mask)
{
    // The target hears of a change only while the effect is active; mask names the channels whose
    // values changed.
    if (IsActive() && GetTarget())
        GetTarget()->OnEffectActivity(true, true, mask);
}

void CTransformEffect::SetPath(int mode, const std::vector<core::point>& points, bool linear)
{
    _path_mode = mode;
    _path.SetPoints(points, builder_for(linear), kPathTolerance);
    Refresh(POSITION);
}

void CTransformEffect::SetWalk(const std::vector<float>& times,
                               const std::vector<float>& path_fractions, bool linear)
{
    _walk.Set(times, path_fractions, builder_for(linear));
    Refresh(POSITION);
}

void CTransformEffect::SetDefaultWalk()
{
    _walk.Set({0.0f, 1.0f}, {0.0f, 1.0f}, BuildLinearTrack);
    Refresh(POSITION);
}

void CTransformEffect::SetTransparencyTrack(int mode, const std::vector<float>& times,
                                            const std::vector<float>& values, bool linear)
{
    _transparency_mode = mode;
    _transparency.Set(times, values, builder_for(linear));
    Refresh(TRANSPARENCY);
}

void CTransformEffect::SetScaleTrack(int mode, const std::vector<float>& times,
                                     const std::vector<float>& widths,
                                     const std::vector<float>& heights, bool linear)
{
    _scale_mode = mode;
    _scale_w.Set(times, widths, builder_for(linear));
    _scale_h.Set(times, heights, builder_for(linear));
    Refresh(SCALE);
}

void CTransformEffect::OnAttached()
{
    if (_ani_mode & AUTOSTART)
        Start();
}

void CTransformEffect::Reset(int where)
{
    const int last_event = static_cast<int>(_events.size()) - 1;
    const bool backward = _ani_mode & BACKWARD;
    // Example, BACKWARD with three events: where 0 gives progress 1, cursor 2 and direction -1;
    // any other where gives progress 0 and cursor 0.
    if (where == 0) {
        // A restart always begins in the starting direction.
        _progress = backward ? 1.0f : 0.0f;
        _next_event = backward ? last_event : 0;
        _direction = backward ? -1 : 1;
        return;
    }
    // At the end the direction is kept unless PINGPONG turns it. With no events last_event is -1,
    // and both -1 and 0 lie outside the index range, so FireEvents fires nothing.
    _progress = backward ? 0.0f : 1.0f;
    _next_event = backward ? 0 : last_event;
    if (_ani_mode & PINGPONG)
        _direction = _direction == 1 ? -1 : 1;
}

void CTransformEffect::Apply(float dt, int mask, STransformState& state)
{
    // A paused effect gets 0 and never ends.
    const std::optional<float> end =
        dt > 0 ? advance_pass(_progress, _direction, dt, _duration, _ani_mode) : std::nullopt;
    // Values are written before any event fires, so a handler that changes the description affects
    // the next call, not this one.
    WriteValues(_progress, mask, state);
    if (!end) {
        FireEvents(_progress);
        return;
    }
    // The events up to the end belong to this pass, also when the effect wraps or turns.
    FireEvents(*end);
    if (_ani_mode & PINGPONG) {
        _direction = -_direction;
        TurnEvents(*end);
    }
    if (is_pass_finished(*end, _ani_mode) && IsActive() && !(_ani_mode & LOOP))
        Stop();
}

void CTransformEffect::WriteValues(float u, int mask, STransformState& state)
{
    const auto write = [](auto& layered, int mode, const auto& value) {
        // ABSOLUTE replaces the state's base, so a later absolute writer overrides an earlier one.
        // RELATIVE adds to the delta, so relative effects sum.
        if (mode == ABSOLUTE)
            layered._base = value;
        else
            layered._delta += value;
    };
    if ((mask & POSITION) && _path_mode != NONE) {
        // The walk turns progress into a fraction of the path's length, and PointAt turns that
        // fraction into a point. For example, walk 0.5 on a path 200 long gives the point 100
        // along it.
        write(state._position, _path_mode, _path.PointAt(_walk.Evaluate(u)));
        state._changes |= POSITION;
    }
    if ((mask & TRANSPARENCY) && _transparency_mode != NONE) {
        write(state._transparency, _transparency_mode, _transparency.Evaluate(u));
        state._changes |= TRANSPARENCY;
    }
    if ((mask & SCALE) && _scale_mode != NONE) {
        write(state._scale, _scale_mode, core::point(_scale_w.Evaluate(u), _scale_h.Evaluate(u)));
        state._changes |= SCALE;
    }
    if ((mask & ANGLE) && _rotation_mode != NONE) {
        write(state._angle, _rotation_mode, _rotation.Evaluate(u));
        state._changes |= ANGLE;
    }
}

void CTransformEffect::FireEvents(float u)
{
    while (_next_event >= 0 && _next_event < static_cast<int>(_events.size())) {
        // A copy: an observer may give the effect a new description.
        const STransformEvent event = _events[_next_event];
        // Forward, events with t ≤ u fire; backward, those with t ≥ u fire. Example: events at
        // 0.2, 0.5 and 0.9, cursor 0, forward, u 0.6: 0.2 and 0.5 fire and the cursor stops at 2.
        if (_direction > 0 ? event.t > u : event.t < u)
            break;
        // The cursor moves before Fire, so a handler that reaches FireEvents again does not fire
        // the same event twice.
        _next_event += _direction;
        Fire(event);
    }
}

void CTransformEffect::TurnEvents(float u)
{
    const int count = static_cast<int>(_events.size());
    // After a turn the cursor goes to the nearest event strictly beyond u in the new direction, so
    // events at exactly u, already fired on the way in, do not fire again. Example: events 0.2,
    // 0.5 and 1.0 with u 1.0, turning backward, give cursor 1.
    if (_direction < 0) {
        _next_event = count - 1;
        while (_next_event >= 0 && _events[_next_event].t >= u)
            --_next_event;
    } else {
        _next_event = 0;
        while (_next_event < count && _events[_next_event].t <= u)
            ++_next_event;
    }
}

void CTransformEffect::Fire(const STransformEvent& event) const
{
    // Each kind goes to its receiver only when that receiver exists; any other kind is ignored.
    switch (event.kind) {
    case STransformEvent::EFFECT_EVENT:
        if (GetTarget())
            GetTarget()->OnEffectEvent(event.id, event.param, event.param2);
        break;
    case STransformEvent::GLOBAL_EVENT:
        if (engine::observers.IsValid())
            engine::observers->Notify(event.id, event.param, event.param2);
        break;
    case STransformEvent::PLAY_SOUND:
        if (engine::media.IsValid())
            engine::media->PlaySound(event.param.ToStringCopy());
        break;
    default:
        break;
    }
}

} // namespace ovra
