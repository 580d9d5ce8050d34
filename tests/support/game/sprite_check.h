#pragma once

#include <imaging/decode.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The sprites a data folder's settings name, checked as a player would see them drawn: each
// alias is cut by the resource scripts (Settings/graphics.xml and what it includes) from a
// texture that exists, shows something other than one flat colour, and is not drawn larger
// than it is cut (the control or layer item that stretches it up). A nine-slice panel frames
// any size from its parts, so only its parts are checked. One line per fault, naming the file
// of the settings, the alias and what is wrong.
std::vector<std::string> CheckSprites(const std::filesystem::path& data_folder);

// The faults one a line, for a failure message.
std::string Lines(const std::vector<std::string>& faults);

// The pixels of one sprite as the resource scripts cut it from its texture (blue, green, red,
// alpha); none when the alias, its texture or its rectangle does not exist.
std::optional<imaging::Image> SpritePicture(const std::filesystem::path& data_folder,
                                            const std::string& alias);
