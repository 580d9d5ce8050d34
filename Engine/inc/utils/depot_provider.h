#pragma once

#include "core/noncopyable.h"
#include "core/report.h"

#include <new>
#include <utility>

namespace ovra {

// The holder of one long-lived game object (a data depot, the player, the profiles...). The
// object is created on request, read by everyone through Get (null before its creation and
// after it was freed) and deleted on request, or at the latest when the holder goes at program
// exit. The deleter is taken where the object is created, so the holder and Destroy also work
// where the object's class is only declared.
template <class T>
class depot_provider : private core::noncopyable {
public:
    constexpr depot_provider() = default;
    virtual ~depot_provider() { Free(); }

    // Makes a new T from the arguments. An object still held is freed first, so nothing leaks.
    // An allocation that fails is a fatal report.
    template <class... Args>
    T* Create(Args&&... args)
    {
        Free();
        _object = new (std::nothrow) T(std::forward<Args>(args)...);
        _deleter = [](T* object) { delete object; };
        if (!_object)
            core::report(core::report_crush, true, __FILE__, __LINE__, "fail allocation");
        return _object;
    }

    // Frees the object; an empty holder stays empty.
    virtual void Destroy() { Free(); }

    T* Get() const { return _object; }

private:
    // Readers see null while the object's destructor runs.
    void Free()
    {
        T* object = std::exchange(_object, nullptr);
        if (object)
            _deleter(object);
    }

    T* _object = nullptr;
    void (*_deleter)(T*) = nullptr;
};

} // namespace ovra
