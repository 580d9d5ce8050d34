/*
 * Keeps one kind's subscribers in a shared array of slots. A removal blanks a slot and counts it
 * free, and an addition reuses a blank slot before the array grows.
 */
#include "systems/observers/impl/observer_list.h"

#include <algorithm>

namespace ovra::engine_impl {
namespace {

constexpr std::size_t initial_room = 10;

} // namespace

bool ObserverList::HasSubscribers() const
{
    // The subscribers are the slots that are not blank; no array means no subscribers.
    return _slots && _slots->size() > static_cast<std::size_t>(_free);
}

bool ObserverList::Contains(const IObserver* observer) const
{
    return HasSubscribers() && std::ranges::find(*_slots, observer) != _slots->end();
}

bool ObserverList::Add(IObserver* observer)
{
    if (!_slots) {
        _slots = std::make_shared<std::vector<IObserver*>>();
        _slots->reserve(initial_room);
    } else if (Contains(observer)) {
        return false;
    }
    if (_free == 0) {
        _slots->push_back(observer);
    } else {
        *std::ranges::find(*_slots, nullptr) = observer;
        --_free;
    }
    return true;
}

bool ObserverList::Remove(const IObserver* observer)
{
    if (!HasSubscribers())
        return false;
    const auto slot = std::ranges::find(*_slots, observer);
    if (slot == _slots->end())
        return false;
    *slot = nullptr;
    ++_free;
    return true;
}

void ObserverList::Post(int kind, const core::variant& a, const core::variant& b) const
{
    if (!HasSubscribers())
        return;
    const std::shared_ptr<std::vector<IObserver*>> slots = _slots;
    // Slots appended during the pass lie beyond count and are not called in this post.
    const std::size_t count = slots->size();
    // By position, not by iterator: a subscription during the pass may grow the array.
    for (std::size_t position = 0; position < count; ++position) {
        if (IObserver* observer = (*slots)[position])
            observer->OnNotify(kind, a, b);
    }
}

} // namespace ovra::engine_impl
