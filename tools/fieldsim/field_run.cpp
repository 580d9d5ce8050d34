#include "field_run.h"

#include "difficulty_table.h"
#include "field_json.h"
#include "hint_player.h"
#include "level_runner.h"
#include "payout_table.h"

#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/level_document.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/game_mode.h"
#include "User/level_bonus.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"

#include "engine/controls.h"
#include "engine/engine.h"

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

// The level file's text, read before the engine starts so that a missing file costs nothing.
std::string ReadLevelText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        Fail("cannot read the level file " + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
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

// The documents, read and checked as the game reads a level before its field takes it: a
// document cut short, or with values no field can play, is refused with the game's reason.
std::vector<CLevelDocument> CheckLevels(const Options& options,
                                        const std::vector<std::string>& texts)
{
    std::vector<CLevelDocument> documents;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        documents.push_back(
            CLevelDocument::FromText(texts[i], "Level file '" + options.level_files[i] + "'"));
        if (!documents.back().IsPlayable())
            Fail(documents.back().GetFault());
    }
    return documents;
}

void CheckSwaps(const Options& options, const std::string& level_file, const CLevelDepot& level)
{
    for (const auto& [a, b] : options.swaps)
        if (a >= level._cell_count || b >= level._cell_count || !level.AreNeighbours(a, b))
            Fail("the swap " + std::to_string(a) + "," + std::to_string(b) + " of " + level_file +
                 " is not of two neighbouring cells of the level");
}

// The script's swaps, each once the field is idle, then the field settled.
std::string PlayScript(const Options& options, const std::string& level_file,
                       const CLevelDocument& document)
{
    LevelRunner runner(document.GetLevel(), options.seed, options.dt);
    CheckSwaps(options, level_file, runner.Level());
    bool idle = runner.Settle(options.max_seconds);
    const unsigned moves_at_start = runner.Field().GetMovesCount();
    for (const auto& [a, b] : options.swaps) {
        if (runner.HasEnded())
            break; // the rest of the script has no field to play on
        runner.Click(a);
        runner.Click(b);
        idle = runner.Settle(options.max_seconds);
    }
    return FieldJson({options.seed, runner.Field().GetResult(), idle, moves_at_start},
                     runner.Field().GetChips(), runner.Level(), runner.Field().GetStatistics());
}

// The constructions bought as the shop buys them, each bringing its ball into the levels.
void Build(const std::vector<std::string>& built)
{
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    for (const std::string& id : built) {
        if (!epochs || epochs->FindConstruction(id).id.empty())
            Fail("the epochs hold no construction " + id);
        user_holder.Get()->BuyConstruction(id);
    }
}

// What the time left of the level, won as the adventure level of its file's number
// ("level_12.xml" is level 12), adds to the player's resources.
int LevelBonus(const std::string& level_file, double time_left)
{
    const std::string name = fs::path(level_file).stem().string();
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    const unsigned level =
        digits < name.size() ? static_cast<unsigned>(std::stoul(name.substr(digits))) : 0u;
    const CGameAdventureDepot* adventure = adventure_depot_holder.Get();
    const CGameCommonDepot* common = common_depot_holder.Get();
    const float factor = LevelBonusFactor(
        level, common ? static_cast<unsigned>(common->GetLevelCount(GAME_MODE_ADVENTURE)) : 0u,
        adventure ? adventure->_level_multiplier : 1.0f);
    return LevelBonusAmount(factor, adventure ? adventure->_time_multiplier : 1.0f,
                            static_cast<float>(time_left));
}

// The level played by the hint follower from each seed in turn; each run's JSON is added to
// `json` when the report asks for it.
LevelFigures PlayLevelByHints(const Options& options, const std::string& level_file,
                              const CLevelDocument& document, std::string& json)
{
    LevelFigures figures{level_file, 0.0, {}};
    for (uint32_t i = 0; i < options.seeds; ++i) {
        const uint32_t seed = options.seed + i;
        LevelRunner runner(document.GetLevel(), seed, options.dt);
        figures.play_time = runner.Level()._play_time;
        // The player waits for the field to settle before the first move in any case.
        runner.Settle(options.max_seconds);
        const unsigned moves_at_start = runner.Field().GetMovesCount();
        // The clock ends the level; the time allowed for the end to settle bounds a field that
        // never reports.
        HintPlay play = PlayByHints(runner, HumanPace{}, figures.play_time + options.max_seconds);
        if (play.won)
            play.bonus = LevelBonus(level_file, play.time_left);
        figures.plays.push_back(play);
        if (options.report == Report::json)
            json += FieldJson(
                {seed, runner.Field().GetResult(), runner.IsSettled(), moves_at_start},
                runner.Field().GetChips(), runner.Level(), runner.Field().GetStatistics());
    }
    return figures;
}

} // namespace

std::string PlayField(const Options& options)
{
    std::vector<std::string> texts;
    for (const std::string& file : options.level_files)
        texts.push_back(ReadLevelText(file));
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
    Build(options.built);
    const std::vector<CLevelDocument> documents = CheckLevels(options, texts);
    std::string out;
    std::vector<LevelFigures> table;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string& file = options.level_files[i];
        if (options.player == Player::script)
            out += PlayScript(options, file, documents[i]);
        else
            table.push_back(PlayLevelByHints(options, file, documents[i], out));
    }
    if (options.report == Report::table)
        out += DifficultyTable(table, HumanPace{});
    if (options.report == Report::payouts)
        out += PayoutTable(table, HumanPace{}, options.built);
    return out;
}

} // namespace fieldsim
