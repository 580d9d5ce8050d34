#pragma once

namespace ovra::effects_impl {

// The interval holding t among count intervals whose ascending starts start_of(i) gives: the
// last one that starts at or before t; before the first start, the first. The interval found
// last is tried first, then its neighbours, so times that move a little each frame cost a
// comparison or two; only jumps search.
template <class StartOf>
int find_interval(int count, int cached, float t, StartOf start_of)
{
    const auto holds = [&](int i) {
        return (i == 0 || start_of(i) <= t) && (i == count - 1 || t < start_of(i + 1));
    };
    if (holds(cached))
        return cached;
    if (cached + 1 < count && holds(cached + 1))
        return cached + 1;
    if (cached > 0 && holds(cached - 1))
        return cached - 1;
    // The last start at or before t, in [0, count - 1].
    int low = 0, high = count - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (start_of(middle) <= t)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace ovra::effects_impl
