#pragma once

#include "core/geometry.h"

class CFlyingChipsWidget;

// What the field needs of the game scene that owns it: where the panels are on the screen, the
// time panel's time-bonus emitter, the level clock and the chips flying to the panels.
class IGameFieldHost {
public:
    // Game value ids below 10 point at the top panel (resources, lives), 10 and above at the
    // bonus panel's button of bonus id - 10.
    virtual ovra::core::point GetGameValueTarget(int value_id) const = 0;
    virtual ovra::core::point GetTimePanelTarget() const = 0;
    virtual void StartTimeWater() = 0;
    virtual void StopTimeWater() = 0;
    virtual bool IsTimeWaterActive() const = 0;
    // Adds to the clock of the level in play (clamped to its maximum) and publishes the clock.
    virtual void AddLevelTime(float seconds) = 0;
    virtual CFlyingChipsWidget& GetFlyingChips() = 0;

protected:
    ~IGameFieldHost() = default;
};
