#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovra {

// A walk over a container's children by position that stays on course while the visited
// children add, remove or reorder siblings: the container reports every insertion, erasure and
// new order to all walks in progress, and each walk shifts its position so that it goes on with
// the child that would have come next before the change. After a new order the children already
// visited are no longer one run from the start, so the walk then marks what it has settled
// position by position and visits every other child once. Walks nest (a callback may start
// another walk), so the running ones form a stack linked through the container's head pointer.
class CChildWalk {
public:
    enum EDirection { FORWARD, BACKWARD };

    // The walk lives on the caller's stack and unlinks itself in its destructor; GCC cannot
    // see that and warns about the head keeping its address.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    CChildWalk(CChildWalk*& head, EDirection direction, int32_t child_count)
        : _head(head), _next(head), _direction(direction), _count(child_count),
          _visited(direction == FORWARD ? -1 : child_count)
    {
        _head = this;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    ~CChildWalk() { _head = _next; }
    CChildWalk(const CChildWalk&) = delete;
    CChildWalk& operator=(const CChildWalk&) = delete;

    // The position of the next child to visit, or -1 when the walk is over.
    int32_t Next()
    {
        if (!_settled.empty())
            return NextUnsettled();
        if (_direction == FORWARD)
            return ++_visited < _count ? _visited : -1;
        return --_visited >= 0 ? _visited : -1;
    }

    // Called for every walk in progress after a child was inserted at or erased from position.
    void OnInserted(int32_t position, int32_t child_count)
    {
        for (CChildWalk* walk = this; walk; walk = walk->_next)
            walk->Inserted(position, child_count);
    }
    void OnErased(int32_t position, int32_t child_count)
    {
        for (CChildWalk* walk = this; walk; walk = walk->_next)
            walk->Erased(position, child_count);
    }

    void OnCleared()
    {
        for (CChildWalk* walk = this; walk; walk = walk->_next)
            walk->Cleared();
    }

    // Called for every walk in progress after the children took a new order; from[i] is the
    // old position of the child now at position i.
    void OnReordered(const std::vector<int32_t>& from)
    {
        for (CChildWalk* walk = this; walk; walk = walk->_next)
            walk->Reordered(from);
    }

private:
    void Cleared()
    {
        _settled.clear();
        _count = 0;
        _visited = _direction == FORWARD ? -1 : 0;
    }
    void Inserted(int32_t position, int32_t child_count)
    {
        // A child inserted behind the walk (at or before the visited position going forwards,
        // after it going backwards) waits for the next frame.
        if (!_settled.empty())
            _settled.insert(_settled.begin() + position,
                            (position <= _visited) == (_direction == FORWARD));
        if (position <= _visited)
            ++_visited;
        _count = child_count;
    }
    void Erased(int32_t position, int32_t child_count)
    {
        if (!_settled.empty())
            _settled.erase(_settled.begin() + position);
        // Erasing the visited child itself: forwards, its follower slides into its place and
        // must be the next one visited; backwards, the next one is already below it.
        if (position < _visited || (position == _visited && _direction == FORWARD))
            --_visited;
        _count = child_count;
    }
    void Reordered(const std::vector<int32_t>& from)
    {
        if (_settled.empty()) {
            _settled.resize(static_cast<size_t>(_count));
            for (int32_t at = 0; at < _count; ++at)
                _settled[at] = _direction == FORWARD ? at <= _visited : at >= _visited;
        }
        std::vector<bool> settled(from.size());
        int32_t visited = _direction == FORWARD ? -1 : static_cast<int32_t>(from.size());
        for (size_t at = 0; at < from.size(); ++at) {
            settled[at] = _settled[static_cast<size_t>(from[at])];
            if (from[at] == _visited)
                visited = static_cast<int32_t>(at);
        }
        _settled.swap(settled);
        _visited = visited;
    }
    // The first child not yet settled in the walk's direction.
    int32_t NextUnsettled()
    {
        const int32_t size = static_cast<int32_t>(_settled.size());
        for (int32_t step = 0; step < size; ++step) {
            const int32_t at = _direction == FORWARD ? step : size - 1 - step;
            if (!_settled[static_cast<size_t>(at)]) {
                _settled[static_cast<size_t>(at)] = true;
                _visited = at;
                return at;
            }
        }
        return -1;
    }

    CChildWalk*& _head;
    CChildWalk* _next;
    EDirection _direction;
    int32_t _count;
    int32_t _visited;
    // Per position, visited or left for the next frame; kept only after a new order.
    std::vector<bool> _settled;
};

} // namespace ovra
