#pragma once

#include "Scenes/Game/Depots/chip_flight_desc.h"

#include "core/geometry.h"

#include <string>

namespace ovra {
class CXmlNode;
}

// The settings every bonus shares, from the "Common" element of "bonuses.xml": how a struck
// bonus ball flies to its panel button, how a selected bonus follows the cursor and how a
// dropped one flies back.
class CBonusDepot {
public:
    static constexpr int bonus_count = 9;

    // The root "Bonuses" element; an invalid node gives the defaults.
    explicit CBonusDepot(const ovra::CXmlNode& bonuses);

    // Where on its button a bonus's flights land, off the button's centre. The bonuses' own
    // elements are not read here, so every slot lands on the centre (0, 0).
    ovra::core::point GetDestOffset(int slot) const;

    ChipFlightDesc _bonus_chip_flight;
    float _selected_bonus_speed = 90.0f;
    std::string _unselect_sound;
    ChipFlightDesc _unselect_flight;
};

// Reads "Settings/Scenes/Game/bonuses.xml" into the depot's holder.
CBonusDepot* CreateBonusDepot();
