/*
 * Builds the bonus fixture in order: the chips field first, then the source built on it, then the
 * cursor. TearDown drops them in reverse before the panel scene goes. Advance moves the loop clock
 * and the chips field on together.
 */
#include "game/bonus_field_fixture.h"

#include "game/chips_field_fixture.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "depot_providers.h"

void BonusFieldTest::SetUp()
{
    PanelSceneTest::SetUp();
    CreateChipsLayerDepots();
    _chips.emplace();
    _source.emplace(*_chips);
    AddSolidSprite("arrow", 16, 16, 0xFFFFFF);
    _cursor.emplace();
}

void BonusFieldTest::TearDown()
{
    _cursor.reset();
    _source.reset();
    _chips.reset();
    PanelSceneTest::TearDown();
}

void BonusFieldTest::Load(const std::vector<std::string>& rows, const std::string& use_ball_types)
{
    LoadChipsLevel(*_chips, rows, use_ball_types);
    // The level depot may be absent, and explosions are routed to the recorder only when it
    // exists.
    if (CLevelDepot* level = level_depot_holder.Get())
        level->_explosion_receiver = &explosions;
}

int BonusFieldTest::Cell(int column, int row) const
{
    return level_depot_holder.Get()->GetCellIndex(column, row);
}

float BonusFieldTest::Advance(int ms)
{
    _time_ms += ms;
    loop.SetTime(_time_ms);
    loop.NextFrame();
    // For example, 250 ms gives 0.25 seconds to the chips update and to the caller.
    const float seconds = static_cast<float>(ms) / 1000.0f;
    _chips->Update(seconds);
    return seconds;
}
