#include "game/chips_field_fixture.h"
#include "game/field_play_fixture.h"
#include "game_engine_fixture.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The field runner as a child process on the tests' display, over a copy of the game's data in
// which the plain balls 1 to 4 are the only kinds, each worth 10 points, and a field is never
// re-typed at its start for want of moves.
class FieldSim : public GameEngineFixture {
protected:
    using Run = ProgramRun;

    void SetUp() override
    {
        GameEngineFixture::SetUp();
        WriteData("Settings/Scenes/Game/game_balls.xml",
                  "<Balls><Ball type='1' available='1' score='10'/>"
                  "<Ball type='2' available='1' score='10'/>"
                  "<Ball type='3' available='1' score='10'/>"
                  "<Ball type='4' available='1' score='10'/></Balls>");
        const std::string settings_file = "Settings/Scenes/Game/game_settings.xml";
        std::string settings = Read(_data / settings_file).value_or("");
        for (const auto& [element, replacement] :
             {std::pair{"NoMoves", "<NoMoves delay='1' kill_chips='2'/>"},
              std::pair{"NoMovesAtStart", "<NoMovesAtStart min_moves_count='0'/>"}}) {
            const std::regex pattern("<" + std::string(element) + " [^>]*/>");
            ASSERT_TRUE(std::regex_search(settings, pattern)) << element;
            settings = std::regex_replace(settings, pattern, replacement);
        }
        WriteData(settings_file, settings);
    }

    void WriteLevel(const std::vector<std::string>& rows)
    {
        Write(_data / "level.xml",
              ChipsLevelText(rows, "1 2 3 4", "play_time='120' allow_ball_types='4'"));
    }

    Run RunFieldSim(const std::vector<std::string>& arguments) const
    {
        return RunBuiltProgram("tools/fieldsim/fieldsim", arguments, _home.path());
    }

    // The level in the data folder, played with the seed and a frame of 20 ms.
    Run Play(const std::vector<std::string>& swaps, int seed = 7) const
    {
        std::vector<std::string> arguments{"--level", _data / "level.xml", "--seed",
                                           std::to_string(seed), "--dt", "0.02", "--data",
                                           _data.path()};
        for (const std::string& swap : swaps) {
            arguments.push_back("--swap");
            arguments.push_back(swap);
        }
        return RunFieldSim(arguments);
    }

    // The chip types of the printed rows ('.' no chip, '#' a cell outside play).
    static std::vector<std::string> Rows(const std::string& json)
    {
        const std::string key = "\"rows\":[";
        const size_t begin = json.find(key);
        const size_t end = json.find(",\"statistics\"");
        if (begin == std::string::npos || end == std::string::npos || end < begin)
            return {};
        const std::string text = json.substr(begin + key.size(), end - begin - key.size());
        static const std::regex token(R"(\[|null|\{\}|\{"type":(\d+))");
        std::vector<std::string> rows;
        for (std::sregex_iterator it(text.begin(), text.end(), token), last; it != last; ++it) {
            const std::smatch& match = *it;
            if (match[0] == "[") {
                rows.emplace_back();
                continue;
            }
            if (rows.empty())
                continue;
            std::string& row = rows.back();
            row += (row.empty() ? "" : " ") +
                   (match[1].matched ? match[1].str() : match[0] == "null" ? "#" : ".");
        }
        return rows;
    }
};

// The same level played through the mouse in field_play_test.cpp: swapping 17 and 18 lines up
// three 1s in 15 to 17; the 3, 2 and 2 above fall into them and line up three 2s in 16 to 18.
// Each line breaks one puzzle layer, so the level is complete once the field is idle. Swapping
// 0 and 1 lines up nothing: the balls go back.
TEST_F(FieldSim, PlaysTheSwapsOfTheScriptToAnIdleField)
{
    const struct Case {
        const char* swap;
        std::vector<std::string> rows;
        std::vector<std::string> figures;
    } cases[] = {
        {"17,18",
         {". . . . 3", "3 . . 2 2", "4 4 1 1 4", "3 3 1 4 3"},
         {R"("result":1,)", R"("idle":true,)", R"("score":60,)", R"("n_matches":2,)",
          R"("max_fall_len":2,)", R"("n_puzzles_broke":2,)"}},
        {"0,1",
         {"3 4 1 2 3", "4 3 1 1 2", "3 2 2 4 4", "1 1 2 1 3"},
         {R"("result":0,)", R"("idle":true,)", R"("score":0,)", R"("n_matches":0,)",
          R"("n_puzzles_broke":0,)"}},
    };
    WriteLevel(play_fixture_rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swap);
        const Run run = Play({c.swap});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Rows(run.out), c.rows) << run.out;
        for (const std::string& figure : c.figures)
            EXPECT_NE(run.out.find(figure), std::string::npos) << figure << " in " << run.out;
    }
}

// With generators on the top row the refill is drawn from the seed: the same seed and swaps
// print the same text, another seed refills otherwise. The puzzle layers of cell 9, out of the
// lines' way, keep the level going.
TEST_F(FieldSim, TheSameSeedAndSwapsPrintTheSameJson)
{
    WriteLevel({"3g 4g 1g 2g 3g", "4 3 1 1 2pp", "3 2 2 4 4", "1 1 2 1 3"});
    const Run first = Play({"17,18", "0,1"}, 11);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.out.front(), '{');
    EXPECT_EQ(Play({"17,18", "0,1"}, 11).out, first.out);
    const Run other = Play({"17,18", "0,1"}, 12);
    ASSERT_EQ(other.code, 0) << other.err;
    EXPECT_NE(Rows(other.out), Rows(first.out));
}

// Input the tool cannot play ends it with a reason and a non-zero code, and no JSON. A level
// goes through the game's own checks: what the game refuses, the tool refuses with its reason.
TEST_F(FieldSim, RefusesInputItCannotPlay)
{
    WriteLevel(play_fixture_rows);
    const std::string whole = ChipsLevelText(play_fixture_rows, "1 2 3 4", "play_time='120'");
    const std::string settings = "<Settings use_ball_types='1 2 3 4' play_time='120'";
    ASSERT_NE(whole.find(settings), std::string::npos);
    const auto with_settings = [&](const std::string& values) {
        std::string text = whole;
        return text.replace(text.find(settings), settings.size(), settings + " " + values);
    };
    for (const auto& [name, text] :
         {std::pair{"broken.xml", std::string("<Level><Field width='0' height='4'/></Level>")},
          std::pair{"cut.xml", whole.substr(0, whole.size() / 2)},
          std::pair{"nan.xml", with_settings("puzzle_ball_probability='nan'")},
          std::pair{"negative.xml", with_settings("puzzle_ball_probability='-5'")},
          std::pair{"infinite.xml", with_settings("puzzle_ball_probability='inf'")},
          std::pair{"many_types.xml", with_settings("allow_ball_types='99'")}})
        Write(_data / name, text);
    const std::string level = _data / "level.xml";
    const std::string data = _data.path();
    const struct Case {
        std::vector<std::string> arguments;
        int code;
        const char* reason;
    } cases[] = {
        {{"--level", level, "--dt", "0.02", "--data", data}, 2, "--seed is required"},
        {{"--level", level, "--seed", "1", "--dt", "0", "--data", data}, 2, "bad option --dt"},
        {{"--level", level, "--seed", "-1", "--dt", "0.02"}, 2, "bad option --seed"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--swap", "3"}, 2, "bad option --swap"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--colour", "red"}, 2, "bad option"},
        {{"--level", _data / "none.xml", "--seed", "1", "--dt", "0.02", "--data", data},
         1,
         "cannot read the level file"},
        {{"--level", _data / "broken.xml", "--seed", "1", "--dt", "0.02", "--data", data},
         1,
         "is refused: its field of 0 x 4 cells is smaller than 3 x 3"},
        {{"--level", _data / "cut.xml", "--seed", "1", "--dt", "0.02", "--data", data},
         1,
         "is refused: it is missing, cut short or not well-formed XML"},
        {{"--level", _data / "nan.xml", "--seed", "1", "--dt", "0.02", "--data", data},
         1,
         "is refused: \"puzzle_ball_probability\" is nan"},
        {{"--level", _data / "negative.xml", "--seed", "1", "--dt", "0.02", "--data", data},
         1,
         "is refused: \"puzzle_ball_probability\" is -5"},
        {{"--level", _data / "infinite.xml", "--seed", "1", "--dt", "0.02", "--data", data},
         1,
         "is refused: \"puzzle_ball_probability\" is inf"},
        {{"--level", _data / "many_types.xml", "--seed", "1", "--dt", "0.02", "--data", data},
         1,
         "is refused: \"allow_ball_types\" is 99; the chips know"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--player", "hints", "--swap", "0,1"},
         2,
         "--swap is for --player script"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--seeds", "3"},
         2,
         "--seeds is for --player hints"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--player", "robot"},
         2,
         "bad option --player"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--data", _home.path()},
         1,
         "is not the game's data folder"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--data", data, "--swap", "4,5"},
         1,
         "is not of two neighbouring cells"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--data", data, "--swap", "19,20"},
         1,
         "is not of two neighbouring cells"},
        {{"--level", level, "--seed", "1", "--dt", "0.02", "--data", data, "--player", "hints",
          "--built", "no_such_building"},
         1,
         "the epochs hold no construction no_such_building"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const Run run = RunFieldSim(c.arguments);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find('{'), std::string::npos) << run.out;
    }
}

} // namespace
