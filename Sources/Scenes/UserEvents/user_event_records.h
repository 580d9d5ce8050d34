#pragma once

// Records of the user events that the player object keeps whole without reading them: a trophy
// of the player's trophy map and the saved state of one user event. The user events give them
// their fields.
struct TrophyData {};
struct UserEventStateData {};
