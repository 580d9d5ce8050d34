#pragma once

#include <filesystem>
#include <string>

// The game's data as the build stages it for its archive, beside the test programs.
std::filesystem::path StagedDataFolder();
// The text of a staged file, by its path in the archive; a missing or empty file fails the test.
std::string StagedDataText(const std::string& path);
