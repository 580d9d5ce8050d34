/*
 * Holds one counted reference to an object through its AddRef and Release. The reference is taken
 * on construction from a raw pointer or a copy, and given back on destruction or reassignment.
 * Moves hand the reference over without touching the count.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace ovra::core {

// Intrusive pointer over IReferrable-like objects (anything with AddRef and Release).
template <class T>
class ref_ptr {
public:
    ref_ptr() = default;
    ref_ptr(std::nullptr_t) {}
    // A raw pointer gains a reference here; a caller that holds its own reference must still
    // release it.
    ref_ptr(T* ptr) : _ptr(ptr)
    {
        if (_ptr)
            _ptr->AddRef();
    }
    ref_ptr(const ref_ptr& other) : ref_ptr(other._ptr) {}
    // Accepts ref_ptr<U> whenever U* converts to T*, taking a fresh reference.
    template <class U>
    ref_ptr(const ref_ptr<U>& other) : ref_ptr(other.get())
    {
    }
    ref_ptr(ref_ptr&& other) noexcept : _ptr(std::exchange(other._ptr, nullptr)) {}
    ~ref_ptr()
    {
        if (_ptr)
            _ptr->Release();
    }

    // AddRef the new pointee before releasing the old one, so self-assignment is safe.
    ref_ptr& operator=(T* ptr)
    {
        if (ptr)
            ptr->AddRef();
        T* old = std::exchange(_ptr, ptr);
        if (old)
            old->Release();
        return *this;
    }
    ref_ptr& operator=(const ref_ptr& other) { return *this = other._ptr; }
    ref_ptr& operator=(ref_ptr&& other) noexcept
    {
        if (this != &other) {
            // The self-move check matters: without it, old would equal the taken pointer and the
            // only reference held would be released.
            T* old = std::exchange(_ptr, std::exchange(other._ptr, nullptr));
            if (old)
                old->Release();
        }
        return *this;
    }

    T* operator->() const { return _ptr; }
    T& operator*() const { return *_ptr; }
    T* get() const { return _ptr; }
    explicit operator bool() const { return _ptr != nullptr; }
    bool operator==(const ref_ptr& other) const { return _ptr == other._ptr; }
    bool operator==(std::nullptr_t) const { return _ptr == nullptr; }

private:
    T* _ptr = nullptr;
};

} // namespace ovra::core
