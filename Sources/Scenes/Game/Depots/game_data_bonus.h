#pragma once

#include "Scenes/Game/Depots/chip_flight_desc.h"
#include "Scenes/Game/GameField/Bonuses/bonus_prototypes.h"

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>

namespace ovra {
class CXmlNode;
}

class ABonus;
class IBonus;
class IBonusDataSource;

// The nine bonuses as prototypes read from the bonus settings ("Bonuses"), the settings they
// share and the two flights of bonus icons: a struck bonus ball to its panel button and a
// dropped bonus back to its button. The field's bonuses are clones of the prototypes, one for
// each use.
class CBonusDepot final : public IBonusPrototypes {
public:
    static constexpr int kSlots = 10; // the nine bonuses by index; the last slot stays empty

    // The root "Bonuses" element; an invalid node gives the defaults, and a bonus without its
    // element is made with its own defaults.
    explicit CBonusDepot(const ovra::CXmlNode& bonuses);
    ~CBonusDepot();
    CBonusDepot(const CBonusDepot&) = delete;
    CBonusDepot& operator=(const CBonusDepot&) = delete;

    // The prototype's offset from its panel button; (0, 0) for an empty slot.
    ovra::core::point GetDestOffset(int slot) const;
    // A new bonus of the slot working on the source; empty for an empty slot.
    boost::shared_ptr<IBonus> CreateBonus(int slot, IBonusDataSource* source) const override;
    float GetSelectedBonusSpeed() const override { return _selected_bonus_speed; }
    const std::string& GetUnselectSound() const override { return _unselect_sound; }
    const ChipFlightDesc& GetUnselectFlight() const override { return _unselect_flight; }

    ChipFlightDesc _bonus_chip_flight;
    float _selected_bonus_speed = 90.0f; // a selected bonus gliding to the cursor
    std::string _unselect_sound;
    ChipFlightDesc _unselect_flight;

private:
    void Load(const ovra::CXmlNode& bonuses);
    const ABonus* Prototype(int slot) const;

    std::array<boost::shared_ptr<ABonus>, kSlots> _prototypes;
};

// Makes the bonus depot from "Settings/Scenes/Game/bonuses.xml".
CBonusDepot* CreateBonusDepot();
