/*
 * Defines the global holders through which the code reaches each depot, the user and the hiscores,
 * with one destroy function per holder and a combined teardown for after the scenes. The holders
 * are constinit, so their constant initialisation is done before any dynamic initialisation runs.
 * Several holders share the CFieldObjectsDepot type but are separate objects, each with its own
 * destroy function.
 */
#include "depot_providers.h"

constinit ovra::depot_provider<CUserEventDepot> user_event_depot_holder;
constinit ovra::depot_provider<CHiscores> hiscores_holder;
constinit ovra::depot_provider<CUserProfiles> user_profiles_holder;
constinit ovra::depot_provider<CUser> user_holder;
constinit ovra::depot_provider<CEpochsDepot> epochs_depot_holder;
constinit ovra::depot_provider<CChipsDepot> chips_depot_holder;
constinit ovra::depot_provider<CFieldObjectsDepot> locks_depot_holder;
constinit ovra::depot_provider<CFieldObjectsDepot> freezes_depot_holder;
constinit ovra::depot_provider<CFieldObjectsDepot> tiles_depot_holder;
constinit ovra::depot_provider<CBonusDepot> bonus_depot_holder;
constinit ovra::depot_provider<CFieldObjectsDepot> field_balls_depot_holder;
constinit ovra::depot_provider<CGameCommonDepot> common_depot_holder;
constinit ovra::depot_provider<CGameAdventureDepot> adventure_depot_holder;
constinit ovra::depot_provider<CGameBlitzDepot> blitz_depot_holder;
constinit ovra::depot_provider<CGameTourneyDepot> tourney_depot_holder;
constinit ovra::depot_provider<CLevelDepot> level_depot_holder;

void DestroyUserEventDepot() { user_event_depot_holder.Destroy(); }
void DestroyHiscores() { hiscores_holder.Destroy(); }
void DestroyUserProfiles() { user_profiles_holder.Destroy(); }
void DestroyUser() { user_holder.Destroy(); }
void DestroyEpochsDepot() { epochs_depot_holder.Destroy(); }
void DestroyChipsDepot() { chips_depot_holder.Destroy(); }
void DestroyLocksDepot() { locks_depot_holder.Destroy(); }
void DestroyFreezesDepot() { freezes_depot_holder.Destroy(); }
void DestroyTilesDepot() { tiles_depot_holder.Destroy(); }
void DestroyBonusDepot() { bonus_depot_holder.Destroy(); }
void DestroyFieldBallsDepot() { field_balls_depot_holder.Destroy(); }
void DestroyCommonDepot() { common_depot_holder.Destroy(); }
void DestroyAdventureDepot() { adventure_depot_holder.Destroy(); }
void DestroyBlitzDepot() { blitz_depot_holder.Destroy(); }
void DestroyTourneyDepot() { tourney_depot_holder.Destroy(); }
void DestroyLevelDepot() { level_depot_holder.Destroy(); }

// Destroys the holders in this order once the scenes are gone. The user-event and level depots are
// not destroyed here; DestroyUserEventDepot and DestroyLevelDepot destroy them separately.
void DestroyDepotsAfterScenes()
{
    DestroyHiscores();
    DestroyUserProfiles();
    // The user goes after the hiscores and profiles and before the epochs, chips, common and
    // adventure depots that its methods read through their holders.
    DestroyUser();
    DestroyEpochsDepot();
    DestroyChipsDepot();
    DestroyLocksDepot();
    DestroyFreezesDepot();
    DestroyTilesDepot();
    DestroyBonusDepot();
    DestroyFieldBallsDepot();
    DestroyCommonDepot();
    DestroyAdventureDepot();
    DestroyBlitzDepot();
    DestroyTourneyDepot();
}
