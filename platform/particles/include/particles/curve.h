#pragma once

#include <vector>

namespace particles {

struct CurveKey {
    float t = 0.0f; // fraction of a particle's life, 0 to 1
    float value = 0.0f;
};

// A value over a particle's life: linear between keys, held flat before the first key and
// after the last. Keys are in ascending t.
class Curve {
public:
    explicit Curve(float constant = 1.0f) : _keys{{0.0f, constant}} {}
    explicit Curve(std::vector<CurveKey> keys);

    float at(float t) const;
    const std::vector<CurveKey>& keys() const { return _keys; }

private:
    std::vector<CurveKey> _keys;
};

} // namespace particles
