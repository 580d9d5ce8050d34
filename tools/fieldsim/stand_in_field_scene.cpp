/*
 * Gives the field fixed panel points and a flights widget built at one fixed order.
 */
#include "stand_in_field_scene.h"

#include <boost/make_shared.hpp>

namespace {

constexpr int first_bonus_value = 10;
constexpr int flights_order = 10;

} // namespace

StandInFieldScene::StandInFieldScene()
    : _flights(boost::make_shared<CFlyingChipsWidget>(flights_order))
{
}

ovra::core::point StandInFieldScene::GetGameValueTarget(int value_id) const
{
    if (value_id >= first_bonus_value)
        return bonus_button;
    // Other values lie along y = 10, 10 units apart: value 3 lands at (30, 10).
    return {10.0f * static_cast<float>(value_id), 10.0f};
}
