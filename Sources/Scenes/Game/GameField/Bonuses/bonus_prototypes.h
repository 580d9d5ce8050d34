#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

class IBonus;
class IBonusDataSource;
struct ChipFlightDesc;

// What the bonus manager takes from the bonus depot: working bonuses cloned from the depot's
// prototypes, and how a selection looks on its way to the cursor and back to its button.
class IBonusPrototypes {
public:
    // A fresh bonus of the slot (a bonus index, 0..8) working on the source; empty for a slot
    // without prototype.
    virtual boost::shared_ptr<IBonus> CreateBonus(int slot, IBonusDataSource* source) const = 0;
    // The speed of a selected bonus's picture from its button to the cursor.
    virtual float GetSelectedBonusSpeed() const = 0;
    // Played when a selected bonus is dropped; empty for none.
    virtual const std::string& GetUnselectSound() const = 0;
    // The flight of a dropped bonus back to its button.
    virtual const ChipFlightDesc& GetUnselectFlight() const = 0;

protected:
    ~IBonusPrototypes() = default;
};
