#pragma once

#include "Scenes/Game/Depots/chip_flight_desc.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ovra {
class CSprite;
}

// A chip flying to its panel button. Its creator gives the sprite the effects that move it;
// the flight trails fading copies of the sprite and credits the player's counter once, when
// the sprite's effects have all ended.
class CFlyingChip {
public:
    CFlyingChip() = default;

    // Starts every effect attached to the sprite. A step length of 0 or less leaves no trail.
    void Start(boost::shared_ptr<ovra::CSprite> sprite, int amount, int counter,
               const ChipFlightTail& tail);
    void Update(float dt);
    // The trail, oldest copy first, then the chip.
    void Render();
    // Arrived: the sprite's effects have ended. A flight without a sprite has nothing to wait
    // for.
    bool IsFinished() const;
    // Adds the amount to the player's counter, the first time only.
    void Credit();

    int GetAmount() const { return _amount; }
    int GetCounter() const { return _counter; }
    const boost::shared_ptr<ovra::CSprite>& GetSprite() const { return _sprite; }
    const std::vector<boost::shared_ptr<ovra::CSprite>>& GetTrail() const { return _trail; }

private:
    void LeaveTrailCopy();
    void UpdateTrail(float dt);

    boost::shared_ptr<ovra::CSprite> _sprite;
    std::vector<boost::shared_ptr<ovra::CSprite>> _trail;
    ChipFlightTail _tail;
    float _travelled = 0.0f; // since the last trail copy
    int _amount = 0;
    int _counter = 0;
    bool _credited = false;
};
