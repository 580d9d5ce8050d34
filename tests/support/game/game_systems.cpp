/*
 * Creates the values system and then the observers system, filling each accessor. On destruction
 * it empties the game's depots, then clears each accessor before destroying its system, in reverse
 * order.
 */
#include "game/game_systems.h"

#include "depot_providers.h"

#include "core/accessors.h"

GameSystems::GameSystems()
{
    _values = ovra::engine_impl::CreateValuesSystem();
    ovra::core::accessor<ovra::IValues>::Fill(_values->GetValues());
    _observers = ovra::engine_impl::CreateObserversSystem();
    ovra::core::accessor<ovra::IObservers>::Fill(_observers->GetObservers());
}

GameSystems::~GameSystems()
{
    DestroyLevelDepot();
    DestroyDepotsAfterScenes();
    ovra::core::accessor<ovra::IObservers>::Clear();
    _observers->Destroy();
    ovra::core::accessor<ovra::IValues>::Clear();
    _values->Destroy();
}
