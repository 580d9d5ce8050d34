#include "User/game_mode.h"

#include "User/user.h"
#include "depot_providers.h"

int CurrentGameMode()
{
    const CUser* user = user_holder.Get();
    return user ? user->_game_mode : GAME_MODE_NONE;
}
