#pragma once

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

namespace ovra {
class CTransformEffect;
}

struct ChipFlightDesc;

// The effect that carries a struck bonus ball from the start to the target, bent through the
// block's middle point and built from its "Movement"; it lasts that movement's duration plus
// the delay, so that the balls of one match arrive one after the other.
boost::shared_ptr<ovra::CTransformEffect> MakeFlightEffect(const ChipFlightDesc& flight,
                                                           const ovra::core::point& start,
                                                           const ovra::core::point& target,
                                                           float delay);
