#pragma once

#include "mixer/mixer.h"

#include <memory>
#include <vector>

namespace mixer {

// Objects addressed by handles: the low 16 bits are the slot + 1, the high 16 bits the slot's
// generation, which moves on whenever the slot is freed or its object is reissued.
template <class T>
class HandleTable {
public:
    Handle Add(std::unique_ptr<T> object)
    {
        size_t slot = FreeSlot();
        if (slot >= max_slots)
            return 0;
        if (slot == _slots.size())
            _slots.emplace_back();
        _slots[slot].object = std::move(object);
        return MakeHandle(slot);
    }

    T* Get(Handle handle) const
    {
        const Slot* slot = Find(handle);
        return slot ? slot->object.get() : nullptr;
    }

    bool Remove(Handle handle)
    {
        Slot* slot = Find(handle);
        if (!slot)
            return false;
        slot->object.reset();
        ++slot->generation;
        return true;
    }

    // The same object under a new handle; the old handle no longer answers.
    Handle Reissue(Handle handle)
    {
        Slot* slot = Find(handle);
        if (!slot)
            return 0;
        ++slot->generation;
        return MakeHandle(static_cast<size_t>(slot - _slots.data()));
    }

    template <class F>
    void ForEach(F&& visit)
    {
        for (Slot& slot : _slots)
            if (slot.object)
                visit(*slot.object);
    }

private:
    static constexpr size_t max_slots = 0xFFFF;

    struct Slot {
        std::unique_ptr<T> object;
        uint16_t generation = 1;
    };

    size_t FreeSlot() const
    {
        for (size_t i = 0; i < _slots.size(); ++i)
            if (!_slots[i].object)
                return i;
        return _slots.size() < max_slots ? _slots.size() : max_slots;
    }

    Handle MakeHandle(size_t slot) const
    {
        if (slot >= max_slots)
            return 0;
        return (Handle(_slots[slot].generation) << 16) | Handle(slot + 1);
    }

    Slot* Find(Handle handle)
    {
        return const_cast<Slot*>(static_cast<const HandleTable*>(this)->Find(handle));
    }

    const Slot* Find(Handle handle) const
    {
        size_t index = handle & 0xFFFF;
        if (index == 0 || index > _slots.size())
            return nullptr;
        const Slot& slot = _slots[index - 1];
        if (!slot.object || slot.generation != uint16_t(handle >> 16))
            return nullptr;
        return &slot;
    }

    std::vector<Slot> _slots;
};

} // namespace mixer
