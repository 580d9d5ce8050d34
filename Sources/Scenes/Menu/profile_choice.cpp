#include "Scenes/Menu/profile_choice.h"

#include "User/profiles.h"

#include <algorithm>
#include <vector>

bool DeleteProfileKeepingACurrentPlayer(CUserProfiles& profiles, const std::string& name)
{
    std::vector<std::string> names;
    profiles.GetUserNames(names);
    if (std::find(names.begin(), names.end(), name) == names.end())
        return false;
    const bool was_current = profiles.GetCurUserName() == name;
    // Gone from the list even when the file could not be written; the next player takes
    // over either way.
    const bool saved = profiles.DeleteUser(name, true);
    if (was_current && profiles.GetUserCount() > 0)
        return profiles.SetCurUser(profiles.GetUserName(0)) && saved;
    return saved;
}
