#pragma once

#include <climits>
#include <cmath>
#include <concepts>

namespace data_guard {

// Toward zero like a cast, but held to int's range; not a number gives 0. For values from
// data or from callers, where a plain cast of an out-of-range float is undefined.
template <std::floating_point Real>
int saturate_to_int(Real v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<Real>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<Real>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace data_guard
