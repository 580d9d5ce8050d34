#pragma once

#include <array>
#include <string>

// The save files of the game, each in the save folder under its own name.
inline constexpr const char* profiles_file_name = "profiles.xml";
inline constexpr const char* hiscores_file_name = "hiscores.xml";
inline constexpr const char* user_settings_file_name = "config.xml";
inline constexpr std::array<const char*, 3> save_file_names = {
    profiles_file_name, hiscores_file_name, user_settings_file_name};

// A save file under a symbolic link is the link's target: it is written where it is (the new
// file renamed over it in its own folder, its backup beside it), so a link to a copy kept
// elsewhere stays a link rather than being replaced by a file of its own. A path that is no link
// is itself; a link to a file not there yet leads where the file is to be made.
std::string FollowedSaveLink(const std::string& path);

// Whether the target a link leads to (FollowedSaveLink) is missing and cannot be made there: its
// folder is gone (a drive not connected, a removed synced folder).
bool IsMissingLinkTarget(const std::string& target);
