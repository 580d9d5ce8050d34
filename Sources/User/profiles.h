#pragma once

// What the application asks of the player profiles. This stand-in has no save tree and so
// saves nothing; the profiles replace it.
class CUserProfiles {
public:
    bool HasSerializable() const { return false; }
    void SaveCurUser() {}
};
