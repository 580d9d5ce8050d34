#pragma once

#include "game/bonus_field_source.h"
#include "game/panel_scene_fixture.h"

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"
#include "Scenes/Game/GameField/chips_field.h"

#include "engine/cursor.h"
#include "resources/caches/impl/cursor_cache_impl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Bonuses at work on a real chips layer (the depots and level text of chips_field_fixture.h)
// through BonusFieldSource, on a real device with the engine's cursor system and a cursor cache
// read from the test's text. Explosions are recorded; the loop clock is the test's.
class BonusFieldTest : public PanelSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The cursor script's elements; the cursor "default" is the default cursor.
    void LoadCursors(const std::string& elements);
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
    ovra::ICursor& Cursor() { return *ovra::engine::cursor.get(); }

    ExplosionRecorder explosions;

private:
    std::optional<CChipsField> _chips;
    std::optional<BonusFieldSource> _source;
    std::optional<ovra::resources_impl::CCursorCache> _cursors;
    std::unique_ptr<scoped_cell<ovra::ICursorCache>> _cursors_cell;
    ovra::core::singleton_ref<ovra::engine_impl::ICursorProvider> _cursor;
    int _time_ms = 0;
    int _cursor_scripts = 0;
};
