// The game played as a person plays it: the built program on a display of its own, worked only
// through real X pointer and key events, and checked only on what the screen shows and on the
// files the game leaves in its save folder. Where to click comes from the game's data.

#include "game_program.h"
#include "game_screens.h"
#include "game_window.h"
#include "staged_data.h"
#include "staged_layout.h"
#include "xml_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const menu_file = "Settings/Scenes/Menu/menu.xml";
const char* const common_file = "Settings/Scenes/Common/common_dialogs.xml";
const char* const first_level_file = "Settings/Scenes/Game/Levels/level_1.xml";

// The colours the art generator paints: the menu's buttons and name field, and the body of
// the shared dialogs.
constexpr uint32_t button_body = 0x2E59A6u;
constexpr uint32_t name_field = 0xEBEBF2u;
constexpr uint32_t dialog_body = 0x1E2A48u;

// The plain balls, in the order of their kinds.
constexpr std::array<std::array<double, 3>, 7> ball_colours{{{0.9, 0.15, 0.15},
                                                             {0.2, 0.75, 0.2},
                                                             {0.2, 0.4, 0.95},
                                                             {0.95, 0.85, 0.15},
                                                             {0.65, 0.25, 0.85},
                                                             {0.95, 0.55, 0.1},
                                                             {0.15, 0.8, 0.85}}};

ovra::core::irect MenuControl(const std::string& dialog, const std::string& id)
{
    return StagedControlRect(menu_file, "Menu/Dialogs/" + dialog, id);
}

ovra::core::irect CommonControl(const std::string& dialog, const std::string& id)
{
    return StagedControlRect(common_file, "Dialogs/" + dialog, id);
}

// A point of a plate beside its caption or inside its rim.
ovra::core::ipoint InsideLeft(const ovra::core::irect& rect)
{
    return {rect.left + 20, (rect.top + rect.bottom) / 2};
}

bool Shows(const x_screen_area& screen, const ovra::core::ipoint& at, uint32_t rgb)
{
    return near_rgb(screen.At(at.x, at.y), rgb);
}

// The main menu, undimmed, with no dialog over it.
bool ShowsMainMenu(const x_screen_area& screen)
{
    return Shows(screen, InsideLeft(MenuControl("BottomMenuPanel", "ID_OPTIONS")), button_body);
}

// The kind of plain ball (0 to 6) whose colour the pixel has, shaded darker or not; -1 for none.
int BallKind(uint32_t rgb)
{
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const double top = std::max({r, g, b});
    if (top < 40.0 || top - std::min({r, g, b}) < 40.0)
        return -1;
    int best = -1;
    double best_distance = 0.12;
    for (size_t kind = 0; kind < ball_colours.size(); ++kind) {
        const auto& colour = ball_colours[kind];
        const double scale = std::max({colour[0], colour[1], colour[2]});
        const double distance = std::hypot(r / top - colour[0] / scale, g / top - colour[1] / scale,
                                           b / top - colour[2] / scale);
        if (distance < best_distance) {
            best_distance = distance;
            best = static_cast<int>(kind);
        }
    }
    return best;
}

// The first level's field as its data places it: its cells' middles, row by row.
struct FieldLayout {
    std::vector<ovra::core::ipoint> cells;
    int ball_kinds = 0;

    static FieldLayout OfFirstLevel()
    {
        const ovra::CXmlNode level = XmlElement(StagedDataText(first_level_file), "Level");
        const ovra::CXmlNode field = level.SelectNode("Field");
        const ovra::CXmlNode common = XmlElement(
            StagedDataText("Settings/Scenes/Game/game_settings.xml"), "GameSettings/Common");
        const int cell_width = common.SelectNode("Field").GetInt("cell_w", 0);
        const int cell_height = common.SelectNode("Field").GetInt("cell_h", 0);
        FieldLayout layout;
        layout.ball_kinds = level.SelectNode("Settings").GetInt("allow_ball_types", 0);
        for (int row = 0; row < field.GetInt("height", 0); ++row)
            for (int column = 0; column < field.GetInt("width", 0); ++column)
                layout.cells.push_back(
                    {field.GetInt("pos_x", 0) + column * cell_width + cell_width / 2,
                     field.GetInt("pos_y", 0) + row * cell_height + cell_height / 2});
        return layout;
    }

    // The kind of ball in each cell as the screen shows it, read in the ball's shaded part.
    std::vector<int> Balls(const x_screen_area& screen) const
    {
        std::vector<int> kinds;
        for (const ovra::core::ipoint& cell : cells)
            kinds.push_back(BallKind(screen.At(cell.x + 6, cell.y + 6)));
        return kinds;
    }

    // Every cell holds a ball of a kind the level allows.
    bool ShowsFullField(const x_screen_area& screen) const
    {
        const std::vector<int> kinds = Balls(screen);
        return !kinds.empty() && std::all_of(kinds.begin(), kinds.end(), [this](int kind) {
            return kind >= 0 && kind < ball_kinds;
        });
    }
};

// One run of the game on a display of its own, ended by the test if the test gives up on it.
class GameRun {
public:
    explicit GameRun(const GameProgram& game) : _game(game)
    {
        fs::remove(_game.Runtime() / "display");
        fs::remove(_game.Runtime() / "stop");
        _run = std::async(std::launch::async, [this] {
            return _game.RunScript(R"(
                "$GAME" & game=$!
                echo "$DISPLAY $XAUTHORITY" > "$RUNTIME/display.new"
                mv "$RUNTIME/display.new" "$RUNTIME/display"
                while kill -0 $game 2>/dev/null; do
                    [ -e "$RUNTIME/stop" ] && kill -TERM $game
                    sleep 0.2
                done
                wait $game
            )");
        });
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun()
    {
        if (!_run.valid())
            return;
        std::ofstream(_game.Runtime() / "stop");
        _run.wait();
    }

    // The program's exit code once it has ended by itself, or -1 after the limit.
    int ExitCode(std::chrono::seconds limit)
    {
        if (_run.wait_for(limit) != std::future_status::ready)
            return -1;
        return _run.get();
    }

private:
    const GameProgram& _game;
    std::future<int> _run;
};

class PlayThrough : public ::testing::Test {
protected:
    // Waits for what the screen must show next; the screen that showed it.
    std::optional<x_screen_area> Await(const GameWindow& window,
                                       const std::function<bool(const x_screen_area&)>& shown,
                                       std::chrono::seconds limit = 90s)
    {
        std::optional<x_screen_area> screen = window.WaitFor(shown, limit);
        return screen && shown(*screen) ? screen : std::nullopt;
    }

    // From the main menu into the adventure's level in play: play, the epoch selector's play,
    // and the level's field; the balls the field shows.
    std::vector<int> PlayAdventureFromMenu(const GameWindow& window, bool first_time)
    {
        EXPECT_TRUE(window.Click(Centre(MenuControl("BottomMenuPanel", "ID_PLAY"))));
        if (first_time) {
            // The intro: the studio's emblem rises out of the dark; Escape skips it.
            EXPECT_TRUE(Await(window, [](const x_screen_area& screen) {
                return shows_logo(screen, 512, 328);
            })) << "no intro";
            EXPECT_TRUE(window.Press("Escape"));
        }
        const ovra::core::irect selector = CommonControl("EpochSelectorDialog", "ID_BODY");
        EXPECT_TRUE(Await(window, [&](const x_screen_area& screen) {
            return Shows(screen, InsideLeft(selector), dialog_body);
        })) << "no epoch selector";
        EXPECT_TRUE(window.Click(Centre(CommonControl("EpochSelectorDialog", "ID_PLAY"))));
        // The pointer away from the field, whose cells light up under it.
        EXPECT_TRUE(window.MoveTo({8, 8}));
        const FieldLayout field = FieldLayout::OfFirstLevel();
        const std::optional<x_screen_area> level =
            Await(window, [&](const x_screen_area& screen) { return field.ShowsFullField(screen); });
        EXPECT_TRUE(level) << "no level with a full field";
        return level ? field.Balls(*level) : std::vector<int>{};
    }

    // From the level in play through its pause dialog to the menu, and out of the game.
    void LeaveThroughMenuAndExit(const GameWindow& window)
    {
        EXPECT_TRUE(window.Press("Escape"));
        const ovra::core::irect pause = CommonControl("PauseDialog", "ID_BODY");
        EXPECT_TRUE(Await(window, [&](const x_screen_area& screen) {
            return Shows(screen, InsideLeft(pause), dialog_body);
        })) << "no pause dialog";
        EXPECT_TRUE(window.Click(Centre(CommonControl("PauseDialog", "ID_MENU"))));
        EXPECT_TRUE(Await(window, ShowsMainMenu)) << "no way back to the menu";
        EXPECT_TRUE(window.Click(Centre(MenuControl("BottomMenuPanel", "ID_EXIT"))));
        const ovra::core::irect leave = MenuControl("ExitDialog", "ID_OK");
        EXPECT_TRUE(Await(window, [&](const x_screen_area& screen) {
            return Shows(screen, {leave.left + 6, Centre(leave).y}, button_body);
        })) << "no exit dialog";
        EXPECT_TRUE(window.Click(Centre(leave)));
    }

    GameProgram game;
};

// From an empty save folder: the splash, the first player's name, the greeting, the intro, the
// epoch selector and the first level; out through the menu. The next start goes on with the
// same player and resumes the same level, ball for ball.
TEST_F(PlayThrough, AFirstGameIsResumedWhereItWasLeft)
{
    ASSERT_TRUE(fs::exists(GameProgram::Program()));
    std::vector<int> first_field;
    {
        GameRun run(game);
        const std::optional<GameWindow> window = GameWindow::Find(game, 120s);
        ASSERT_TRUE(window) << "the game's window did not appear";
        ASSERT_TRUE(Await(*window, [](const x_screen_area& screen) {
            return shows_logo(screen, 512, 384);
        })) << "no splash";

        const ovra::core::ipoint name = Centre(MenuControl("NewUserDialog", "ID_USER_NAME"));
        ASSERT_TRUE(Await(*window, [&](const x_screen_area& screen) {
            return Shows(screen, name, name_field);
        })) << "no new-player dialog";
        ASSERT_TRUE(window->Click(name));
        ASSERT_TRUE(window->Type("Tester"));
        ASSERT_TRUE(window->Press("Return"));
        ASSERT_TRUE(Await(*window, ShowsMainMenu)) << "no greeting";

        first_field = PlayAdventureFromMenu(*window, true);
        ASSERT_FALSE(first_field.empty());
        LeaveThroughMenuAndExit(*window);
        EXPECT_EQ(run.ExitCode(120s), 0);
    }
    EXPECT_TRUE(fs::exists(game.SavePath("config.xml")));
    const std::string first_profiles = game.ReadFile(game.SavePath("profiles.xml"));
    EXPECT_NE(first_profiles.find("Tester"), std::string::npos);

    {
        GameRun run(game);
        const std::optional<GameWindow> window = GameWindow::Find(game, 120s);
        ASSERT_TRUE(window) << "the game's window did not appear again";
        ASSERT_TRUE(Await(*window, ShowsMainMenu)) << "no menu for the known player";
        EXPECT_EQ(PlayAdventureFromMenu(*window, false), first_field);
        LeaveThroughMenuAndExit(*window);
        EXPECT_EQ(run.ExitCode(120s), 0);
    }
    EXPECT_NE(game.ReadFile(game.SavePath("profiles.xml")).find("Tester"), std::string::npos);
}

} // namespace
