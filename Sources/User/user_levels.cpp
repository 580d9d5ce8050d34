/*
 * Routes level queries and changes to the state of one mode. Adventure, tourney and extras keep
 * their own fields, blitz keeps them per difficulty, and GAME_MODE_NONE stands for the mode in
 * play. A level's play state goes to playing on start and back to not playing on finish, and
 * finishing an adventure level banks its pending bonus into the adventure resources. NextLevel
 * moves on by one plus any pending skip, capped at the mode's level count, and then clears the
 * skip.
 */
#include "User/user.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "depot_providers.h"

#include <algorithm>

// The level in play of each mode and the choice of the next level.

namespace {

// The level after a skip of `skip` levels, never past the mode's last one.
unsigned SkippedLevel(unsigned level, int skip, int mode)
{
    // Example: level 8, skip 5 and 10 levels give min(13, 10) = 10.
    return std::min(level + static_cast<unsigned>(skip),
                    static_cast<unsigned>(CommonLevelCount(mode)));
}

} // namespace

PlayingLevelState* CUser::PlayingState(int mode, int difficulty)
{
    if (mode == GAME_MODE_NONE)
        mode = _game_mode;
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        return &_adv_playing_level_state;
    case GAME_MODE_TOURNEY:
        return &_trn_playing_level_state;
    case GAME_MODE_BLITZ: {
        BlitzData* blitz = Blitz(difficulty);
        // An unknown difficulty gives null, so every caller checks the result before use.
        return blitz ? &blitz->playing_level_state : nullptr;
    }
    case GAME_MODE_EXTRAS:
        return &_ext_playing_level_state;
    default:
        return nullptr;
    }
}

const PlayingLevelState* CUser::PlayingState(int mode, int difficulty) const
{
    // Reuses the non-const lookup, which changes nothing, and hands the result back as const.
    return const_cast<CUser*>(this)->PlayingState(mode, difficulty);
}

bool CUser::IsPlayingLevel(int mode, int difficulty) const
{
    const PlayingLevelState* state = PlayingState(mode, difficulty);
    return state && *state != LEVEL_NOT_PLAYING;
}

void CUser::StartPlayingLevel(int mode, int difficulty)
{
    if (PlayingLevelState* state = PlayingState(mode, difficulty))
        *state = LEVEL_PLAYING;
}

unsigned CUser::GetLevel(int mode, int difficulty) const
{
    if (mode == GAME_MODE_NONE)
        mode = _game_mode;
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        return _adv_level;
    case GAME_MODE_TOURNEY:
        return static_cast<unsigned>(_trn_level);
    case GAME_MODE_BLITZ: {
        const BlitzData* blitz = Blitz(difficulty);
        // ~0u stands for no level, as it does for an unknown mode.
        return blitz ? blitz->level : ~0u;
    }
    case GAME_MODE_EXTRAS:
        return _ext_level;
    default:
        return ~0u;
    }
}

void CUser::SetLevel(unsigned level, int mode, int difficulty)
{
    if (mode == GAME_MODE_NONE)
        mode = _game_mode;
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        _adv_level = level;
        break;
    case GAME_MODE_TOURNEY:
        _trn_level = static_cast<int>(level);
        break;
    case GAME_MODE_BLITZ:
        if (BlitzData* blitz = Blitz(difficulty))
            blitz->level = level;
        break;
    case GAME_MODE_EXTRAS:
        _ext_level = level;
        break;
    default:
        break;
    }
}

void CUser::NextLevel(int mode, int difficulty)
{
    if (mode == GAME_MODE_NONE)
        mode = _game_mode;
    // A negative skip counts as none.
    const int skip = std::max(_level_skip, 0);
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        _adv_level += 1u;
        if (skip > 0)
            _adv_level = SkippedLevel(_adv_level, skip, GAME_MODE_ADVENTURE);
        break;
    case GAME_MODE_TOURNEY:
        break; // a tourney plays the one level it chose
    case GAME_MODE_BLITZ:
        NextBlitzLevel(difficulty, skip);
        break;
    case GAME_MODE_EXTRAS:
        _ext_level += 1u;
        if (skip > 0)
            _ext_level = SkippedLevel(_ext_level, skip, GAME_MODE_EXTRAS);
        break;
    default:
        return;
    }
    // The skip is used once and then cleared; the tourney case clears it too without moving, while
    // an unknown mode returns early and keeps it.
    if (skip > 0)
        _level_skip = 0;
}

void CUser::FinishPlayingLevel(int mode, int difficulty)
{
    PlayingLevelState* state = PlayingState(mode, difficulty);
    // Finishing a level that is not in play does nothing, so a level's bonus is banked only once.
    if (!state || *state == LEVEL_NOT_PLAYING)
        return;
    *state = LEVEL_NOT_PLAYING;
    // Compares addresses: only the adventure's own play state banks a bonus.
    if (state != &_adv_playing_level_state)
        return;
    // The level's bonus is banked as it is: no limits, nothing told.
    for (int i = 0; i < counter_count; ++i) {
        _adv_resources[i] += _adv_level_bonus_resources[i];
        _adv_level_bonus_resources[i] = 0;
    }
}

void CUser::AddPrizeResource(int index, int amount)
{
    // Out-of-range indexes are ignored; prizes build up here and BookAdventureResults adds them to
    // each adventure level won.
    if (index >= 0 && index < counter_count)
        _adv_prize_resources[index] += amount;
}
