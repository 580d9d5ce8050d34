#pragma once

namespace ovra::core {

// Keeps a process-wide list of every live T (newest first), so an owner can walk them all:
// the graphics device rebuilds its textures and buffers this way after a device loss.
// The list holds no reference. T derives from object_chain<T>.
template <class T>
class object_chain {
public:
    object_chain() { link(); }
    object_chain(const object_chain&) { link(); }
    object_chain& operator=(const object_chain&) { return *this; }
    virtual ~object_chain() { unlink(); }

    static T* chain_head() { return as_item(_head); }
    T* chain_next() const { return as_item(_next); }

    // Calls fn(T&) on every live T, newest first. The next link is read before fn runs, so fn
    // may destroy the object it is given.
    template <class Fn>
    static void for_each_in_chain(Fn&& fn)
    {
        for (object_chain* link = _head; link;) {
            object_chain* next = link->_next;
            fn(*as_item(link));
            link = next;
        }
    }

private:
    // Links are kept as the base type: T is not constructed yet while its base links itself.
    static T* as_item(object_chain* link) { return link ? static_cast<T*>(link) : nullptr; }

    void link()
    {
        _next = _head;
        if (_head)
            _head->_prev = this;
        _head = this;
        _linked = true;
    }

    void unlink()
    {
        if (!_linked)
            return;
        if (_next)
            _next->_prev = _prev;
        if (_prev)
            _prev->_next = _next;
        else
            _head = _next;
        _linked = false;
        _next = _prev = nullptr;
    }

    bool _linked = false;
    object_chain* _next = nullptr;
    object_chain* _prev = nullptr;
    static inline object_chain* _head = nullptr;
};

} // namespace ovra::core
