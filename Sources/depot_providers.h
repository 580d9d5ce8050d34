#pragma once

#include "utils/depot_provider.h"

// The game's long-lived objects, each in its holder: read through Get, which is null before the
// start-up step that makes the object and after the exit has freed it. Each object's Create
// function lives beside the object, which it needs whole; the holders only need its name.

class CUserEventDepot;
class CHiscores;
class CUserProfiles;
class CUser;
class CEpochsDepot;
class CChipsDepot;
class CFieldObjectsDepot;
class CBonusDepot;
class CGameCommonDepot;
class CGameAdventureDepot;
class CGameBlitzDepot;
class CGameTourneyDepot;
class CLevelDepot;

extern constinit ovra::depot_provider<CUserEventDepot> user_event_depot_holder;
extern constinit ovra::depot_provider<CHiscores> hiscores_holder;
extern constinit ovra::depot_provider<CUserProfiles> user_profiles_holder;
extern constinit ovra::depot_provider<CUser> user_holder;
extern constinit ovra::depot_provider<CEpochsDepot> epochs_depot_holder;
extern constinit ovra::depot_provider<CChipsDepot> chips_depot_holder;
extern constinit ovra::depot_provider<CFieldObjectsDepot> locks_depot_holder;
extern constinit ovra::depot_provider<CFieldObjectsDepot> freezes_depot_holder;
extern constinit ovra::depot_provider<CFieldObjectsDepot> tiles_depot_holder;
extern constinit ovra::depot_provider<CBonusDepot> bonus_depot_holder;
extern constinit ovra::depot_provider<CFieldObjectsDepot> field_balls_depot_holder;
extern constinit ovra::depot_provider<CGameCommonDepot> common_depot_holder;
extern constinit ovra::depot_provider<CGameAdventureDepot> adventure_depot_holder;
extern constinit ovra::depot_provider<CGameBlitzDepot> blitz_depot_holder;
extern constinit ovra::depot_provider<CGameTourneyDepot> tourney_depot_holder;
extern constinit ovra::depot_provider<CLevelDepot> level_depot_holder;

void DestroyUserEventDepot();
void DestroyHiscores();
void DestroyUserProfiles();
void DestroyUser();
void DestroyEpochsDepot();
void DestroyChipsDepot();
void DestroyLocksDepot();
void DestroyFreezesDepot();
void DestroyTilesDepot();
void DestroyBonusDepot();
void DestroyFieldBallsDepot();
void DestroyCommonDepot();
void DestroyAdventureDepot();
void DestroyBlitzDepot();
void DestroyTourneyDepot();
void DestroyLevelDepot();

// Frees, in this order, every object that outlives the scenes: the hiscores, profiles, player
// and the data depots. The exit runs it once the scenes that read them are gone. The user-event
// depot goes before the scenes and the level depot with the game field, so neither is here.
void DestroyDepotsAfterScenes();
