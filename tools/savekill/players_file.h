#pragma once

#include <string>
#include <vector>

// What the players' file holds, read as the game reads it, without changing it.
struct PlayersFile {
    bool whole = false; // every record whole, up to its end
    std::vector<std::string> names;
};
PlayersFile ReadPlayersFile(const std::string& path);

// Gives the file the first player's saved game under each of the names, the first current,
// through the game's own safe write. False when the file holds no player or was not written.
bool CopyFirstPlayer(const std::string& path, const std::vector<std::string>& names);

// Damages one byte in the middle of the last player's record, as a disk may, so that its
// checksum fails; the file is written through the game's own safe write. The players that still
// read; none when the file holds no player or was not written.
std::vector<std::string> DamageLastPlayer(const std::string& path);

// The files of the folder that a writer has not committed yet.
int CountTemporaries(const std::string& folder);
