#pragma once

#include <string>

class CUserProfiles;

// Deletes the named player and saves the profiles. When that was the current player, the first
// player left becomes current, so that play never goes on without one; when none is left the
// menu has to ask for a new player. False when there is no such player, the profiles could not
// be saved or the next player's game did not load (each is logged).
bool DeleteProfileKeepingACurrentPlayer(CUserProfiles& profiles, const std::string& name);
