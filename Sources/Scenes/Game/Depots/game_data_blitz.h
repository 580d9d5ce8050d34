#pragma once

#include "Scenes/Game/Depots/digit_emitters.h"
#include "Scenes/Game/Depots/score_settings.h"
#include "User/game_mode.h"

#include "core/geometry.h"

#include <array>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// The clock of one difficulty; times in seconds.
struct BlitzDifficultySettings {
    float start_time = 0.0f;
    float max_time = 0.0f;
    float match_time = 0.0f;
    float kill_time = 0.0f;
    float bomb_ball_time = 0.0f;
    float use_bonus_time = 0.0f;
    float slow_time = 0.0f;
    float slow_time_coeff = 0.0f;
    // The clock's rate at levels 1, 20, 50, 100, 200 and 300.
    std::array<float, 6> rates{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    void Load(const ovra::CXmlNode& difficulty);
    float GetTimeRate(int level) const;
};

// A cup, won at a number of wins; the next run starts at its level with its bonuses ready.
struct BlitzCup {
    std::string id;
    int n_wins = 0;
    int ready_bonuses = 0;
    int start_level = 0;
};

// What shows when the blitz clock is full.
struct FullTimeAchieveDesc {
    std::string base_emitter;
    DigitEmitterNames digit_emitters;
    int score = 0;
    std::string sound;
    ovra::core::point offset;
    ovra::core::point first_digit_offset;
    ovra::core::point next_digit_offset;
    float scale = 0.0f;

    void Load(const ovra::CXmlNode& achieve);
};

// The rules of blitz, from the "Blitz" element of the game settings: the clock of each
// difficulty, the cups and the full-time achievement, and the blitz score tables.
class CGameBlitzDepot {
public:
    explicit CGameBlitzDepot(const ovra::CXmlNode& blitz);

    // A difficulty outside 1 to 3 answers 0 (the coefficient and the rate 1.0).
    float GetStartTime(int d) const { return Difficulty(d).start_time; }
    float GetMaxTime(int d) const { return Difficulty(d).max_time; }
    float GetMatchTime(int d) const { return Difficulty(d).match_time; }
    float GetKillTime(int d) const { return Difficulty(d).kill_time; }
    float GetBombBallTime(int d) const { return Difficulty(d).bomb_ball_time; }
    float GetUseBonusTime(int d) const { return Difficulty(d).use_bonus_time; }
    float GetSlowTime(int d) const { return Difficulty(d).slow_time; }
    float GetSlowTimeCoeff(int d) const;
    float GetTimeRate(int level, int d) const;

    // The last cup, in document order, that needs at most wins; an empty cup when none.
    const BlitzCup& GetCup(int wins) const;
    // Its index, or -1.
    int GetCupIndex(int wins) const;
    // Whether some cup is won at exactly this number of wins.
    bool IsCupWinCount(int wins) const;
    // 1 and 0 for an index that names no cup.
    int GetCupStartLevel(int index) const;
    int GetCupReadyBonuses(int index) const;
    const FullTimeAchieveDesc& GetFullTimeAchieve() const { return _full_time_achieve; }

    CScoreSettings _score_settings;

private:
    void Load(const ovra::CXmlNode& blitz);
    // The settings of a difficulty, or the unread ones of difficulty 0 outside 1 to 3.
    const BlitzDifficultySettings& Difficulty(int d) const;
    bool IsDifficulty(int d) const { return static_cast<unsigned>(d) < _difficulties.size(); }

    std::array<BlitzDifficultySettings, 4> _difficulties;
    std::vector<BlitzCup> _cups;
    FullTimeAchieveDesc _full_time_achieve;
};

CGameBlitzDepot* CreateBlitzDepot(const ovra::CXmlNode& blitz);
