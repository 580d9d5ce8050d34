/*
 * Builds one ball's flight from a copy of the block's movement, running from start through the
 * block's middle point to the target.
 */
#include "Scenes/Game/GameField/bonus_ball_flight.h"

#include "Scenes/Game/Depots/chip_flight_desc.h"

#include "effects/transform_effect.h"

#include <boost/make_shared.hpp>

#include <vector>

boost::shared_ptr<ovra::CTransformEffect> MakeFlightEffect(const ChipFlightDesc& flight,
                                                           const ovra::core::point& start,
                                                           const ovra::core::point& target,
                                                           float delay)
{
    auto effect = boost::make_shared<ovra::CTransformEffect>(flight.movement);
    // Example: a 0.8 s movement with a 0.2 s delay gives a 1.0 s effect, which still covers the
    // same three-point path.
    effect->SetDuration(effect->GetDuration() + delay);
    const std::vector<ovra::core::point> path{start, flight.MidPoint(start, target), target};
    effect->SetPath(ovra::CTransformEffect::ABSOLUTE, path, false);
    return effect;
}
