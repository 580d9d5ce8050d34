#pragma once

#include "core/geometry.h"

namespace ovra {

// What the effects of a graphic object changed this frame.
enum ETransformChange : int {
    POSITION = 1,
    AS_WHOLE = 2, // with POSITION: the whole object moves (emitters carry their particles)
    TRANSPARENCY = 4,
    SCALE = 8,
    ANGLE = 0x10,
    SIZE = 0x20,
};

// A value set by the owner or by absolute effects, and what relative effects add this frame.
template <class T>
struct SBaseDelta {
    T _base{};
    T _delta{};

    T Get() const { return _base + _delta; }
};

// The record that effects write each frame for a graphic object. Scales are signed steps.
struct STransformState {
    int _changes = 0; // ETransformChange bits
    SBaseDelta<core::point> _position;
    SBaseDelta<float> _transparency;
    SBaseDelta<core::point> _scale;
    SBaseDelta<float> _angle;
    core::point _size; // visible size as the effects see it
};

} // namespace ovra
