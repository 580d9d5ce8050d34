#include "particles/curve.h"

#include <utility>

namespace particles {

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys))
{
    if (_keys.empty())
        _keys.push_back({0.0f, 1.0f});
}

float Curve::at(float t) const
{
    if (t <= _keys.front().t)
        return _keys.front().value;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const CurveKey& a = _keys[i - 1];
        const CurveKey& b = _keys[i];
        if (t < b.t) {
            // In double: the difference of two keys near the float limit does not fit a float.
            const double span = static_cast<double>(b.t) - a.t;
            return span > 0.0 ? static_cast<float>(a.value + (static_cast<double>(b.value) - a.value) *
                                                                 (static_cast<double>(t) - a.t) / span)
                              : b.value;
        }
    }
    return _keys.back().value;
}

} // namespace particles
