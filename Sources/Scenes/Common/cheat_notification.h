#pragma once

// Posted by the application once per input frame while the named value "use_cheats" is set;
// the scenes and dialogs that have debug keys read the keyboard on it.
inline constexpr int cheat_keys_notification = 1;
