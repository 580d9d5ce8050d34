#pragma once

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

class CFlyingChip;

// The field as the bonuses see it: they ask about cells and chips, strike cells, add time, find
// the panels on the screen and report their use through it, and never reach the field itself.
// Cells are indexes (column + row * field width); the cell queries answer false (or 0) for an
// index outside the field, -1 included.
class IBonusDataSource {
public:
    // Strikes the cell as a bonus does (no match record, not from a swap, with effects); false
    // for a cell outside the field or a power of 0.
    virtual bool HitCell(int cell, int power) = 0;
    // The screen point of a game value: ids below 10 on the top panel, 10 and above the bonus
    // button of bonus id - 10.
    virtual ovra::core::point GetGameValueTarget(int id) const = 0;
    // The screen point of the time panel.
    virtual ovra::core::point GetTimeTarget() const = 0;
    // The time panel's time-bonus emitter.
    virtual void StartTimeWater() = 0;
    virtual void StopTimeWater() = 0;
    virtual bool IsTimeWaterActive() const = 0;
    // Seconds more on the level clock, held to its maximum.
    virtual void AddTime(float seconds) = 0;

    virtual bool IsCellActive(int cell) const = 0;
    // Puzzle layers above the cell's base tile.
    virtual bool HasTile(int cell) const = 0;
    // The cell has held a chip at some time.
    virtual bool IsCellMarked(int cell) const = 0;
    // A chip at rest in a switched-on cell.
    virtual bool HasHittableChip(int cell) const = 0;
    virtual bool IsMultiChip(int cell) const = 0;
    virtual bool IsBombChip(int cell) const = 0;
    virtual bool IsChipLocked(int cell) const = 0;
    virtual bool IsCellFrozen(int cell) const = 0;
    // Turns an unfrozen resting chip into one of the type, through its CHANGING state.
    virtual void StartChipChange(int cell, int type) = 0;
    // 0 for a cell without chip.
    virtual int GetChipType(int cell) const = 0;

    // The bonus of the index (0..8) was applied: its charge is spent.
    virtual void OnBonusUsed(int index) = 0;
    // A started flight for the scene's flying chips.
    virtual void AddFlyingChip(const boost::shared_ptr<CFlyingChip>& chip) = 0;

protected:
    // Never deleted through this interface: the field that implements it owns itself.
    ~IBonusDataSource() = default;
};
