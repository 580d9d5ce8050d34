/*
 * Publishes the player's level and named counters as bounded engine values whose getters read the
 * user through its holder, so panels can bind to them by name. RegisterGameValues first sets every
 * counter's limits and the first-available levels. Then, if the value registry exists, it creates
 * one value for the level and one for each named counter, bounded by the counter's maximum.
 * SetCounterLimits keeps a registered value's bounds in step with later limit changes.
 */
#include "User/user.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/values.h"

#include <utility>

// The player's counters and level as named values, which the panels show without knowing the
// player object.

namespace {

// Indexed by counter number; an empty name means the counter gets no named value, and
// GetGameValueName falls back to an empty name outside 0 to 17.
const std::string kGameValueNames[18] = {
    "",           "GV_RESOURCE_1",   "GV_RESOURCE_2", "GV_RESOURCE_3",   "GV_RESOURCE_4",
    "GV_LIVES",   "",                "",              "",                "",
    "GV_BNS_HAMMER", "GV_BNS_BOMB",  "GV_BNS_FIREBALL", "GV_BNS_TIME",   "GV_BNS_LIGHTNING",
    "GV_BNS_SUPERBOMB", "GV_BNS_MIXER", "GV_BNS_STAR"};

constexpr int resource_value_count = 4; // counters 1 to 4 also carry their display flags

void LevelGetter(ovra::CGameValue& value)
{
    if (const CUser* user = user_holder.Get())
        value.SetInt(static_cast<int>(user->GetLevel(GAME_MODE_NONE, 0)));
}

template <int Index>
void CounterGetter(ovra::CGameValue& value)
{
    const CUser* user = user_holder.Get();
    if (!user)
        return;
    value.SetInt(user->GetCounter(Index));
    // Decided at compile time, so getters for other counters never read the flags.
    if constexpr (Index >= 1 && Index <= resource_value_count) {
        // Widgets bound to a resource notice a change of its blink flag too.
        if (value._state != user->GetResourceFlags(Index)) {
            value._state = user->GetResourceFlags(Index);
            value._changes |= ovra::CGameValue::state_changed;
        }
    }
}

template <int... Index>
constexpr std::array<ovra::GameValueGetter, sizeof...(Index)> MakeGetters(
    std::integer_sequence<int, Index...>)
{
    // Instantiates CounterGetter for each index from 0 to 17, so a getter can be picked by a
    // counter index at run time.
    return {&CounterGetter<Index>...};
}

constexpr auto counter_getters = MakeGetters(std::make_integer_sequence<int, 18>{});

// Counters with a named value, in the order they are created.
constexpr int named_counters[] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17};

} // namespace

void CUser::RegisterGameValues()
{
    _uuid = {};
    // ~0u means never available; counters 1, 4 and 5 count as available from level 1.
    _was_resource_avail_levels.fill(~0u);
    for (int index : {1, 4, 5})
        _was_resource_avail_levels[index] = 1;
    for (int index = 0; index < counter_count; ++index) {
        int max = 0;
        // Counters 1 to 3 go up to 9999999, the score to 99999999, lives to 999 and each bonus to
        // 200; any other counter keeps a maximum of 0.
        if (index >= 1 && index <= 3)
            max = 9999999;
        else if (index == COUNTER_SCORE)
            max = 99999999;
        else if (index == COUNTER_LIVES)
            max = 999;
        else if (index >= COUNTER_FIRST_BONUS)
            max = 200;
        // All limits are set before the values below are created, because each value takes its
        // upper bound from _counter_limits.
        SetCounterLimits(index, 0, max);
    }

    if (!ovra::engine::values.IsValid())
        return;
    const CGameCommonDepot* common = common_depot_holder.Get();
    ovra::engine::values->CreateBoundedValue("GV_LEVEL", &LevelGetter, ovra::core::variant(0),
                                             ovra::core::variant(0),
                                             ovra::core::variant(common ? common->_n_total_levels : 0));
    for (int index : named_counters)
        ovra::engine::values->CreateBoundedValue(
            kGameValueNames[index], counter_getters[static_cast<size_t>(index)],
            ovra::core::variant(0), ovra::core::variant(0),
            ovra::core::variant(_counter_limits[index].max));
}

void CUser::SetCounterLimits(int index, int min, int max)
{
    _counter_limits[index] = {min, max};
    // A counter without a name, or the lack of a registry, leaves only the stored limits changed.
    if (GetGameValueName(index).empty() || !ovra::engine::values.IsValid())
        return;
    if (ovra::CGameValue* value = ovra::engine::values->FindValue(GetGameValueName(index))) {
        value->SetMin(min);
        value->SetMax(max);
    }
}

const std::string& CUser::GetGameValueName(int index)
{
    static const std::string none;
    return index >= 0 && index < 18 ? kGameValueNames[index] : none;
}

ovra::CGameValue* CUser::GetGameValue(int index)
{
    const std::string& name = GetGameValueName(index);
    // An empty name or no registry gives null, so callers must check the result.
    if (name.empty() || !ovra::engine::values.IsValid())
        return nullptr;
    return ovra::engine::values->TryGetValue(name);
}

CUser* CreateUser() { return user_holder.Create(); }
