/*
 * Records the bonuses' strikes and chips in flight for tests to read, and answers target lookups
 * from the test's own map.
 */
#include "game/bonus_field_source.h"

bool BonusFieldSource::HitCell(int cell, int power)
{
    // A strike on an inactive cell, or one with zero power, is refused and not recorded.
    if (!IsCellActive(cell) || power == 0)
        return false;
    hits.push_back({cell, power});
    return true;
}

ovra::core::point BonusFieldSource::GetGameValueTarget(int id) const
{
    const auto found = value_targets.find(id);
    return found == value_targets.end() ? ovra::core::point{} : found->second;
}

void BonusFieldSource::AddFlyingChip(const boost::shared_ptr<CFlyingChip>& chip)
{
    flights.push_back(chip);
}
