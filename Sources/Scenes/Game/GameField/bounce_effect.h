#pragma once

#include "effects/effect.h"

namespace ovra {
class CXmlNode;
}

// How landed chips bounce, shared by every bounce: read once from the game settings.
struct BounceSettings {
    float height = 10.0f;           // how far a chip jumps up, screen units
    float time = 0.5f;              // seconds of the jump up, and again of the fall back
    float row_delay = 0.1f;         // start delay per row above the reference row
    float flattening_time = 1.5f;   // seconds of the squash
    float flattening_scale = -0.8f; // vertical signed scale at the deepest squash
};

// Reads the "BounceEffect" element under the game settings' "Common" element; an absent
// attribute (or element) takes its default, not the value in force.
void ReadBounceSettings(const ovra::CXmlNode& common);
const BounceSettings& GetBounceSettings();

// The landing bounce of a chip: it squashes, jumps up while it regains its shape, falls back and
// detaches itself. Rows start one after the other from the reference row (the lowest landed
// chip's) upwards, one row delay each.
class CBounceEffect : public ovra::AEffect {
public:
    CBounceEffect(int row, int reference_row);

    void OnAttached() override { Start(); }
    void Reset(int to_end) override;
    boost::shared_ptr<ovra::AEffect> Clone() const override;

protected:
    void Apply(float dt, int mask, ovra::STransformState& state) override;

private:
    explicit CBounceEffect(float delay);

    float _time = 0.0f;
    float _delay;
};
