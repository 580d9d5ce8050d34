#pragma once

#include "core/singleton.h"
#include "core/variant.h"

namespace ovra {

// Receives notifications of an integer kind; arguments the poster did not give arrive empty.
class IObserver {
public:
    virtual void OnNotify(int kind, const core::variant& a, const core::variant& b) = 0;
    virtual ~IObserver() = default;
};

// The notification hub. Kind 0 stands for every kind when subscribing or unsubscribing.
// Subscribers of every kind are served first, then those of the posted kind, each in the order
// they subscribed. It never owns an observer: each must unsubscribe before it is destroyed.
class IObservers {
public:
    virtual void AddObserver(IObserver* observer, int kind) = 0;
    // A subscriber of every kind cannot drop a single kind; kind 0 ends every subscription.
    virtual void RemoveObserver(IObserver* observer, int kind) = 0;
    virtual void Notify(int kind, core::variant a, core::variant b) = 0;
    virtual void Notify(int kind, core::variant a) = 0;
    virtual void Notify(int kind) = 0;
    virtual ~IObservers() = default;
};

// An observer subscribed to up to three kinds for its whole lifetime (0 among them: every
// kind). Derived classes implement OnNotify.
class AObserver : public IObserver {
public:
    AObserver(int kind1, int kind2, int kind3);
    ~AObserver() override;

    AObserver(const AObserver&) = delete;
    AObserver& operator=(const AObserver&) = delete;
};

namespace engine_impl {

class IObserversProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IObservers> GetObservers() = 0;
};

core::singleton_ref<IObserversProvider> CreateObserversSystem();

} // namespace engine_impl
} // namespace ovra
