#include "systems/observers/impl/observers_system_impl.h"

namespace ovra::engine_impl {

void CObserversSystem::AddObserver(IObserver* observer, int kind)
{
    if (kind != 0) {
        if (!_all.Contains(observer))
            _by_kind[kind].Add(observer);
        return;
    }
    // A subscriber of every kind leaves its single kinds so it hears each notification once.
    if (_all.Add(observer))
        RemoveFromEveryKind(observer);
}

void CObserversSystem::RemoveObserver(IObserver* observer, int kind)
{
    if (kind != 0) {
        if (_all.Contains(observer))
            return;
        const auto list = _by_kind.find(kind);
        if (list != _by_kind.end())
            list->second.Remove(observer);
        return;
    }
    if (!_all.Remove(observer))
        RemoveFromEveryKind(observer);
}

void CObserversSystem::Notify(int kind, core::variant a, core::variant b)
{
    _all.Post(kind, a, b);
    // Looked up only now: a receiver of the first pass may have made this kind's list.
    const auto list = _by_kind.find(kind);
    if (list != _by_kind.end())
        list->second.Post(kind, a, b);
}

void CObserversSystem::Notify(int kind, core::variant a) { Notify(kind, std::move(a), {}); }

void CObserversSystem::Notify(int kind) { Notify(kind, {}, {}); }

void CObserversSystem::RemoveFromEveryKind(const IObserver* observer)
{
    for (auto& [kind, list] : _by_kind)
        list.Remove(observer);
}

core::singleton_ref<IObserversProvider> CreateObserversSystem()
{
    return core::make_singleton<CObserversSystem, IObserversProvider>();
}

} // namespace ovra::engine_impl
