#pragma once

#include <algorithm>
#include <vector>

namespace ovra::kernel_impl {

// An ordered list of plain function pointers. Dispatch calls them in the order of registration
// until one returns true; the result tells whether one did.
template <class Fn>
class callback_list {
public:
    // Null entries are ignored; duplicates are kept.
    void add(Fn fn)
    {
        if (fn)
            _entries.push_back(fn);
    }

    void remove(Fn fn)
    {
        const auto found = std::find(_entries.begin(), _entries.end(), fn);
        if (found != _entries.end())
            _entries.erase(found);
    }

    template <class... Args>
    bool dispatch(const Args&... args) const
    {
        // A copy, so an entry may add or remove entries while it runs.
        const std::vector<Fn> entries = _entries;
        for (Fn fn : entries)
            if (fn(args...))
                return true;
        return false;
    }

    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

private:
    std::vector<Fn> _entries;
};

} // namespace ovra::kernel_impl
