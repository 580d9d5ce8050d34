#pragma once

// Records of the user events that the player object keeps whole without reading them: a trophy
// of the player's trophy map and the saved state of one user event. The user events give them
// their fields, and their serialize bodies the fields to save; until then they save nothing.
struct TrophyData {
    template <class Archive>
    void serialize(Archive&, unsigned)
    {
    }
};
struct UserEventStateData {
    template <class Archive>
    void serialize(Archive&, unsigned)
    {
    }
};
