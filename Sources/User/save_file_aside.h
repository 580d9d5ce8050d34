#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// The copies of a save file kept beside it: a file that did not load is given a second name that
// says why ("<name>.damaged", "<name>.too-large", or ".<tag>.N"), and stays where it is until its
// replacement is committed, so no moment leaves the game without it.

// "<path>.<tag>", or "<path>.<tag>.N" with the first N that no file has; empty when none is free.
std::string FreeNameBeside(const std::string& path, const char* tag);

// Gives the file at path a second name of the tag: a hard link, or a copy where the file system
// has none. When one of the tag's names is that file already, that name. Empty when it could not
// be kept (a full disk): the file is then not to be replaced.
std::string KeepAside(const std::string& path, const char* tag);

// The files kept beside path under these tags, the newest first.
std::vector<std::string> KeptCopies(const std::string& path,
                                    std::initializer_list<const char*> tags);

// The whole file; nothing when it cannot be read or holds more than max_bytes (too_large then
// says so), in which case no more than that is ever read.
std::optional<std::vector<char>> ReadBounded(const std::string& path, size_t max_bytes,
                                             bool& too_large);
