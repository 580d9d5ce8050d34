#include "game/bonus_field_fixture.h"

#include "game/chips_field_fixture.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "depot_providers.h"

#include "engine/engine_desc.h"

#include <fstream>

void BonusFieldTest::SetUp()
{
    PanelSceneTest::SetUp();
    CreateChipsLayerDepots();
    _chips.emplace();
    _source.emplace(*_chips);
    static const bool alive = true;
    _cursors.emplace("", ovra::core::singleton_ref<ovra::IXmlCache>{
                             ovra::resources::xml_cache.get(), &alive});
    _cursors_cell = std::make_unique<scoped_cell<ovra::ICursorCache>>(&*_cursors);
    AddSolidSprite("arrow", 16, 16, 0xFFFFFF);
    LoadCursors("");
    ovra::EngineDesc desc;
    desc._cursor = "default";
    desc._custom_cursor = true;
    _cursor = ovra::engine_impl::CreateCursorSystem(desc);
    ovra::engine::cursor.Fill(_cursor->GetCursor());
}

void BonusFieldTest::TearDown()
{
    ovra::engine::cursor.Clear();
    _cursor->Destroy();
    _cursors_cell.reset();
    _cursors.reset();
    _source.reset();
    _chips.reset();
    PanelSceneTest::TearDown();
}

void BonusFieldTest::LoadCursors(const std::string& elements)
{
    // A new file each time: the XML cache keeps what it read under the name.
    const std::string name = "cursors_" + std::to_string(++_cursor_scripts) + ".xml";
    std::ofstream(name) << "<ResourceScript><Cursor alias='default' sprite='arrow'/>" << elements
                        << "</ResourceScript>";
    _cursors->LoadScript(name.c_str());
}

void BonusFieldTest::Load(const std::vector<std::string>& rows, const std::string& use_ball_types)
{
    LoadChipsLevel(*_chips, rows, use_ball_types);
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
    const float seconds = static_cast<float>(ms) / 1000.0f;
    _chips->Update(seconds);
    return seconds;
}
