/*
 * Runs the landing bounce of a chip from one shared settings record. ReadBounceSettings fills the
 * record; each effect keeps only its clock and its row delay. Apply finds the phase holding the
 * current time: the squash, then the rise while the scale returns, then the fall. After the fall
 * it writes the rest values and detaches itself.
 */
#include "Scenes/Game/GameField/bounce_effect.h"

#include "xml/xml_node.h"

namespace {

// Holds the struct's defaults until ReadBounceSettings runs.
BounceSettings bounce_settings;

void SetScaleY(float scale, int mask, ovra::STransformState& state)
{
    if (!(mask & ovra::SCALE))
        return;
    state._scale._base.y = scale;
    state._changes |= ovra::SCALE;
}

void OffsetY(float dy, int mask, ovra::STransformState& state)
{
    if (!(mask & ovra::POSITION))
        return;
    state._position._delta.y += dy;
    state._changes |= ovra::POSITION;
}

} // namespace

void ReadBounceSettings(const ovra::CXmlNode& common)
{
    const ovra::CXmlNode node = common.SelectNode("BounceEffect");
    const BounceSettings defaults;
    bounce_settings.height = node.GetFloat("height", defaults.height);
    bounce_settings.time = node.GetFloat("time", defaults.time);
    bounce_settings.row_delay = node.GetFloat("row_delay", defaults.row_delay);
    bounce_settings.flattening_time = node.GetFloat("flattening_time", defaults.flattening_time);
    bounce_settings.flattening_scale =
        node.GetFloat("flattening_scale", defaults.flattening_scale);
}

const BounceSettings& GetBounceSettings() { return bounce_settings; }

CBounceEffect::CBounceEffect(int row, int reference_row)
    : CBounceEffect(static_cast<float>(reference_row - row) * bounce_settings.row_delay)
{
}

CBounceEffect::CBounceEffect(float delay) : AEffect(nullptr), _delay(delay) {}

void CBounceEffect::Reset(int to_end)
{
    const BounceSettings& s = bounce_settings;
    // Jumping to the end sets the full length. With the default settings and no delay that is 2 ×
    // 0.5 + 1.5 = 2.5 s.
    _time = to_end ? 2.0f * s.time + _delay + s.flattening_time : 0.0f;
}

boost::shared_ptr<ovra::AEffect> CBounceEffect::Clone() const
{
    return boost::shared_ptr<ovra::AEffect>(new CBounceEffect(_delay));
}

void CBounceEffect::Apply(float dt, int mask, ovra::STransformState& state)
{
    const BounceSettings& s = bounce_settings;
    _time += dt;
    // Only the phase holding the new time is applied: a long frame skips those in between.
    const float t = _time - _delay;
    if (t <= 0.0f)
        return;
    if (t <= s.flattening_time) {
        // The signed scale goes from 0 to the flattening scale. With the defaults, at t = 0.75 s
        // it is -0.4.
        SetScaleY(t / s.flattening_time * s.flattening_scale, mask, state);
        return;
    }
    const float up = t - s.flattening_time;
    if (up <= s.time) {
        const float u = up / s.time;
        // Rising, the offset goes from 0 to -height while the squash eases back to 0.
        OffsetY(-u * s.height, mask, state);
        SetScaleY((1.0f - u) * s.flattening_scale, mask, state);
        return;
    }
    if (up < 2.0f * s.time) {
        // Falling, the offset goes from -height back to 0. With the defaults, at 0.75 s into the
        // jump it is 10 × 0.25 / 0.5 - 10 = -5.
        OffsetY(s.height * (up - s.time) / s.time - s.height, mask, state);
        return;
    }
    // Stopping runs the target's effect pass again, which starts the frame's record afresh: the
    // rest values are written after it.
    _time = 0.0f;
    Stop();
    // Each rest value is written only for the channels in the mask, like the phase values above.
    if (mask & ovra::SCALE) {
        state._scale._base = {0.0f, 0.0f};
        state._changes |= ovra::SCALE;
    }
    if (mask & ovra::POSITION) {
        state._position._delta = {0.0f, 0.0f};
        state._changes |= ovra::POSITION;
    }
    RemoveFromTarget();
}
