#pragma once

#include <functional>
#include <string>

class CUser;

// Players the game's tests start from, made by the game's own code.

// The first epoch's town built up to its second building, which brings the hammer's ball and
// the hammer's slot, and the hammer charged to `charge`. For a player in the adventure.
void BuildTownUpToTheHammer(CUser& user, int charge);

// The profiles file the game keeps for one player under the name, made as the game makes it:
// the game started in-process over its staged data with a save folder of its own, the player
// added and made current, shaped by `shape`, saved and the game stopped. The file's bytes;
// empty (with a failure of the test) when the player could not be made or saved.
std::string ProfilesFileOfOnePlayer(const std::string& name,
                                    const std::function<void(CUser&)>& shape);
