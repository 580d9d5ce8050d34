#include "play_time_rule.h"

#include "scene_ids.h"

bool OffersPlayTime(int scene_id)
{
    return scene_id == SCENE_MENU || scene_id == SCENE_GAME || scene_id == SCENE_SHOP;
}

bool AcceptsSessionTime(int condition, int amount_minutes, unsigned run_seconds)
{
    // In 64 bits: a large amount in the data cannot wrap into a small one.
    return condition == session_time_condition &&
           static_cast<long long>(run_seconds) >= static_cast<long long>(amount_minutes) * 60;
}
