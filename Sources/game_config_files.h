#pragma once

#include <string>

namespace ovra {
class CXmlNode;
}

// The user's own settings, kept from run to run in "config.xml" in the save folder.
struct UserSettings {
    int music_volume = 50;
    int sound_volume = 75;
    bool custom_cursor = true;
    bool windowed = true;
    bool frame_cap = true; // frames wait for the display's refresh

    bool operator==(const UserSettings&) const = default;
};

// From the "Config" element of "Settings/game_cfg.xml" (an invalid node gives every default):
// creates the game's named values, shows or hides the debug overlay and gives the defaults of
// the user's settings, starting from `defaults`. A name already created keeps its value.
UserSettings ReadGameConfig(const ovra::CXmlNode& config, const UserSettings& defaults);

// A developer's request, in the environment variable TESSARON2_DEBUG_INFO (any value but empty
// or "0"), to see the debug overlay whatever the shipped settings say.
bool DebugInfoRequestedByEnvironment();

// The user's settings from the "Config" element of "config.xml"; each missing one takes its
// default.
UserSettings ReadUserSettings(const ovra::CXmlNode& config, const UserSettings& defaults);

// Music and sound volume, the drawn cursor, the window mode and the frame cap, in this order.
void ApplyUserSettings(const UserSettings& settings);
UserSettings CurrentUserSettings();

// The text of "config.xml" for the settings.
std::string UserSettingsDocument(const UserSettings& settings);
