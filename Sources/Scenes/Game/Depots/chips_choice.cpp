#include "Scenes/Game/Depots/game_data_chips.h"

#include "User/user.h"
#include "depot_providers.h"

#include "core/random.h"
#include "core/report.h"

#include <algorithm>
#include <map>

// The choice of a new level's chip types.

namespace {

using Group = std::vector<ChipDescEx*>;

// Whether a chip opened at `avail_at` plays at the level of a mode other than adventure; extras
// levels count six times.
bool OpenAtLevel(int mode, unsigned level, unsigned avail_at)
{
    return (mode == GAME_MODE_EXTRAS ? level * 6u : level) >= avail_at;
}

bool IsBallCandidate(const ChipDescEx& ball, int mode, unsigned level)
{
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        return ball.adv_is_avail;
    case GAME_MODE_TOURNEY:
    case GAME_MODE_BLITZ:
    case GAME_MODE_EXTRAS:
        return OpenAtLevel(mode, level, ball.bt_avail_at_level);
    default:
        return true;
    }
}

bool IsBonusCandidate(const ChipDescEx& bonus, int mode, unsigned level, int tourney_resource)
{
    switch (mode) {
    case GAME_MODE_ADVENTURE:
        return bonus.adv_is_avail;
    case GAME_MODE_TOURNEY:
        return bonus.credit_type == tourney_resource;
    case GAME_MODE_BLITZ:
    case GAME_MODE_EXTRAS:
        return OpenAtLevel(mode, level, bonus.bt_avail_at_level);
    default:
        return false;
    }
}

// In adventure the balls just unlocked come first, the cheapest of them first; the others, and
// every ball elsewhere, the richest first.
void SortGroup(Group& group, bool adventure)
{
    std::stable_sort(group.begin(), group.end(), [adventure](const ChipDescEx* a, const ChipDescEx* b) {
        if (adventure) {
            if (a->adv_urgency != b->adv_urgency)
                return a->adv_urgency;
            if (a->adv_urgency)
                return a->credit_amount < b->credit_amount;
        }
        return a->credit_amount > b->credit_amount;
    });
}

void SortByWeight(Group& chips)
{
    std::stable_sort(chips.begin(), chips.end(), [](const ChipDescEx* a, const ChipDescEx* b) {
        return a->choice_weight < b->choice_weight;
    });
}

} // namespace

int CChipsDepot::ChooseLevelChips(std::vector<ChipDesc>& chosen, int allowed_chip_types,
                                  int allowed_bonus_types)
{
    chosen.clear();
    if (allowed_chip_types <= 0) {
        ovra::core::report(ovra::core::report_error, true, __FILE__, __LINE__,
                           "allow_chip_types > 0");
        return 0; // a level of no chips at all gets none
    }
    if (static_cast<unsigned>(allowed_chip_types) < static_cast<unsigned>(allowed_bonus_types)) {
        ovra::core::report(ovra::core::report_error, true, __FILE__, __LINE__,
                           "allow_bonus_types <= allow_chip_types");
        allowed_bonus_types = 1;
    }

    const CUser* user = user_holder.Get();
    const int mode = user ? user->_game_mode : GAME_MODE_NONE;
    const unsigned level = user ? user->GetLevel(GAME_MODE_NONE, 0) : ~0u;
    const bool adventure = mode == GAME_MODE_ADVENTURE;

    std::map<int, Group> groups; // by ascending credit type, each in file order
    unsigned ball_candidates = 0;
    for (ChipDescEx& ball : _balls)
        if (IsBallCandidate(ball, mode, level)) {
            groups[ball.credit_type].push_back(&ball);
            ++ball_candidates;
        }
    if (groups.empty()) {
        OVRA_REPORT(ovra::core::report_warning,
                    "Chips depot: no ball is available for the level; it gets no chips");
        return 0;
    }
    Group bonuses;
    for (ChipDescEx& bonus : _bonus_balls)
        if (IsBonusCandidate(bonus, mode, level, user ? user->_trn_resource_type : 0))
            bonuses.push_back(&bonus);

    for (auto& [credit_type, group] : groups)
        SortGroup(group, adventure);

    // Bonus balls: the least used first, the one of the last level last.
    const int n = static_cast<int>(bonuses.size());
    for (ChipDescEx* bonus : bonuses) {
        bonus->choice_weight = ovra::core::random(0, n - 1) +
                               (adventure ? bonus->adv_use_count : bonus->bt_use_count);
        if (static_cast<unsigned>(bonus->type) == _last_used_bonus)
            bonus->choice_weight += n * 10;
    }
    SortByWeight(bonuses);

    const unsigned bonus_count = std::min(static_cast<unsigned>(allowed_bonus_types),
                                          static_cast<unsigned>(n));
    const unsigned ball_count =
        std::min(static_cast<unsigned>(allowed_chip_types) - bonus_count, ball_candidates);

    auto take = [&](const ChipDescEx& chip) {
        chosen.push_back(chip);
        CountChipUse(chip, mode);
    };

    // Turns over the credit groups: each group that credits something gives its best ball.
    for (unsigned passes = ball_count / static_cast<unsigned>(groups.size()); passes > 0; --passes)
        for (auto& [credit_type, group] : groups)
            if (credit_type != 0 && !group.empty()) {
                take(*group.front());
                group.erase(group.begin());
            }

    // The rest by weight: in adventure the new balls first and balls that credit nothing last.
    const int g = static_cast<int>(_balls.size());
    Group rest;
    for (auto& [credit_type, group] : groups)
        for (ChipDescEx* ball : group) {
            int weight = ovra::core::random(0, g - 1);
            if (adventure)
                weight += credit_type == 0 ? 2 * g : (ball->adv_urgency ? 0 : g);
            else
                weight += (credit_type == 0 ? g : 0) + ball->bt_use_count;
            ball->choice_weight = weight;
            rest.push_back(ball);
        }
    SortByWeight(rest);
    const size_t missing = ball_count - std::min<size_t>(ball_count, chosen.size());
    for (size_t i = 0; i < std::min(missing, rest.size()); ++i)
        take(*rest[i]);

    for (unsigned i = 0; i < bonus_count; ++i)
        take(*bonuses[i]);
    return static_cast<int>(chosen.size());
}
