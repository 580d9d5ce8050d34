#pragma once

#include "Scenes/UserEvents/user_event_records.h"

#include <string>

// What the user events ask of the player and the level beyond the player object's counters.
// Each answers nothing, or false, while there is no player.
void AddPlayerTrophy(const std::string& id, const TrophyData& trophy);
void AddPlayerPrizeResource(int counter, int amount);
bool IsPlayerConstructionBought(const std::string& id);
void SetPlayerConstructionUpgrade(const std::string& id, int level);
// Whether the current level's ball types include the chip type.
bool CurrentLevelUsesBallType(int type);
// The first sprite of the ball type's default state in the field's balls.
std::string BallSpriteAlias(int type);
