/*
 * Keeps one level record for each mode and blitz difficulty, and tracks the newest live instance
 * through a file-level pointer so the free GetLevelPlayTimeMs can read the level in play without a
 * reference to the scene. Each instance remembers the one that was live before it.
 */
#include "Scenes/Game/game_scene_levels.h"

#include "core/float_utils.h"

namespace {

// Newest CGameSceneLevels still alive; null before any is built.
CGameSceneLevels* live_levels = nullptr;

} // namespace

CGameSceneLevels::CGameSceneLevels()
    : _levels{{{GAME_MODE_ADVENTURE, BLITZ_DIFFICULTY_NONE},
               {GAME_MODE_BLITZ, BLITZ_DIFFICULTY_EASY},
               {GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL},
               {GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD},
               {GAME_MODE_TOURNEY, BLITZ_DIFFICULTY_NONE},
               {GAME_MODE_EXTRAS, BLITZ_DIFFICULTY_NONE}}},
      _previous_live(live_levels)
{
    live_levels = this;
}

CGameSceneLevels::~CGameSceneLevels()
{
    // Only the live instance hands the pointer back to its predecessor; destroying any other
    // instance leaves it unchanged.
    if (live_levels == this)
        live_levels = _previous_live;
}

int CGameSceneLevels::GetLevelPlayTimeMs() const
{
    if (!_cur_level)
        return 0;
    // Seconds become whole milliseconds, e.g. 12.5 s gives 12500.
    return ovra::core::round(_cur_level->play_timer._play_time * 1000.0f);
}

int GetLevelPlayTimeMs() { return live_levels ? live_levels->GetLevelPlayTimeMs() : 0; }
