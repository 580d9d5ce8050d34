#pragma once

#include "core/geometry.h"

struct LevelPlayStatistics;

// What the bonus panel needs of the scene that owns it: the field's selection and ending, its
// statistics and the bonus charges flying toward the panel.
class IBonusPanelHost {
public:
    virtual ~IBonusPanelHost() = default;

    // -1 when no bonus is selected.
    virtual int GetSelectedBonus() const = 0;
    virtual void SelectBonus(int bonus, const ovra::core::point& button) = 0;
    virtual void UnselectBonus(bool fly_back) = 0;
    // The level is ending: the field holds a finish code.
    virtual bool IsLevelEnding() const = 0;
    virtual LevelPlayStatistics& GetFieldStatistics() = 0;
    virtual bool HasFlyingChips(int counter) const = 0;
    // What the chips flying for the counter carry, together.
    virtual int GetFlyingAmount(int counter) const = 0;
};
