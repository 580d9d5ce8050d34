#pragma once

#include "core/geometry.h"

#include <string>
#include <vector>

// The nine bonuses by index, in the order of the bonus depot and the bonus manager. A bonus's
// type id is its index + 10: the player's counter of its charge and the game value of its
// panel button.
enum BonusIndex : int {
    BONUS_HAMMER = 0,
    BONUS_BOMB = 1,
    BONUS_FIREBALL = 2,
    BONUS_TIME = 3,
    BONUS_LIGHTNING = 4,
    BONUS_SUPERBOMB = 5,
    BONUS_MIXER = 6,
    BONUS_STAR = 7,
    BONUS_LAST_CHANCE = 8,
    BONUS_COUNT = 9,
};

inline constexpr int kBonusTypeBase = 10;

// A one-shot power the player applies to the field. Cell -1 means no cell: a bonus that needs
// none is applied as soon as it is selected.
class IBonus {
public:
    // The cursor shown while the bonus waits for a cell.
    virtual const std::string& GetCursor() const = 0;
    // Added to the bonus's panel button point where flights to that button end.
    virtual ovra::core::point GetDestOffset() const = 0;
    virtual int GetType() const = 0;
    virtual bool CanApply(int cell) const = 0;
    virtual bool Apply(int cell) = 0;
    // Applied and not yet finished.
    virtual bool IsActive() const = 0;
    // The cells the bonus would strike if applied at the cell, for highlighting.
    virtual void GetTargetCells(int cell, std::vector<int>& out) const = 0;
    // The field waits (no fall, no refill) while this is true.
    virtual bool IsBlocking() const = 0;
    // Ends the bonus.
    virtual void Reset() = 0;
    // The field is being hidden, and shown again.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Update(float dt) = 0;
    virtual void Render() = 0;
    virtual ~IBonus() = default;
};
