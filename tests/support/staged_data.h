#pragma once

#include <filesystem>
#include <set>
#include <string>

// The game's data as the build stages it for its archive, beside the test programs.
std::filesystem::path StagedDataFolder();
// The built program's folder, where the data that ships outside the archive lies beside it (the
// soundtracks the game plays its music from).
std::filesystem::path ProgramFolder();
// The text of a staged file, by its path in the archive; a missing or empty file fails the test.
std::string StagedDataText(const std::string& path);
// The values of the attribute on the elements at the path below the root of a staged XML file.
std::set<std::string> StagedDataNames(const std::string& path, const std::string& root,
                                      const std::string& elements, const char* attribute);
