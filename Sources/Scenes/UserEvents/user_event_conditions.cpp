// The notifications of the game and the conditions each of them tests.

#include "Scenes/UserEvents/user_event_depot.h"

#include "Scenes/UserEvents/player_services.h"
#include "User/user.h"
#include "depot_providers.h"
#include "play_time_rule.h"

#include <algorithm>

namespace {

// ChargedBonuses asks the player about bonuses 0 to 8.
constexpr int bonus_count = 9;

// C: the rule's counter; V: its window of move times; A, L, T: the condition's amount, length
// and time.
bool CountSeries(UserEventData& rule, const MatchNotifyData& match, bool qualifies)
{
    // Only the player's swaps advance or break the series. Other kinds keep the counter but still
    // test it, so a series once reached stays true until a swap fails. With amount 3, a
    // qualifying, a qualifying and then a failing swap give counters 1, 2, 0.
    if (match.kind == MatchNotifyData::PLAYER_SWAP)
        rule.if_counter = qualifies ? rule.if_counter + 1 : 0;
    return rule.if_counter >= rule.condition.amount;
}

bool CountInTime(UserEventData& rule, const MatchNotifyData& match, bool qualifies)
{
    if (match.kind != MatchNotifyData::PLAYER_SWAP || !qualifies)
        return false;
    std::vector<float>& times = rule.if_times;
    times.push_back(match.time);
    const auto window = static_cast<float>(rule.condition.time);
    // Keeps only those qualifying swaps that are no more than condition.time seconds older than
    // this one. With time 5 and amount 3, swaps at 1, 3 and 7 leave the ones at 3 and 7, which is
    // two, so the rule is not met. A negative amount counts as 0.
    while (!times.empty() && match.time - times.front() > window)
        times.erase(times.begin());
    return times.size() >= static_cast<std::size_t>(std::max(rule.condition.amount, 0));
}

bool CountInLevel(UserEventData& rule, bool qualifies)
{
    if (!qualifies)
        return false;
    // Every qualifying notification counts, of any kind. CheckLevelStartCondition resets the
    // count, so it covers one level.
    ++rule.if_counter;
    return rule.if_counter >= rule.condition.amount;
}

bool Reach(UserEventData& rule, int step)
{
    // The step may be 0, as for a gain of another counter; then the call only tests the total
    // already reached.
    rule.if_counter += step;
    return rule.if_counter >= rule.condition.amount;
}

bool CheckMatchCondition(UserEventData& rule, const MatchNotifyData& match)
{
    const UserEventCondition& condition = rule.condition;
    const bool swap = match.kind == MatchNotifyData::PLAYER_SWAP;
    // condition.length is the threshold for both the longest match and the combo.
    const bool long_match = match.max_length >= condition.length;
    const bool combo = match.combo >= condition.length;
    const bool effective = match.puzzles_broken != 0;
    switch (condition.type) {
    case IF_PLAYER_MAKE_MATCH:
        return swap && long_match;
    case IF_PLAYER_MAKE_COMBO:
        return swap && combo;
    case IF_PLAYER_MAKE_MATCH_SERIES:
        return CountSeries(rule, match, long_match);
    case IF_PLAYER_MAKE_COMBO_SERIES:
        return CountSeries(rule, match, combo);
    case IF_PLAYER_MAKE_EFFECTIVE_MOVES_SERIES:
        return CountSeries(rule, match, effective);
    case IF_PLAYER_MAKE_MATCH_IN_TIME:
        return CountInTime(rule, match, long_match);
    case IF_PLAYER_MAKE_COMBO_IN_TIME:
        return CountInTime(rule, match, combo);
    case IF_PLAYER_MAKE_EFFECTIVE_MOVES_IN_TIME:
        return CountInTime(rule, match, effective);
    case IF_PLAYER_MAKE_AUTOMATCH_CHAIN:
        // The cascade's own number in its chain is tested against amount; no counter is kept.
        return match.kind == MatchNotifyData::CASCADE && match.chain >= condition.amount;
    case IF_PLAYER_MAKE_MATCH_IN_LEVEL:
        // Only swaps that removed at least one group count here. The combo form needs a nonzero
        // combo, so a length of 0 does not make every swap count.
        return CountInLevel(rule, swap && match.groups != 0 && long_match);
    case IF_PLAYER_MAKE_COMBO_IN_LEVEL:
        return CountInLevel(rule, swap && match.combo != 0 && combo);
    case IF_PLAYER_GET_RESOURCE_IN_LEVEL:
        // An id outside the gain array fails without touching the counter.
        if (condition.id < 0 || condition.id >= static_cast<int>(match.gains.size()))
            return false;
        return Reach(rule, match.gains[static_cast<std::size_t>(condition.id)]);
    case IF_PLAYER_GET_SCORE_IN_LEVEL:
        // COUNTER_SCORE picks the score's gain out of the player counters.
        return Reach(rule, match.gains[COUNTER_SCORE]);
    default:
        return false;
    }
}

// Some cell left has a single layer (of puzzle or lock), or some has more than one.
bool HasSingleLayer(unsigned cells, unsigned layers) { return cells != 0 && layers < 2 * cells; }
// If each remaining cell holds at least one layer, then 3 cells with 5 layers give 5 < 6, so some
// cell has a single layer, and 5 > 3, so some cell has two. Both tests can hold at once.
bool HasDoubleLayer(unsigned cells, unsigned layers) { return cells != 0 && cells < layers; }

bool CheckAppearCondition(const UserEventData& rule, const LevelPlayStatistics& s)
{
    // These are what is left on the field: the unbroken puzzle cells and the unbroken puzzle
    // layers.
    const unsigned cells = s.n_puzzle_cells - s.n_puzzle_cells_broke;
    const unsigned layers = s.n_puzzles - s.n_puzzles_broke;
    switch (rule.condition.type) {
    case IF_GAME_PUZZLE_TILE_APPEAR:
        return HasSingleLayer(cells, layers);
    case IF_GAME_DOUBLE_PUZZLE_TILE_APPEAR:
        return HasDoubleLayer(cells, layers);
    case IF_GAME_BALL_APPEAR:
        return CurrentLevelUsesBallType(rule.condition.id);
    case IF_GAME_PUZZLE_BALL_APPEAR:
        return s.puzzle_ball_appeared;
    case IF_GAME_MULTI_BALL_APPEAR:
        return s.multi_ball_appeared;
    case IF_GAME_BOMB_BALL_APPEAR:
        return s.bomb_ball_appeared;
    default:
        return false;
    }
}

bool CheckLevelStartCondition(UserEventData& rule, const LevelPlayStatistics& s)
{
    // The same counts for locks: locked chips not yet freed, and lock layers not yet broken.
    const unsigned locked = s.n_locked_chips - s.n_locked_chips_broke;
    const unsigned locks = s.n_locks - s.n_locks_broke;
    switch (rule.condition.type) {
    // Rules that count within a level start each level from zero and never fire at the start
    // itself. The build series is reset here as well.
    case IF_PLAYER_MAKE_MATCH_SERIES:
    case IF_PLAYER_MAKE_COMBO_SERIES:
    case IF_PLAYER_MAKE_EFFECTIVE_MOVES_SERIES:
    case IF_PLAYER_MAKE_AUTOMATCH_CHAIN:
    case IF_PLAYER_MAKE_MATCH_IN_LEVEL:
    case IF_PLAYER_MAKE_COMBO_IN_LEVEL:
    case IF_PLAYER_GET_RESOURCE_IN_LEVEL:
    case IF_PLAYER_GET_SCORE_IN_LEVEL:
    case IF_PLAYER_MAKE_BUILT_SERIE:
        rule.if_counter = 0;
        return false;
    case IF_PLAYER_MAKE_MATCH_IN_TIME:
    case IF_PLAYER_MAKE_COMBO_IN_TIME:
    case IF_PLAYER_MAKE_EFFECTIVE_MOVES_IN_TIME:
        rule.if_times.clear();
        return false;
    case IF_GAME_LOCK_APPEAR:
        return HasSingleLayer(locked, locks);
    case IF_GAME_DOUBLE_LOCK_APPEAR:
        return HasDoubleLayer(locked, locks);
    case IF_GAME_FREEZE_APPEAR:
        return s.n_freezes != s.n_freezes_broke;
    default:
        // Any other type is tested as a chip-appear rule, so puzzles and special balls already
        // present can also fire at level start.
        return CheckAppearCondition(rule, s);
    }
}

unsigned ChargedBonuses()
{
    const CUser* user = user_holder.Get();
    unsigned charged = 0;
    // Without a player the loop never runs, and no bonus counts as charged.
    for (int bonus = 0; user && bonus < bonus_count; ++bonus)
        charged += user->IsBonusCharged(bonus) ? 1 : 0;
    return charged;
}

bool CheckLevelCondition(UserEventData& rule, const LevelPlayStatistics& s)
{
    // Met when the level took no longer than condition.time seconds.
    const auto within_time = static_cast<float>(rule.condition.time) >= s.time;
    switch (rule.condition.type) {
    case IF_PLAYER_COMPLETE_LEVELS:
        // Counts completions and is never reset here. The other cases are streaks, which a failing
        // level breaks back to 0.
        return Reach(rule, 1);
    case IF_PLAYER_COMPLETE_LEVELS_IN_TIME:
        rule.if_counter = within_time ? rule.if_counter + 1 : 0;
        break;
    case IF_PLAYER_COMPLETE_LEVELS_WITHOUT_LIFE_LOSS:
        rule.if_counter = s.n_lives_loss == 0 ? rule.if_counter + 1 : 0;
        break;
    case IF_PLAYER_COMPLETE_LEVELS_WITHOUT_BONUS_USE: {
        // A level counts only when a bonus was at hand, gained during it or charged at its end,
        // and none was used. A level with no bonus at hand also breaks the streak.
        const bool bonus_available = !s.bonus_gains.empty() || ChargedBonuses() != 0;
        rule.if_counter = bonus_available && s.bonus_uses.empty() ? rule.if_counter + 1 : 0;
        break;
    }
    case IF_PLAYER_COMPLETE_LEVELS_WITHOUT_TIME_ALERT:
        rule.if_counter = s.was_time_alert ? 0 : rule.if_counter + 1;
        break;
    default:
        return false;
    }
    return rule.if_counter >= rule.condition.amount;
}

bool Is(const UserEventData& rule, int type) { return rule.condition.type == type; }

} // namespace

void CUserEventDepot::OnLevelStarted(const LevelPlayStatistics& statistics)
{
    // The record is captured by value, and the level-scoped counter resets in
    // CheckLevelStartCondition happen through this call.
    Notify(NOTIFY_LEVEL_START,
           [statistics](UserEventData& rule) { return CheckLevelStartCondition(rule, statistics); });
}

void CUserEventDepot::OnMoveHintShown()
{
    // Each hint shown adds 1 toward amount.
    Notify(NOTIFY_MOVE_HINT,
           [](UserEventData& rule) { return Is(rule, IF_GAME_SHOW_MOVE_HINT) && Reach(rule, 1); });
}

void CUserEventDepot::OnMatches(const MatchNotifyData& match)
{
    Notify(NOTIFY_MATCH, [match](UserEventData& rule) { return CheckMatchCondition(rule, match); });
}

void CUserEventDepot::OnResourceGained(int counter, int amount)
{
    Notify(NOTIFY_RESOURCE_GAIN, [counter, amount](UserEventData& rule) {
        // A gain of another counter adds 0, so only the named counter adds up.
        if (Is(rule, IF_PLAYER_GET_RESOURCE))
            return Reach(rule, counter == rule.condition.id ? amount : 0);
        if (Is(rule, IF_PLAYER_GET_SCORE))
            return Reach(rule, counter == COUNTER_SCORE ? amount : 0);
        return false;
    });
}

void CUserEventDepot::OnChipsAppeared(const LevelPlayStatistics& statistics)
{
    Notify(NOTIFY_CHIP_APPEAR,
           [statistics](UserEventData& rule) { return CheckAppearCondition(rule, statistics); });
}

void CUserEventDepot::OnLevelTimeChanged(const LevelPlayStatistics& statistics)
{
    const float time_left = statistics.time_left;
    Notify(NOTIFY_LEVEL_TIME, [time_left](UserEventData& rule) {
        // Fires while the time left is strictly below condition.time, and stays true on each later
        // tick.
        return Is(rule, IF_GAME_TIME_FALL_BELOW) &&
               static_cast<float>(rule.condition.time) > time_left;
    });
}

void CUserEventDepot::OnBonusReady(int counter)
{
    Notify(NOTIFY_BONUS_READY, [counter](UserEventData& rule) {
        if (Is(rule, IF_PLAYER_GET_READY_BONUSES))
            return static_cast<long long>(ChargedBonuses()) >= rule.condition.amount;
        // counter is the bonus that became ready, matched against condition.id.
        return Is(rule, IF_GAME_BONUS_READY) && counter == rule.condition.id;
    });
}

void CUserEventDepot::OnLevelCompleted(const LevelPlayStatistics& statistics)
{
    Notify(NOTIFY_LEVEL_COMPLETE,
           [statistics](UserEventData& rule) { return CheckLevelCondition(rule, statistics); });
}

void CUserEventDepot::OnShopEntered()
{
    Notify(NOTIFY_SHOP_ENTER, [](UserEventData& rule) { return Is(rule, IF_GAME_SHOP_ENTER); });
}

void CUserEventDepot::OnPuzzleEntered()
{
    // Entering the plan's puzzle is all this condition asks, as entering the shop is.
    Notify(NOTIFY_PUZZLE_ENTER,
           [](UserEventData& rule) { return Is(rule, IF_GAME_CONSTRUCTION_PUZZLE_ENTER); });
}

void CUserEventDepot::OnPlanSolved(const std::string&)
{
    Notify(NOTIFY_PLAN_SOLVED,
           [](UserEventData& rule) { return Is(rule, IF_PLAYER_SOLVE_PLAN) && Reach(rule, 1); });
}

void CUserEventDepot::OnConstructionBuilt(const std::string& construction)
{
    Notify(NOTIFY_CONSTRUCTION_BUILT, [&construction](UserEventData& rule) {
        // Rules for one construction compare its name with condition.text; series rules count
        // every build.
        if (Is(rule, IF_PLAYER_BUILT_CONSTRUCTION))
            return construction == rule.condition.text;
        return Is(rule, IF_PLAYER_MAKE_BUILT_SERIE) && Reach(rule, 1);
    });
}

void CUserEventDepot::OnConstructionUpgraded(const std::string&, int)
{
    Notify(NOTIFY_CONSTRUCTION_UPGRADED, [](UserEventData& rule) {
        return Is(rule, IF_PLAYER_UPGRADE_CONSTRUCTION) && Reach(rule, 1);
    });
}

void CUserEventDepot::OnEpisodeCompleted()
{
    Notify(NOTIFY_EPISODE_COMPLETE, [](UserEventData& rule) {
        return Is(rule, IF_PLAYER_COMPLETE_EPISODES) && Reach(rule, 1);
    });
}

void CUserEventDepot::OnSessionTime()
{
    // The session runs from the player's load, however often the game is saved since.
    const CUser* user = user_holder.Get();
    if (!user)
        return;
    // Whole seconds of the player's run timer, rounded down.
    const unsigned seconds = user->_run_timer.GetElapsed() / 1000;
    Notify(NOTIFY_SESSION_TIME, [seconds](UserEventData& rule) {
        return AcceptsSessionTime(rule.condition.type, rule.condition.amount, seconds);
    });
}
