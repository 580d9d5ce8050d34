#pragma once

#include "engine/observers.h"
#include "engine/values.h"

// For the life of the scope: the engine systems the game's long-lived objects talk to (named
// values and the notification hub); at its end the game's holders are emptied.
class GameSystems {
public:
    GameSystems();
    ~GameSystems();
    GameSystems(const GameSystems&) = delete;
    GameSystems& operator=(const GameSystems&) = delete;

private:
    ovra::core::singleton_ref<ovra::engine_impl::IValuesProvider> _values;
    ovra::core::singleton_ref<ovra::engine_impl::IObserversProvider> _observers;
};
