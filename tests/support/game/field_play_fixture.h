#pragma once

#include "game/panel_scene_fixture.h"

#include "stand_in_field_scene.h"

#include "gui/widget/widget_container.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "systems/media/impl/media_system_impl.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFlyingChipsWidget;
class CGameField;
class CUserEventDepot;
struct LevelPlayStatistics;

// The rows of the field that the play tests swap on (ChipsLevelText): 5 x 4 without generators,
// cells 15 and 18 each hold one puzzle layer.
inline const std::vector<std::string> play_fixture_rows{
    "3 4 1 2 3",
    "4 3 1 1 2",
    "3 2 2 4 4",
    "1p 1 2 1p 3",
};

// A game field on a real device, played with a scripted mouse through the engine's input path:
// each frame the widget tree routes the input to the field, updates the field and the chips in
// flight and draws them. The depots are those of chips_field_fixture.h, but plain balls are
// worth 10 points (ball 1 also credits 2 of resource 1), the bonus ball (7) charges the hammer
// (counter 10, up to 3) by one, every ball is a solid square that fills its cell (type t in the
// colour BallColour(t)) and no match earns a bomb ball. The field reports to a stand-in scene
// whose flights the tree updates and draws; the level clock is the loop's.
// The field's labels use the effects "digit0" to "digit9", "match" and "combo".
class FieldPlayTest : public PanelSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The field's settings: the inside of the "Common" element; its elements take the place of
    // the fixture's.
    void ReadFieldSettings(const std::string& inside);
    // The user-event rules (the inside of "UserEvents") that hear the field's reports.
    CUserEventDepot& MakeUserEvents(const std::string& rules);
    // Loads the rows (as in ChipsLevelText) as a fresh level of 120 s with the ball types 1 to 4
    // and the bonus ball (and the level's own settings, attributes of "Settings"), shows the
    // field and runs the frame that finishes its showing.
    void LoadLevel(const std::vector<std::string>& rows, const std::string& settings = "");
    // The rows as a level in play that the scene kept, with its statistics.
    void LoadResumedLevel(const std::vector<std::string>& rows, const LevelPlayStatistics& saved);

    // One frame of dt seconds.
    void Frame(float dt = 0.02f);
    // Draws the tree over black and reads the frame back (GuiSceneTest::FrameRgb).
    void DrawField();
    // Frames until the field is idle (at most max_frames); whether it became idle.
    bool RunUntilIdle(int max_frames = 1000);
    void MoveTo(int cell);
    void Press();
    void Release();
    void Click(int cell);
    // Press on one cell, move onto the other with the button down, release there.
    void Drag(int from, int to);

    ovra::core::point CellCentre(int cell) const;
    // The chip types as words, '.' for no chip.
    std::vector<std::string> Rows() const;
    static uint32_t BallColour(int type);
    CGameField& Field() { return *_field; }

    CFlyingChipsWidget& GetFlyingChips() { return scene.GetFlyingChips(); }

    static constexpr int bonus_ball_type = 7;
    static constexpr int hammer_counter = 10;
    StandInFieldScene scene;

private:
    void Load(const std::vector<std::string>& rows, const std::string& settings,
              const LevelPlayStatistics* saved);

    class Root : public ovra::AWidgetContainer {
    public:
        Root();
        bool Update(float) override { return true; }
        void Render() override {}
    };

    // The engine's media system over a sound cache without samples: the field's sounds are
    // played by name and make no noise.
    std::optional<ovra::resources_impl::CSoundCache> _sounds;
    std::unique_ptr<scoped_cell<ovra::ISoundCache>> _sounds_cell;
    std::optional<ovra::engine_impl::CMediaSystem> _media;
    std::unique_ptr<scoped_cell<ovra::IMedia>> _media_cell;
    boost::shared_ptr<Root> _root;
    boost::shared_ptr<CGameField> _field;
    int _width = 0;
    int _height = 0;
    int _time_ms = 0;
};
