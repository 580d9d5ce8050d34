/*
 * Builds a chips layer from text rows over the chips-layer depots. It keeps the grid's width and
 * height so that cells can be numbered row by row, and it drives the layer with a loop clock the
 * test steps by hand.
 */
#include "game/chips_field_fixture.h"

#include "xml_text.h"

#include "Scenes/Game/Depots/game_data_level.h"

#include <gtest/gtest.h>

void ChipsFieldTest::SetUp()
{
    GameObjectsFixture::SetUp();
    CreateChipsLayerDepots();
}

void LoadChipsLevel(CChipsField& field, const std::vector<std::string>& rows,
                    const std::string& use_ball_types, const std::string& settings)
{
    const ovra::CXmlNode level =
        XmlElement(ChipsLevelText(rows, use_ball_types, settings), "Level");
    // The level depot must exist before the layer reads its cells. If the assert fails, it returns
    // from this void helper and the field is left unread.
    ASSERT_NE(CreateLevelDepot(level), nullptr);
    field.ReadLevelCells(level.SelectNode("Field"), false);
}

std::string RowsText(const std::vector<std::string>& rows)
{
    std::string text;
    for (const auto& row : rows)
        text += "\n  " + row;
    return text;
}

void ChipsFieldTest::Load(const std::vector<std::string>& rows,
                             const std::string& use_ball_types, const std::string& settings)
{
    _height = static_cast<int>(rows.size());
    // The width is the first row's word count, so an empty level is 0 by 0.
    _width = rows.empty() ? 0 : static_cast<int>(Words(rows[0]).size());
    LoadChipsLevel(_field, rows, use_ball_types, settings);
}

// Cells are numbered row-major: column 2, row 1 of a 5-wide field is 7.
int ChipsFieldTest::Cell(int column, int row) const { return column + row * _width; }

std::vector<std::string> ChipsFieldTest::Rows() const
{
    return ChipsRows(_field, _width, _height);
}

void ChipsFieldTest::Advance(int ms)
{
    // The clock accumulates, so two Advance(20) calls set the loop to 40 ms, while each layer
    // update sees 0.02 s.
    _time_ms += ms;
    _loop.SetTime(_time_ms);
    _loop.NextFrame();
    _field.Update(static_cast<float>(ms) / 1000.0f);
}
