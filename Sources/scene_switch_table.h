#pragma once

#include <optional>

// Where the game goes when a scene ends: the next scene and the entry parameter it starts with.
struct SceneSwitch {
    int scene = 0;
    int param = 0;

    bool operator==(const SceneSwitch&) const = default;
};

// The next scene after `current` ended with `result`; `previous` is the scene that was current
// before `current` (only the city looks at it: it goes back where it was entered from).
// Empty for a combination the table does not name: the run ends.
std::optional<SceneSwitch> NextScene(int current, int result, int previous);
