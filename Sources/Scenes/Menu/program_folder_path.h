#pragma once

#include <optional>
#include <string>

// A folder of ours named by data, below the program's folder: the name is a relative path of
// plain parts ("Wallpapers", "Extras/Music": letters, digits, spaces, '_', '-' and '.', joined
// by '/'), never "..", absolute or written with other separators. An empty name is the
// program's folder itself. The answer is the canonical path of an existing folder that lies
// inside the program's folder (links followed); nothing otherwise, with a warning.
std::optional<std::string> ProgramSubfolder(const std::string& program_folder,
                                            const std::string& name);
