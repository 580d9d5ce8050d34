#pragma once

#include <cstdint>

namespace ovra {

// A walk over a container's children by position that stays on course while the visited
// children add or remove siblings: the container reports every insertion and erasure to all
// walks in progress, and each walk shifts its position so that it goes on with the child that
// would have come next before the change. Walks nest (a callback may start another walk), so
// the running ones form a stack linked through the container's head pointer.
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

private:
    void Cleared()
    {
        _count = 0;
        _visited = _direction == FORWARD ? -1 : 0;
    }
    void Inserted(int32_t position, int32_t child_count)
    {
        if (position <= _visited)
            ++_visited;
        _count = child_count;
    }
    void Erased(int32_t position, int32_t child_count)
    {
        // Erasing the visited child itself: forwards, its follower slides into its place and
        // must be the next one visited; backwards, the next one is already below it.
        if (position < _visited || (position == _visited && _direction == FORWARD))
            --_visited;
        _count = child_count;
    }

    CChildWalk*& _head;
    CChildWalk* _next;
    EDirection _direction;
    int32_t _count;
    int32_t _visited;
};

} // namespace ovra
