/*
 * Reads the tourney level from the user's tourney progress, and ranks a time by a binary search of
 * the ascending record table.
 */
#include "Scenes/Game/tourney_records.h"

#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"

#include <algorithm>

int TourneyLevelInPlay()
{
    return static_cast<int>(user_holder.Get()->GetLevel(GAME_MODE_TOURNEY, 0));
}

int TourneyPlace(const CHiscores::AdventureTable& records, float time)
{
    // For times 60, 75, 75 and 90, a time of 75 gives place 1.
    const auto first_not_faster = std::lower_bound(
        records.begin(), records.end(), time,
        [](const CHiscores::AdventureEntry& record, float t) { return record.time < t; });
    return static_cast<int>(first_not_faster - records.begin());
}
