#include "field_run.h"

#include "field_json.h"
#include "stand_in_field_scene.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field.h"
#include "User/game_mode.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"

#include "core/random.h"
#include "core/ref_ptr.h"
#include "core/timer.h"
#include "engine/controls.h"
#include "engine/engine.h"
#include "engine/game_clock.h"
#include "xml/xml_file.h"

// The tests' stepped clock and scripted mouse stand in for the real loop and pointer, so that
// each frame is exactly as long as asked and clicks land where the script says.
#include "engine_cells.h"
#include "fake_input.h"
#include "stepped_loop.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fieldsim {
namespace {

namespace fs = std::filesystem;

const char* const game_settings_file = "Settings/Scenes/Game/game_settings.xml";

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error(why); }

// The level document, read before the engine starts so that a bad file costs nothing.
ovra::CXmlNode ReadLevel(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        Fail("cannot read the level file " + path);
    std::stringstream text;
    text << file.rdbuf();
    const ovra::core::ref_ptr<ovra::CXmlFile> xml(new ovra::CXmlFile(text.str(), true));
    ovra::CXmlNode level = xml->SelectNode("Level");
    const ovra::CXmlNode field = level.SelectNode("Field");
    if (!level.IsValid() || !field.IsValid() || field.GetInt("width", 0) <= 0 ||
        field.GetInt("height", 0) <= 0)
        Fail(path + " is not a level: it needs a Level element with a Field of a width and a "
                    "height");
    return level;
}

// The game's description, reading loose files from the data folder (made current) and keeping
// its save folder, and with it the log, beside the tool: a run never touches a player's saves.
ovra::EngineDesc RunnerEngineDesc()
{
    ovra::EngineDesc desc = MakeGameEngineDesc();
    desc._kernel._file_system._use_pak = false;
    desc._kernel._file_system._folder_mode = 2;
    desc._kernel._store._mode = 0;
    return desc;
}

class EngineSession {
public:
    explicit EngineSession(const ovra::EngineDesc& desc)
    {
        try {
            ovra::InitEngine(desc);
        } catch (...) {
            ovra::ShutdownEngine(); // the stages built before the failure
            throw;
        }
    }
    ~EngineSession() { ovra::ShutdownEngine(); }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;
};

// The game's depots, loaded by its own start-up steps.
class GameData {
public:
    GameData()
    {
        // As the program does before its start-up steps: the game's data uses its controls.
        RegisterGameControls(*ovra::engine::controls.get());
        for (int step = 0; step < _game.GetStepCount(); ++step)
            _game.InitStep(step);
        if (!user_holder.Get() || !chips_depot_holder.Get() || !field_balls_depot_holder.Get() ||
            !tiles_depot_holder.Get() || !adventure_depot_holder.Get())
            Fail("the game's data did not load (the log beside the tool says why)");
    }
    ~GameData() { _game.FreeDepots(); }
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

private:
    CGame _game;
};

// The level clock runs with the loop's: the runner's level is never paused.
class LevelClock {
public:
    LevelClock() { ovra::core::register_level_clock([] { return ovra::engine::time_ms(); }); }
    ~LevelClock() { ovra::core::register_level_clock(nullptr); }
    LevelClock(const LevelClock&) = delete;
    LevelClock& operator=(const LevelClock&) = delete;
};

class Runner {
public:
    Runner(const Options& options, const std::string& level_file, const ovra::CXmlNode& level)
        : _options(options), _field(boost::make_shared<CGameField>(nullptr, &_scene))
    {
        user_holder.Get()->_game_mode = GAME_MODE_ADVENTURE;
        ovra::core::seed_random(options.seed);
        _field->LoadLevel(level, nullptr, 1);
        _level = level_depot_holder.Get();
        if (!_level || _level->_cell_count <= 0)
            Fail(level_file + " holds no cell to play");
        for (const auto& [a, b] : options.swaps)
            if (a >= _level->_cell_count || b >= _level->_cell_count ||
                !_level->AreNeighbours(a, b))
                Fail("the swap " + std::to_string(a) + "," + std::to_string(b) +
                     " is not of two neighbouring cells of the level");
    }

    std::string Play()
    {
        bool idle = Settle();
        const unsigned moves_at_start = _field->GetMovesCount();
        for (const auto& [a, b] : _options.swaps) {
            if (_field->GetResult() != FIELD_RESULT_NONE)
                break; // the level has ended: the rest of the script has no field to play on
            Click(a);
            Click(b);
            idle = Settle();
        }
        return FieldJson({_options.seed, _field->GetResult(), idle, moves_at_start},
                         _field->GetChips(), *_level, _field->GetStatistics());
    }

private:
    // Frames until the field is idle with nothing left to report, or it reports its result,
    // for at most the time allowed; whether it got there.
    bool Settle()
    {
        const double until = _elapsed + _options.max_seconds;
        do {
            Frame();
            if (_field->GetResult() != FIELD_RESULT_NONE ||
                (_field->IsIdle() && _field->GetPendingResult() == PENDING_NONE))
                return true;
        } while (_elapsed < until);
        return false;
    }

    // One frame as the game scene runs it: the clocks move on, the scene writes its level clock
    // into the statistics, then the field and the flights to the panels update.
    void Frame()
    {
        _elapsed += _options.dt;
        _loop.SetTime(static_cast<int>(std::lround(_elapsed * 1000.0)));
        _loop.SetDeltaTime(_options.dt);
        _loop.NextFrame();
        LevelPlayStatistics& statistics = _field->GetStatistics();
        statistics.time = static_cast<float>(_elapsed);
        statistics.time_left = std::max(0.0f, _level->_play_time - statistics.time);
        _field->Update(_options.dt);
        _scene.GetFlyingChips().Update(_options.dt);
        _mouse.buttons.NextFrame();
    }

    // A press and a release over the cell's centre, as the widget tree passes them on.
    void Click(int cell)
    {
        const ovra::core::point centre = _level->GetCellCenter(cell);
        _mouse.SetPosition(static_cast<int>(std::lround(centre.x)),
                           static_cast<int>(std::lround(centre.y)));
        _mouse.buttons.Set(0, true);
        _field->OnLeftDown();
        _mouse.buttons.NextFrame();
        _mouse.buttons.Set(0, false);
        _field->OnLeftUp();
        _mouse.buttons.NextFrame();
    }

    const Options& _options;
    SteppedLoop _loop;
    ovra::test::FakeMouse _mouse;
    scoped_cell<ovra::IMouse> _mouse_cell{&_mouse};
    LevelClock _level_clock;
    StandInFieldScene _scene;
    boost::shared_ptr<CGameField> _field;
    const CLevelDepot* _level = nullptr;
    double _elapsed = 0.0; // seconds of play
};

} // namespace

std::string PlayField(const Options& options)
{
    std::vector<ovra::CXmlNode> levels;
    for (const std::string& file : options.level_files)
        levels.push_back(ReadLevel(file));
    const fs::path data = options.data_folder;
    std::error_code error;
    if (!fs::is_regular_file(data / game_settings_file, error))
        Fail(options.data_folder + " is not the game's data folder: it has no " +
             game_settings_file);
    fs::current_path(data, error);
    if (error)
        Fail("cannot enter " + options.data_folder + ": " + error.message());

    const EngineSession engine(RunnerEngineDesc());
    // The game's data loads once for all the levels (loading it takes far longer than playing a
    // level): as in a game, the balls a level uses weigh the choice of the next level's balls.
    const GameData game;
    std::string out;
    for (std::size_t i = 0; i < levels.size(); ++i)
        out += Runner(options, options.level_files[i], levels[i]).Play();
    return out;
}

} // namespace fieldsim
