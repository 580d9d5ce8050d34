#pragma once

#include "Scenes/Game/GameField/game_field_host.h"
#include "flying_chips_widget.h"

#include <boost/shared_ptr.hpp>

// The game scene as the field sees it where no game scene runs (the field runner and the
// field's tests): panels at fixed points, the level time the field gave and the chips flying to
// the panels. Whoever drives the frames updates the flights.
class StandInFieldScene : public IGameFieldHost {
public:
    StandInFieldScene();

    // Bonus values (10 and above) point at one bonus button, the top panel's along its top.
    ovra::core::point GetGameValueTarget(int value_id) const override;
    ovra::core::point GetTimePanelTarget() const override { return time_panel; }
    void StartTimeWater() override { time_water = true; }
    void StopTimeWater() override { time_water = false; }
    bool IsTimeWaterActive() const override { return time_water; }
    void AddLevelTime(float seconds) override { added_time += seconds; }
    CFlyingChipsWidget& GetFlyingChips() override { return *_flights; }
    // For a widget tree that updates and draws the flights.
    const boost::shared_ptr<CFlyingChipsWidget>& FlightsWidget() const { return _flights; }

    const ovra::core::point bonus_button{900.0f, 400.0f};
    const ovra::core::point time_panel{512.0f, 20.0f};
    float added_time = 0.0f;
    bool time_water = false;

private:
    boost::shared_ptr<CFlyingChipsWidget> _flights;
};
