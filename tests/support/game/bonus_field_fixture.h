#pragma once

#include "game/bonus_field_source.h"
#include "game/panel_scene_fixture.h"
#include "game/test_cursor.h"

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"
#include "Scenes/Game/GameField/chips_field.h"

#include <optional>
#include <string>
#include <vector>

// A kind that suits every cell and no cell, and runs until it is ended: the rules of the bonus
// base and of the bonus manager alone decide what becomes of it.
class AnyCellBonus : public TBonusKind<AnyCellBonus> {
public:
    AnyCellBonus(const ovra::CXmlNode& node, int type) : TBonusKind(node, type) {}
    AnyCellBonus(const AnyCellBonus& prototype, IBonusDataSource* source)
        : TBonusKind(prototype, source)
    {
    }
    bool IsValidTarget(int) const override { return true; }
    void Update(float) override {}
    void Render() override {}
};

// Bonuses at work on a real chips layer (the depots and level text of chips_field_fixture.h)
// through BonusFieldSource, on a real device with the engine's cursor system (TestCursor).
// Explosions are recorded; the loop clock is the test's.
class BonusFieldTest : public PanelSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // More cursors: the elements of a cursor script.
    void LoadCursors(const std::string& elements) { _cursor->LoadCursors(elements); }
    // Makes the rows the level in play; its explosions go to `explosions`.
    void Load(const std::vector<std::string>& rows, const std::string& use_ball_types = "1 2 3 4");
    int Cell(int column, int row) const;

    // A clone for the source of a kind's prototype read from its element.
    template <class Kind>
    boost::shared_ptr<IBonus> MakeBonus(const std::string& element, int type)
    {
        const Kind prototype(Element(element), type);
        return prototype.Clone(&Source());
    }

    // Moves the loop clock on by ms and updates the chips layer by as many seconds, which it
    // returns for the bonuses' update.
    float Advance(int ms);

    CChipsField& Chips() { return *_chips; }
    BonusFieldSource& Source() { return *_source; }
    ovra::ICursor& Cursor() { return _cursor->Cursor(); }
    ovra::ICursorInternal& CursorFrame() { return _cursor->Frame(); }

    ExplosionRecorder explosions;

private:
    std::optional<CChipsField> _chips;
    std::optional<BonusFieldSource> _source;
    std::optional<TestCursor> _cursor;
    int _time_ms = 0;
};
