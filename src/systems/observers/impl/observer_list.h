#pragma once

#include "engine/observers.h"

#include <memory>
#include <vector>

namespace ovra::engine_impl {

// The subscribers of one kind in slot order. A removal leaves an empty slot that the next
// subscriber takes, so positions never move while a notification walks the list.
class ObserverList {
public:
    bool Contains(const IObserver* observer) const;
    // False when the observer is already in the list.
    bool Add(IObserver* observer);
    // False when the observer is not in the list.
    bool Remove(const IObserver* observer);
    // Calls every subscriber present when its slot is reached, over the slots that existed
    // when the post began. Safe against subscriptions, removals and posts from inside OnNotify.
    void Post(int kind, const core::variant& a, const core::variant& b) const;

private:
    bool HasSubscribers() const;

    // Shared so that a post keeps the array alive whatever its receivers do.
    std::shared_ptr<std::vector<IObserver*>> _slots;
    int _free = 0;
};

} // namespace ovra::engine_impl
