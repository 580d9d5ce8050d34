#include "User/user.h"

// The player object's construction, its mode and its counters.

namespace {

// What every mode-less state reads: zeros, never written.
Counters zero_counters{};
CounterFlags zero_avails{};

} // namespace

CUser::CUser() : _counters(&zero_counters), _avails(&zero_avails)
{
    _blitz.fill(BlitzData{});
    RegisterGameValues();
    // The session runs from here: saving the player must not start it again, or a rule on
    // the session's length could never hold.
    _run_timer.Resume();
}

bool CUser::HasCounters() const { return _counters != &zero_counters; }

int CUser::ResolveDifficulty(int difficulty) const
{
    if (difficulty == BLITZ_DIFFICULTY_NONE)
        difficulty = _blz_difficulty;
    return IsBlitzDifficulty(difficulty) ? difficulty : BLITZ_DIFFICULTY_NONE;
}

CUser::BlitzData* CUser::Blitz(int difficulty)
{
    difficulty = ResolveDifficulty(difficulty);
    return difficulty != BLITZ_DIFFICULTY_NONE ? &_blitz[difficulty] : nullptr;
}

const CUser::BlitzData* CUser::Blitz(int difficulty) const
{
    return const_cast<CUser*>(this)->Blitz(difficulty);
}

void CUser::SetMode(int mode, int difficulty)
{
    if (mode == _game_mode)
        return;
    _game_mode = mode;
    switch (mode) {
    case GAME_MODE_NONE:
        _counters = &zero_counters;
        _avails = &zero_avails;
        break;
    case GAME_MODE_ADVENTURE:
        _counters = &_adv_resources;
        _avails = &_adv_resource_avails;
        break;
    case GAME_MODE_TOURNEY:
        _counters = &_trn_resources;
        _avails = &_trn_resource_avails;
        break;
    case GAME_MODE_EXTRAS:
        _counters = &_ext_resources;
        _avails = &_ext_resource_avails;
        break;
    case GAME_MODE_BLITZ:
        // Blitz always plays some difficulty: with none chosen yet, easy. The counters of the
        // mode left behind are never played on as blitz ones.
        SetBlitzDifficulty(IsBlitzDifficulty(difficulty)        ? difficulty
                           : IsBlitzDifficulty(_blz_difficulty) ? _blz_difficulty
                                                                : BLITZ_DIFFICULTY_EASY);
        break;
    default:
        break; // an unknown mode keeps the arrays it finds
    }
}

void CUser::SetBlitzDifficulty(int difficulty)
{
    if (difficulty == 0)
        difficulty = BLITZ_DIFFICULTY_EASY;
    BlitzData* blitz = Blitz(difficulty);
    if (!blitz)
        return;
    _blz_difficulty = difficulty;
    if (_game_mode == GAME_MODE_BLITZ) {
        _counters = &blitz->resources;
        _avails = &blitz->resource_avails;
    }
}
