#pragma once

#include "core/variant.h"

#include <optional>
#include <string>

// Posted when a rule queues a hint or a tutorial: the slot in the hint queue, and the name of
// the scene that is to show it (empty for any).
inline constexpr int hint_queued_notification = 100;

// The slot that a hint notification (slot, scene name) announces for the named scene; none when
// the hint is meant for another scene. An empty name means any scene; a slot that is no integer
// counts as 0.
inline std::optional<int> HintSlotFor(const std::string& scene, const ovra::core::variant& slot,
                                      const ovra::core::variant& target)
{
    if (target.GetType() == ovra::core::variant::text && !target.GetString().empty() &&
        target.GetString() != scene)
        return std::nullopt;
    return slot.GetType() == ovra::core::variant::integer ? slot.GetInt() : 0;
}
