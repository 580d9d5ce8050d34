#include "program_run.h"
#include "scoped_temp_folder.h"
#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const levels_folder = "Settings/Scenes/Game/Levels";

// The staged level files, made by hand or by levelgen, by their numbers.
std::map<int, std::string> ShippedLevels()
{
    static const std::regex name(R"(level_(\d+)\.xml)");
    std::map<int, std::string> levels;
    for (const auto& entry : fs::directory_iterator(StagedDataFolder() / levels_folder)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name))
            levels[std::stoi(match[1])] = std::string(levels_folder) + "/" + file;
    }
    return levels;
}

// The JSON objects the field runner printed, one per level, in order.
std::vector<std::string> Objects(const std::string& out)
{
    const std::string start = "{\"seed\":";
    std::vector<std::string> objects;
    for (size_t at = out.find(start); at != std::string::npos;) {
        const size_t next = out.find(start, at + 1);
        objects.push_back(out.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    return objects;
}

// The value printed for the key in a JSON object, as text; empty when it is missing.
std::string Value(const std::string& object, const std::string& key)
{
    const std::regex pattern("\"" + key + "\":(true|false|-?[0-9.]+)");
    std::smatch match;
    return std::regex_search(object, match, pattern) ? match[1].str() : "";
}

// One run of the field runner over every shipped level: each loads, starts idle with moves to
// make and a puzzle to break, and takes two scripted swaps (neighbours on every field width;
// on a cell out of play a click does nothing) without ending or failing.
TEST(ShippedLevels, EveryLevelLoadsWithMovesAndPlaysAScriptedRun)
{
    const std::map<int, std::string> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    std::vector<std::string> arguments{"--seed",  "3",       "--dt",    "0.05",
                                       "--data",  StagedDataFolder().string(),
                                       "--swap",  "27,28",   "--swap",  "30,31"};
    for (const auto& [number, file] : levels) {
        arguments.push_back("--level");
        arguments.push_back((StagedDataFolder() / file).string());
    }
    const scoped_temp_folder scratch;
    const ProgramRun run = RunBuiltProgram("tools/fieldsim/fieldsim", arguments, scratch.path());
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> objects = Objects(run.out);
    ASSERT_EQ(objects.size(), levels.size()) << run.out;
    auto object = objects.begin();
    for (const auto& [number, file] : levels) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Value(*object, "idle"), "true");
        EXPECT_EQ(Value(*object, "result"), "0");
        EXPECT_GT(std::stoi("0" + Value(*object, "moves_at_start")), 0);
        EXPECT_GT(std::stoi("0" + Value(*object, "n_puzzles")), 0);
        ++object;
    }
}

// The first adventure levels as shipped are won by a player who makes the moves the game's
// hints show, at a person's pace, from most seeds: the start of the difficulty curve that
// data/Levels/difficulty.txt shows whole (tools/fieldsim/difficulty.sh). A few seeds of the
// first levels keep it cheap.
TEST(ShippedLevels, TheHintFollowerWinsTheFirstLevelsFromMostSeeds)
{
    std::vector<std::string> arguments{
        "--player", "hints", "--report", "table", "--seed", "1",
        "--seeds",  "3",     "--dt",     "0.02",  "--data", StagedDataFolder().string()};
    for (const char* level : {"level_1.xml", "level_2.xml", "level_3.xml"}) {
        arguments.push_back("--level");
        arguments.push_back((StagedDataFolder() / levels_folder / level).string());
    }
    const scoped_temp_folder scratch;
    const ProgramRun run = RunBuiltProgram("tools/fieldsim/fieldsim", arguments, scratch.path());
    ASSERT_EQ(run.code, 0) << run.err;
    static const std::regex row(R"((level_\d+)\s+\d+\s+(\d+)/(\d+))");
    int rows = 0;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), row), last; it != last; ++it) {
        ++rows;
        const int won = std::stoi((*it)[2]);
        const int played = std::stoi((*it)[3]);
        EXPECT_EQ(played, 3) << run.out;
        EXPECT_GT(2 * won, played) << (*it)[1] << " in " << run.out;
    }
    EXPECT_EQ(rows, 3) << run.out;
}

// What the field needs of a level file and cannot mend: every cell inside the field and named
// once; new balls entering at the top cell of each run of a column's cells, and nowhere else,
// so every cell can be refilled; no cell with more puzzle layers than the level has pictures
// for; a locked ball of a type.
TEST(ShippedLevels, CellsLieInTheFieldAndEveryColumnFillsFromItsTop)
{
    for (const auto& [number, file] : ShippedLevels()) {
        SCOPED_TRACE(file);
        const ovra::CXmlNode level = XmlElement(StagedDataText(file), "Level");
        const ovra::CXmlNode field = level.SelectNode("Field");
        const int width = field.GetInt("width", 0);
        const int height = field.GetInt("height", 0);
        const int pictures = static_cast<int>(level.SelectNodes("Puzzles/Puzzle").GetCount());
        const ovra::CXmlNodeList cells = field.SelectNodes("Cell");
        std::map<std::pair<int, int>, bool> generators; // by column and row
        int layers = 0;
        for (unsigned i = 0; i < cells.GetCount(); ++i) {
            const ovra::CXmlNode cell = cells.GetItem(i);
            const int x = cell.GetInt("x", -1);
            const int y = cell.GetInt("y", -1);
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height);
            const ovra::CXmlNode ball = cell.SelectNode("Ball");
            EXPECT_TRUE(ball.GetBool("active", false));
            EXPECT_TRUE(generators.emplace(std::pair{x, y}, ball.GetBool("generator", false)).second);
            const int count = cell.SelectNode("Tile").GetInt("puzzle_count", 0);
            EXPECT_LE(count, pictures);
            layers += count;
            if (ball.GetInt("lock", 0) > 0) {
                EXPECT_GT(ball.GetInt("type", -1), 0);
            }
        }
        EXPECT_GT(layers, 0);
        for (const auto& [spot, generator] : generators) {
            const auto [x, y] = spot;
            EXPECT_EQ(generator, !generators.count({x, y - 1})) << "cell " << x << ", " << y;
        }
    }
}

// A band's clocks are its levels' clocks, one each in turn. Freezes keep off every cell that
// has a puzzle layer in it or below it in its column, where a frozen cell whose ball has gone
// would hold the level's end: with puzzles in the middle, the freezes go to the outer columns.
TEST(LevelGen, WritesTheBandsClocksAndKeepsFreezesOffThePuzzlesColumns)
{
    const scoped_temp_folder folder;
    std::ofstream(folder / "table.xml")
        << "<Levels><Band first='4' last='6' puzzles='middle' freezes='6' clocks='95 300 140'/>"
           "</Levels>";
    const ProgramRun run = RunBuiltProgram("tools/levelgen/levelgen",
                                           {folder / "table.xml", folder / "out"}, folder.path());
    ASSERT_EQ(run.code, 0) << run.err;
    const std::map<int, std::string> clocks{{4, "95"}, {5, "300"}, {6, "140"}};
    for (const auto& [number, clock] : clocks) {
        SCOPED_TRACE(number);
        std::ifstream file(folder / ("out/level_" + std::to_string(number) + ".xml"));
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const ovra::CXmlNode level = XmlElement(text, "Level");
        EXPECT_EQ(std::string(level.SelectNode("Settings").GetString("play_time")), clock);
        const ovra::CXmlNodeList cells = level.SelectNodes("Field/Cell");
        std::map<std::pair<int, int>, std::pair<int, int>> freeze_and_layers; // by column, row
        for (unsigned i = 0; i < cells.GetCount(); ++i) {
            const ovra::CXmlNode cell = cells.GetItem(i);
            freeze_and_layers[{cell.GetInt("x", -1), cell.GetInt("y", -1)}] = {
                cell.SelectNode("Ball").GetInt("freeze", 0),
                cell.SelectNode("Tile").GetInt("puzzle_count", 0)};
        }
        int freezes = 0;
        for (const auto& [spot, values] : freeze_and_layers) {
            if (values.first == 0)
                continue;
            ++freezes;
            for (const auto& [below, below_values] : freeze_and_layers)
                if (below.first == spot.first && below.second >= spot.second) {
                    EXPECT_EQ(below_values.second, 0)
                        << "freeze at " << spot.first << ", " << spot.second;
                }
        }
        EXPECT_EQ(freezes, 6);
    }
}

// A table levelgen cannot use, or one that would write over a level made by hand, stops it
// with the reason before any level is written.
TEST(LevelGen, RefusesATableItCannotUseAndWritesNothing)
{
    const struct Case {
        const char* bands;
        const char* reason;
    } cases[] = {
        {"<Band first='4' last='6' shapes='full blob'/>", "names \"blob\", which is none"},
        {"<Band first='4' last='9'/><Band first='9' last='12'/>", "overlap"},
        {"<Band first='4' last='6' puzzles='middle' width='4' height='4'/>",
         "level 4 has no puzzle layer"},
        {"<Band first='1' last='6'/>", "level 2 is made by hand"},
        {"<Band first='7' colour='red'/>", "unknown attribute colour"},
        {"<Band first='4' last='6' clocks='100 120'/>", "one clock for each level of the band"},
        {"<Band first='4' last='5' play_time='100' clocks='100 120'/>",
         "a band gives clocks, or play_time and time_per_layer"},
        {"<Band first='4' clocks='90.5'/>", "clocks names \"90.5\", which is no whole number"},
        {"<Band first='4' clocks='0'/>", "a clock lies between 1 and 3600 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bands);
        const scoped_temp_folder folder;
        fs::create_directories(folder / "hand");
        std::ofstream(folder / "hand/level_2.xml") << "<Level/>";
        std::ofstream(folder / "table.xml") << "<Levels>" << c.bands << "</Levels>";
        const ProgramRun run = RunBuiltProgram(
            "tools/levelgen/levelgen", {folder / "table.xml", folder / "out", folder / "hand"},
            folder.path());
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "out"));
    }
}

} // namespace
