#pragma once

#include "core/noncopyable.h"

#include <new>
#include <utility>

namespace ovra::core {

// The flag a singleton_ref points at when it refers to nothing.
inline const bool constant_false = false;

// Base interface of every holder of a singleton (the managers and providers of engine parts).
class ISingleton {
public:
    virtual const bool* GetAliveFlag() const = 0;
    virtual void Destroy() = 0;
    virtual ~ISingleton() = default;
};

// A reference to an interface owned by a singleton: the interface and the owner's alive flag.
// It owns nothing; copying it is free.
template <class I>
struct singleton_ref {
    I* _ptr = nullptr;
    const bool* _alive = &constant_false;

    I* operator->() const { return _ptr; }
    bool IsValid() const { return *_alive; }
};

class singleton_common : private noncopyable {
public:
    virtual ~singleton_common() = default;
};

// The one instance of T and its alive flag. An exit teardown frees an instance that shut-down
// left alive (an aborted start-up, an escaped failure) after the program entry returns.
template <class T>
class singleton : public singleton_common {
public:
    static inline T* instance = nullptr;
    static inline bool created = false;

    static void destroy_instance()
    {
        if (instance)
            delete instance;
        created = false;
        instance = nullptr;
    }

    static void register_exit_teardown() { (void)&_exit_teardown; }

private:
    struct exit_teardown {
        ~exit_teardown()
        {
            if (created)
                destroy_instance();
        }
    };
    static inline exit_teardown _exit_teardown;
};

// Implements the ISingleton operations of a manager or provider interface for the part T.
// A part derives from its public interfaces, then managed_singleton<T, ItsManager>.
template <class T, class Manager>
class managed_singleton : public Manager, public singleton<T> {
public:
    const bool* GetAliveFlag() const override { return &singleton<T>::created; }
    void Destroy() override { singleton<T>::destroy_instance(); }

protected:
    template <class I>
    singleton_ref<I> interface_ref(I* iface) const
    {
        return {iface, &singleton<T>::created};
    }
};

// The factory of every engine part: constructs T from its description, records it as the
// instance and returns its holder interface. A constructor that fails throws.
template <class T, class Holder, class... Args>
singleton_ref<Holder> make_singleton(Args&&... args)
{
    singleton<T>::register_exit_teardown();
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object) {
        singleton<T>::created = true;
    } else {
        if (singleton<T>::instance)
            delete singleton<T>::instance;
        singleton<T>::created = false;
    }
    singleton<T>::instance = object;
    if (!object)
        return {};
    Holder* holder = object;
    return {holder, holder->GetAliveFlag()};
}

// The process-wide cell of one public interface.
template <class I>
inline singleton_ref<I> interface_cell{};

// Reads the cell of I. `->` is unchecked and null once the part is gone; code that may run
// while the part is missing tests IsValid() first.
template <class I>
struct accessor {
    I* operator->() const { return interface_cell<I>._ptr; }
    I* get() const { return interface_cell<I>._ptr; }
    bool IsValid() const { return *interface_cell<I>._alive; }

    static void Fill(singleton_ref<I> ref) { interface_cell<I> = ref; }
    static void Clear() { interface_cell<I> = {}; }
};

} // namespace ovra::core
