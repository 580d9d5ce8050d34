/*
 * Reads the blitz rules: the clock settings of the three difficulties into fixed slots of an
 * array, the cups in document order, and the full-time achievement. The score tables are built
 * from the same element first. Every per-difficulty getter goes through Difficulty, which first
 * turns 0 into the current player's difficulty and answers a neutral default for anything outside
 * the array. The coefficient and rate getters answer 1.0 in that case instead. Cup lookups take
 * either a win count or a cup index.
 */
#include "Scenes/Game/Depots/game_data_blitz.h"

#include "User/user.h"
#include "depot_providers.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

namespace {

// Difficulty 0 is never read from the file: it answers the neutral values.
const BlitzDifficultySettings neutral_difficulty;
// GetCup answers this when no cup's win count is reached: an empty id and every number 0.
const BlitzCup no_cup;

// Difficulty 0 is the player's current one (0 again while there is none).
int Resolved(int d)
{
    if (d != 0)
        return d;
    const CUser* user = user_holder.Get();
    return user ? user->_blz_difficulty : 0;
}

} // namespace

void BlitzDifficultySettings::Load(const ovra::CXmlNode& difficulty)
{
    start_time = difficulty.GetFloat("start_time", 0.0f);
    max_time = difficulty.GetFloat("max_time", 0.0f);
    match_time = difficulty.GetFloat("match_time", 0.0f);
    kill_time = difficulty.GetFloat("kill_time", 0.0f);
    bomb_ball_time = difficulty.GetFloat("bomb_ball_time", 0.0f);
    use_bonus_time = difficulty.GetFloat("use_bonus_time", 0.0f);
    slow_time = difficulty.GetFloat("slow_time", 0.0f);
    slow_time_coeff = difficulty.GetFloat("slow_time_coeff", 0.0f);
    const ovra::CXmlNode rate = difficulty.SelectNode("TimeRate");
    // Slot 0, the rate at level 1, is always 1.0 whatever the file says. A missing TimeRate
    // element leaves every rate at 1.0, and missing times read as 0.
    rates = {1.0f,
             rate.GetFloat("at_20", 1.0f),
             rate.GetFloat("at_50", 1.0f),
             rate.GetFloat("at_100", 1.0f),
             rate.GetFloat("at_200", 1.0f),
             rate.GetFloat("at_300", 1.0f)};
}

// Piecewise linear between the listed levels, except that the pieces after levels 20 and 50
// divide by 50 and 100 rather than by the levels they span, so the rate steps there.
float BlitzDifficultySettings::GetTimeRate(int level) const
{
    const unsigned l = static_cast<unsigned>(level);
    // piece(to, end, divisor) slides from rates[to-1] toward rates[to] and reaches rates[to] at
    // level end. With at_20 1.5 and at_50 2.0, level 10 gives 1.5 - 0.5*10/19 ≈ 1.24 and level 20
    // gives 1.5. Level 21 gives 2.0 - 0.5*29/50 = 1.71, and level 30 gives 1.8.
    const auto piece = [&](int to, unsigned end, double divisor) {
        const double from_rate = rates[static_cast<size_t>(to - 1)];
        const double to_rate = rates[static_cast<size_t>(to)];
        return static_cast<float>(to_rate + (from_rate - to_rate) *
                                                (static_cast<double>(end) - l) / divisor);
    };
    if (l == 1)
        return rates[0];
    if (l <= 20)
        return piece(1, 20, 19.0);
    if (l <= 50)
        return piece(2, 50, 50.0);
    if (l <= 100)
        return piece(3, 100, 100.0);
    if (l <= 200)
        return piece(4, 200, 100.0);
    if (l <= 300)
        return piece(5, 300, 100.0);
    // Levels above 300 take the rate at 300. So do negative levels, because they become large
    // unsigned values.
    return rates[5];
}

void FullTimeAchieveDesc::Load(const ovra::CXmlNode& achieve)
{
    base_emitter = achieve.GetString("base_emitter");
    digit_emitters = ReadDigitEmitterNames(achieve.SelectNode("DigitEmitters"));
    score = achieve.GetInt("score", 0);
    sound = achieve.GetString("sound");
    offset = achieve.GetPoint("offset", {});
    first_digit_offset = achieve.GetPoint("first_digit_offset", {});
    next_digit_offset = achieve.GetPoint("next_digit_offset", {});
    scale = achieve.GetFloat("scale", 0.0f);
}

CGameBlitzDepot::CGameBlitzDepot(const ovra::CXmlNode& blitz) : _score_settings(blitz)
{
    Load(blitz);
}

void CGameBlitzDepot::Load(const ovra::CXmlNode& blitz)
{
    _difficulties[BLITZ_DIFFICULTY_EASY].Load(blitz.SelectNode("Difficulty/Easy"));
    _difficulties[BLITZ_DIFFICULTY_NORMAL].Load(blitz.SelectNode("Difficulty/Normal"));
    _difficulties[BLITZ_DIFFICULTY_HARD].Load(blitz.SelectNode("Difficulty/Hard"));
    const ovra::CXmlNodeList cups = blitz.SelectNodes("Cups/Cup");
    _cups.resize(cups.GetCount());
    for (unsigned i = 0; i < cups.GetCount(); ++i) {
        const ovra::CXmlNode cup = cups.GetItem(i);
        _cups[i] = {cup.GetString("id"), cup.GetInt("n_wins", 0), cup.GetInt("ready_bonuses", 0),
                    cup.GetInt("start_level", 0)};
    }
    _full_time_achieve.Load(blitz.SelectNode("FullTimeAchieve"));
}

const BlitzDifficultySettings& CGameBlitzDepot::Difficulty(int d) const
{
    d = Resolved(d);
    return IsDifficulty(d) ? _difficulties[static_cast<size_t>(d)] : neutral_difficulty;
}

float CGameBlitzDepot::GetSlowTimeCoeff(int d) const
{
    return IsDifficulty(Resolved(d)) ? Difficulty(d).slow_time_coeff : 1.0f;
}

float CGameBlitzDepot::GetTimeRate(int level, int d) const
{
    return IsDifficulty(Resolved(d)) ? Difficulty(d).GetTimeRate(level) : 1.0f;
}

int CGameBlitzDepot::GetCupIndex(int wins) const
{
    // The scan runs from the last cup back, so with cups at 3, 5 and 10 wins, 7 wins gives index 1
    // and 2 wins gives -1. Both sides compare as unsigned, so a negative win count counts as very
    // large and reaches the last cup.
    for (size_t i = _cups.size(); i-- > 0;)
        if (static_cast<unsigned>(_cups[i].n_wins) <= static_cast<unsigned>(wins))
            return static_cast<int>(i);
    return -1;
}

const BlitzCup& CGameBlitzDepot::GetCup(int wins) const
{
    const int index = GetCupIndex(wins);
    return index < 0 ? no_cup : _cups[static_cast<size_t>(index)];
}

bool CGameBlitzDepot::IsCupWinCount(int wins) const
{
    for (const BlitzCup& cup : _cups)
        if (cup.n_wins == wins)
            return true;
    return false;
}

int CGameBlitzDepot::GetCupStartLevel(int index) const
{
    // A negative index becomes a large unsigned value and also falls back to 1.
    return static_cast<unsigned>(index) < _cups.size() ? _cups[static_cast<size_t>(index)].start_level
                                                       : 1;
}

int CGameBlitzDepot::GetCupReadyBonuses(int index) const
{
    return static_cast<unsigned>(index) < _cups.size()
               ? _cups[static_cast<size_t>(index)].ready_bonuses
               : 0;
}

CGameBlitzDepot* CreateBlitzDepot(const ovra::CXmlNode& blitz)
{
    return blitz_depot_holder.Create(blitz);
}
