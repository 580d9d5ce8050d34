/*
 * Puts a full game field under a widget root and plays it frame by frame with a scripted mouse.
 * SetUp starts from the chips-layer depots and swaps in scored balls, sprited looks and a score
 * table without bomb balls. It adds tiles, bonus flights, solid sprites, label effects, a level
 * clock and silent sound and media. TearDown removes these in reverse and writes back field and
 * bounce settings. Load makes the field once and reloads levels into it. Frame steps the loop
 * clock, copies time into the field's statistics, then routes input and updates the root. Every
 * mouse helper ends with a frame.
 */
#include "game/field_play_fixture.h"

#include "game/chips_field_fixture.h"
#include "xml_text.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_bonus.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/bounce_effect.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chips_widget.h"

#include "core/timer.h"
#include "engine/game_clock.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

// Every ball scores 10. Here 5 and 6 have no available='1', and the bonus ball credits counter 10,
// the hammer.
const char* const scored_balls_text =
    "<Balls>"
    "<Ball type='1' score='10' available='1'><ResCredit type='1' amount='2'/></Ball>"
    "<Ball type='2' score='10' available='1'/>"
    "<Ball type='3' score='10' available='1'/><Ball type='4' score='10' available='1'/>"
    "<Ball type='5' score='10'/><Ball type='6' score='10'/>"
    "<BonusBall type='7' score='10' available='1'><ResCredit type='10' amount='1'/></BonusBall>"
    "<PuzzleBall type='10' score='10'/><MultiBall type='11' score='10'/>"
    "<BombBall type='12' score='10'/>"
    "</Balls>";

// Every match line earns no bomb balls, and there is no 7-ball line.
const char* const adventure_text =
    "<Adventure><Score><Match>"
    "<Line size='3' multiplier='1' bomb_ball_count='0'/>"
    "<Line size='4' multiplier='2' bomb_ball_count='0'/>"
    "<Line size='5' multiplier='3' bomb_ball_count='0'/>"
    "</Match><Combo><Line count='2' multiplier='2'/></Combo></Score></Adventure>";

const char* const bonuses_text =
    "<Bonuses><Common><BonusChipFlight cell_delay='0.1' mid_point_k='3, 5'>"
    "<Movement duration='0.5'/><Tail duration='0.2' step_length='0'/>"
    "</BonusChipFlight></Common></Bonuses>";

// These are the same ten types as the chips depot's balls. Each one gets a look here and a solid
// square in SetUp.
const int ball_types[] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12};

// Unlike BallLooksText, every type, 6 included, gets all the states plus FLIGHT. Its sprite is
// named ball_<type>, which SetUp fills.
std::string FieldBallsText()
{
    std::string text = "<Balls>";
    for (const int type : ball_types) {
        text += "<Ball type='" + std::to_string(type) + "' default_sprite='ball_" +
                std::to_string(type) + "'>";
        for (const char* state :
             {"DEFAULT", "CREATE", "MOVE", "DEAD", "STOP", "SELECT", "CHANGING", "FLIGHT"})
            text += std::string("<State name='") + state + "'/>";
        text += "</Ball>";
    }
    return text + "</Balls>";
}

const char* const tiles_text =
    "<Tiles><Tile type='0' default_sprite='floor'><State name='DEFAULT'/></Tile>"
    "<Tile type='1' default_sprite='puzzle'><State name='DEFAULT'/><State name='DEAD'/></Tile>"
    "</Tiles>";

// Every label effect is one long-lived dot.
std::string LabelEffects()
{
    std::string text = "<ParticleEffects version='1'>";
    std::vector<std::string> names{"match", "combo"};
    for (int digit = 0; digit < 10; ++digit)
        names.push_back("digit" + std::to_string(digit));
    // These names are the ones field_settings gives to its score, match and combo labels.
    for (const std::string& name : names)
        text += "<Emitter name='" + name + "' duration='100' loop='0'><SubEmitter>"
                "<ParticleType burst='1'><Life min='500'/>"
                "<Frame image='white.png' width='4' height='4'/></ParticleType>"
                "</SubEmitter></Emitter>";
    return text + "</ParticleEffects>";
}

// ReadFieldSettings appends this after a test's elements. The sprite names selected, over and
// target are the squares SetUp makes for those marks.
const char* const field_settings =
    "<Selections selected_cell_sprite='selected' mouse_over_sprite='over' "
    "bonus_over_sprite='target'/>"
    "<ScoreEmitterLabel digit_width='10' offset='0, -5'><DigitEmitters digit0='digit0' "
    "digit1='digit1' digit2='digit2' digit3='digit3' digit4='digit4' digit5='digit5' "
    "digit6='digit6' digit7='digit7' digit8='digit8' digit9='digit9'/></ScoreEmitterLabel>"
    "<MatchAndComboEmitterLabel><DigitEmitters digit0='digit0' digit1='digit1' "
    "digit2='digit2' digit3='digit3' digit4='digit4' digit5='digit5' digit6='digit6' "
    "digit7='digit7' digit8='digit8' digit9='digit9'/>"
    "<MatchEmitter alias='match' offset='-10, 0' first_digit_offset='10, 0' "
    "next_digit_offset='12, 0'/>"
    "<ComboEmitter alias='combo' offset='-10, 0' first_digit_offset='10, 0' "
    "next_digit_offset='12, 0'/></MatchAndComboEmitterLabel>"
    "<NoMoves delay='1' kill_chips='2'/><NoMovesAtStart min_moves_count='0'/>"
    "<FallSounds><FallSound alias='fall1'/><FallSound alias='fall2'/></FallSounds>";

} // namespace

FieldPlayTest::Root::Root() : AWidgetContainer(ovra::KEYBOARD_NONE)
{
    // The root covers 1024 x 768 and is shown straight away.
    SetSize(1024, 768);
    ShowNow();
}

void FieldPlayTest::SetUp()
{
    PanelSceneTest::SetUp();
    CreateChipsLayerDepots();
    // Each replaced depot is destroyed before it is recreated with this fixture's text. The tiles
    // and bonus depots are created fresh.
    adventure_depot_holder.Destroy();
    CreateAdventureDepot(XmlElement(adventure_text, "Adventure"));
    chips_depot_holder.Destroy();
    chips_depot_holder.Create(XmlElement(scored_balls_text, "Balls"));
    field_balls_depot_holder.Destroy();
    field_balls_depot_holder.Create(XmlElement(FieldBallsText(), "Balls"), "Ball");
    tiles_depot_holder.Create(XmlElement(tiles_text, "Tiles"), "Tile");
    bonus_depot_holder.Create(XmlElement(bonuses_text, "Bonuses"));
    // The hammer counter runs from 0 to 3 and is marked available, so the bonus ball's credit on
    // counter 10 can be counted.
    user_holder.Get()->SetCounterLimits(hammer_counter, 0, 3);
    user_holder.Get()->SetResourceAvailable(hammer_counter);

    // Each ball type gets its own colour, for example 0x300080 for type 3.
    for (const int type : ball_types)
        AddSolidSprite("ball_" + std::to_string(type), 36, 36, BallColour(type));
    AddSolidSprite("floor", 36, 36, 0x202020);
    AddSolidSprite("puzzle", 36, 36, 0x404040);
    for (const char* mark : {"selected", "over", "target"})
        AddSolidSprite(mark, 36, 36, 0xFFFF00);
    LoadEffects(LabelEffects());
    ReadFieldSettings("");
    ReadBounceSettings(XmlElement("<Common><BounceEffect height='6' time='0.1' row_delay='0.03' "
                                  "flattening_time='0.08' flattening_scale='-0.3'/></Common>",
                                  "Common"));
    // Level timers read the engine time, which follows the loop time that Frame sets.
    ovra::core::register_level_clock([] { return ovra::engine::time_ms(); });

    // The flag is static, so the pointer handed over with the cache stays valid for as long as the
    // cache may use it.
    static const bool alive = true;
    _sounds.emplace("", ovra::core::singleton_ref<ovra::IXmlCache>{ovra::resources::xml_cache.get(),
                                                                 &alive});
    // Each cell is built on an object that already exists, and TearDown resets each cell before
    // the object it points to.
    _sounds_cell = std::make_unique<scoped_cell<ovra::ISoundCache>>(&*_sounds);
    _media.emplace();
    _media_cell = std::make_unique<scoped_cell<ovra::IMedia>>(&*_media);
    _root = boost::make_shared<Root>();
    // The scene's flights widget hangs under the root, so the root's input, update and draw passes
    // reach it.
    scene.FlightsWidget()->SetParent(_root.get());
}

void FieldPlayTest::TearDown()
{
    // The field is detached before release, then the flights widget and root go. The clock is
    // unregistered before the media and sounds are destroyed.
    if (_field)
        _field->RemoveFromParent();
    _field.reset();
    scene.FlightsWidget()->RemoveFromParent();
    _root.reset();
    ovra::core::register_level_clock(nullptr);
    _media_cell.reset();
    _media.reset();
    _sounds_cell.reset();
    _sounds.reset();
    // The field and bounce settings outlive the fixture, so they are written back to these values
    // before the base teardown.
    ReadFieldSettings(
        "<NoMoves delay='0.002' kill_chips='2'/><NoMovesAtStart min_moves_count='3'/>");
    ReadBounceSettings(XmlElement("<Common/>", "Common"));
    PanelSceneTest::TearDown();
}

void FieldPlayTest::ReadFieldSettings(const std::string& inside)
{
    // The test's elements come first, so that they win over the fixture's.
    ReadGameFieldSettings(XmlElement("<Common>" + inside + field_settings + "</Common>", "Common"));
}

CUserEventDepot& FieldPlayTest::MakeUserEvents(const std::string& rules)
{
    // The holder keeps the depot; the reference stays valid only while the holder does.
    return *user_event_depot_holder.Create(
        Element("<UserEvents>" + rules + "</UserEvents>"));
}

void FieldPlayTest::LoadLevel(const std::vector<std::string>& rows, const std::string& settings)
{
    Load(rows, settings, nullptr);
}

void FieldPlayTest::LoadResumedLevel(const std::vector<std::string>& rows,
                                     const LevelPlayStatistics& saved)
{
    Load(rows, "", &saved);
}

void FieldPlayTest::Load(const std::vector<std::string>& rows, const std::string& settings,
                         const LevelPlayStatistics* saved)
{
    _height = static_cast<int>(rows.size());
    _width = rows.empty() ? 0 : static_cast<int>(Words(rows[0]).size());
    // The field is made once per test and reused by later loads, under the same root.
    if (!_field) {
        _field = boost::make_shared<CGameField>(nullptr, &scene);
        _field->SetParent(_root.get());
    }
    // A fresh level lets the chips depot choose its types; a level in play lists them.
    const std::string types = saved ? "1 2 3 4 7" : "";
    // play_time='120' matches the 120 s that Frame counts time_left down from; the test's settings
    // follow the fixture's attributes.
    _field->LoadLevel(
        Element(ChipsLevelText(rows, types, "play_time='120' allow_ball_types='5' " + settings)),
        saved, 1);
    CGameField::ShowWidget(*_field);
    // A zero-length frame finishes the showing without moving the clock.
    Frame(0.0f);
}

void FieldPlayTest::Frame(float dt)
{
    // dt is rounded to whole milliseconds, so the default 0.02 s adds 20 ms and 0.0015 s adds 2
    // ms.
    _time_ms += static_cast<int>(std::lround(dt * 1000.0f));
    loop.SetTime(_time_ms);
    loop.SetDeltaTime(dt);
    loop.NextFrame();
    if (_field) {
        // The scene writes the level clock into the field's statistics.
        LevelPlayStatistics& statistics = _field->GetStatistics();
        statistics.time = static_cast<float>(_time_ms) / 1000.0f;
        // time_left is 120 minus the elapsed time, floored at 0, so after 130 s it stays 0.
        statistics.time_left = std::max(0.0f, 120.0f - statistics.time);
    }
    // Input is routed before the update, and the scripted input moves to its next frame only after
    // both.
    _root->ProcessInput(dt);
    _root->IUpdatableUpdate(dt);
    input->NextFrame();
}

bool FieldPlayTest::RunUntilIdle(int max_frames)
{
    // Each frame is the default 0.02 s, so 1000 frames is 20 s of clock. Idleness is checked after
    // each frame, so even an idle field costs one frame.
    for (int i = 0; i < max_frames; ++i) {
        Frame();
        if (_field->IsIdle())
            return true;
    }
    return false;
}

ovra::core::point FieldPlayTest::CellCentre(int cell) const
{
    // Centres come from the level depot, so a level must be loaded first.
    return level_depot_holder.Get()->GetCellCenter(cell);
}

void FieldPlayTest::MoveTo(int cell)
{
    const ovra::core::point at = CellCentre(cell);
    // The centre is cut to whole pixels for the scripted mouse.
    input->MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
    Frame();
}

void FieldPlayTest::Press()
{
    // MoveTo, Press and Release each run their own frame, so a Click takes three frames and a Drag
    // four.
    input->SetButton(0, true);
    Frame();
}

void FieldPlayTest::Release()
{
    input->SetButton(0, false);
    Frame();
}

void FieldPlayTest::Click(int cell)
{
    MoveTo(cell);
    Press();
    Release();
}

void FieldPlayTest::Drag(int from, int to)
{
    MoveTo(from);
    Press();
    MoveTo(to);
    Release();
}

void FieldPlayTest::DrawField()
{
    DrawFrame([this] { _root->IRenderableRender(); });
}

std::vector<std::string> FieldPlayTest::Rows() const
{
    std::vector<std::string> rows;
    // Unlike ChipsRows, an inactive cell and an empty cell both print '.', and multi and bomb
    // balls print 11 and 12.
    const CChipsField& chips = _field->GetChips();
    for (int y = 0; y < _height; ++y) {
        std::string row;
        for (int x = 0; x < _width; ++x) {
            const unsigned cell = static_cast<unsigned>(x + y * _width);
            if (x)
                row += ' ';
            row += chips.HasChip(cell) ? std::to_string(chips.GetChipType(cell)) : ".";
        }
        rows.push_back(row);
    }
    return rows;
}

uint32_t FieldPlayTest::BallColour(int type)
{
    // Type t gives 0x100000 times t plus 0x80: type 3 gives 0x300080 and type 12 gives 0xC00080.
    return 0x100000u * static_cast<uint32_t>(type) + 0x80u;
}
