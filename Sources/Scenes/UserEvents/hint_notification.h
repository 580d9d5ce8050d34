#pragma once

// Posted when a rule queues a hint or a tutorial: the slot in the hint queue, and the name of
// the scene that is to show it (empty for any).
inline constexpr int hint_queued_notification = 100;
