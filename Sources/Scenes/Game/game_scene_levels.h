#pragma once

#include "Scenes/Game/play_timer.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "User/game_mode.h"

#include "core/noncopyable.h"

#include <array>
#include <string>
#include <vector>

// One level in play: its clock, its statistics and, once the player has left it unfinished,
// the whole field as a level document.
struct PlayingLevelData {
    PlayingLevelData(GameMode level_mode, BlitzDifficulty level_difficulty)
        : mode(level_mode), difficulty(level_difficulty)
    {
    }

    GameMode mode;
    BlitzDifficulty difficulty; // the blitz records' own; none for the other modes
    CPlayTimer play_timer;
    LevelPlayStatistics level_statistics;
    std::string game_field;
};

// The game scene's levels in play, one per mode, and the one being played. The records never
// move, so the level in play may be pointed at. While it lives, the newest of these is the one
// whose play time the game's level clock reads.
class CGameSceneLevels : private ovra::core::noncopyable {
public:
    enum Record { ADVENTURE, BLITZ_EASY, BLITZ_NORMAL, BLITZ_HARD, TOURNEY, EXTRAS, RECORD_COUNT };

    CGameSceneLevels();
    ~CGameSceneLevels();

    PlayingLevelData& Get(Record record) { return _levels[record]; }
    const PlayingLevelData& Get(Record record) const { return _levels[record]; }

    PlayingLevelData* _cur_level = nullptr;
    std::vector<int> _hints_to_show; // hint-queue indices

    // The level in play's play time in whole milliseconds; 0 with none.
    int GetLevelPlayTimeMs() const;

    template <class Archive>
    void serialize(Archive& archive, unsigned version);

private:
    std::array<PlayingLevelData, RECORD_COUNT> _levels;
    CGameSceneLevels* _previous_live;
};

// The live game scene's level play time in milliseconds, 0 with none: the game's level clock,
// over which its timers stand still whenever the level clock does.
int GetLevelPlayTimeMs();
