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

// The players the next start of the game has from the folder's players' file, its backup or a
// copy kept aside, as a kill left them, with those it offers back; found by that start's own
// load, which may rewrite the files as the game's start does.
std::vector<std::string> PlayersOfTheNextStart(const std::string& path);

// Writes the file anew as a build of the first layout wrote it (no end record), with only its
// first `kept` players, and the whole file as its backup: a file cut between two players, which
// the start offers the others back from. The names of the whole file; none when it held no more
// than `kept` players or was not written.
std::vector<std::string> CutToEarlierLayout(const std::string& path, size_t kept);

// The files of the folder that a writer has not committed yet.
int CountTemporaries(const std::string& folder);
