/*
 * Routes each notification first to the subscribers of every kind (kind 0), then to that kind's
 * own list. An observer is kept in only one of the two, so it hears each notification once.
 */
#pragma once

#include "engine/observers.h"
#include "systems/observers/impl/observer_list.h"

#include <map>

namespace ovra::engine_impl {

class CObserversSystem : public IObservers,
                         public core::managed_singleton<CObserversSystem, IObserversProvider> {
public:
    void AddObserver(IObserver* observer, int kind) override;
    void RemoveObserver(IObserver* observer, int kind) override;
    void Notify(int kind, core::variant a, core::variant b) override;
    void Notify(int kind, core::variant a) override;
    void Notify(int kind) override;

    core::singleton_ref<IObservers> GetObservers() override
    {
        return interface_ref<IObservers>(this);
    }

private:
    void RemoveFromEveryKind(const IObserver* observer);

    // While an observer is here, adding or removing it for a single kind does nothing.
    ObserverList _all;
    // A kind's list is made on its first subscription and kept, possibly empty.
    std::map<int, ObserverList> _by_kind;
};

} // namespace ovra::engine_impl
