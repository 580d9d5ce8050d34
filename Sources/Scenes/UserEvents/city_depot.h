#pragma once

#include "core/singleton.h"

#include <string>

// How the shop and the user events reach the city view: the common city fills the cell while it
// lives.
class ICityDepot {
public:
    // Sets the construction to the level at once; level 0 plays the first-build show.
    virtual bool UpgradeConstruction(const std::string& id, int level) = 0;
    virtual ~ICityDepot() = default;
};

extern ovra::core::singleton_ref<ICityDepot> city_depot;
