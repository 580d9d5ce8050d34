#pragma once

#include "User/hiscores.h"

// The tourney level in play (-1 none).
int TourneyLevelInPlay();

// The 0-based place a whole-second time takes among a level's records (ascending by time): the
// number of records strictly faster, so a record with the same time stays ahead of it.
int TourneyPlace(const CHiscores::AdventureTable& records, float time);
