#pragma once

#include "core/accessors.h"

// Puts an object of the caller's into an accessor's cell for the life of the scope: a tool or a
// test that drives the engine by hand fills the cells the engine's own start would.
template <class I>
class scoped_cell {
public:
    explicit scoped_cell(I* object) { ovra::core::accessor<I>::Fill({object, &_alive}); }
    scoped_cell(const scoped_cell&) = delete;
    scoped_cell& operator=(const scoped_cell&) = delete;
    ~scoped_cell() { ovra::core::accessor<I>::Clear(); }

private:
    static inline const bool _alive = true;
};
