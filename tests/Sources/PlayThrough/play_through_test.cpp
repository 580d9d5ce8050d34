// The game played as a person plays it: the built program on a display of its own, worked only
// through real X pointer and key events, and checked only on what the screen shows and on the
// files the game leaves in its save folder. Where to click comes from the game's data.

#include "game_program.h"
#include "game/game_screens.h"
#include "game_window.h"
#include "rgb_near.h"
#include "game/sprite_check.h"
#include "staged_data.h"
#include "staged_font.h"
#include "staged_layout.h"
#include "x_focus_thief.h"
#include "xml/xml_node_list.h"
#include "xml_text.h"

#include "User/user.h"
#include "game/test_players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const menu_file = "Settings/Scenes/Menu/menu.xml";
const char* const common_file = "Settings/Scenes/Common/common_dialogs.xml";
const char* const game_file = "Settings/Scenes/Game/game.xml";

// The colours the art generator paints: the menu's buttons (and under the pointer), its name
// field, and the body of the shared dialogs and of the hints.
constexpr uint32_t button_body = 0x2E59A6u;
constexpr uint32_t button_lit = 0x386BC7u;
constexpr uint32_t name_field = 0xEBEBF2u;
constexpr uint32_t dialog_body = 0x1E2A48u;
constexpr uint32_t hint_body = 0xF4F0E0u;
// The field's gold ring round the selected ball.
constexpr uint32_t selection_ring = 0xFFD040u;

ovra::core::irect MenuControl(const std::string& dialog, const std::string& id)
{
    return StagedControlRect(menu_file, "Menu/Dialogs/" + dialog, id);
}

ovra::core::irect CommonControl(const std::string& dialog, const std::string& id)
{
    return StagedControlRect(common_file, "Dialogs/" + dialog, id);
}

// A point of a button's plate beside its caption.
ovra::core::ipoint InsideLeft(const ovra::core::irect& rect)
{
    return {rect.left + 20, (rect.top + rect.bottom) / 2};
}

// A point of a dialog's body inside its rim, which widens as the body's art is stretched wider.
ovra::core::ipoint InsideRim(const ovra::core::irect& body)
{
    return {body.left + (body.right - body.left) / 20, (body.top + body.bottom) / 2};
}

bool Shows(const x_screen_area& screen, const ovra::core::ipoint& at, uint32_t rgb)
{
    return rgb_near(screen.At(at.x, at.y), rgb);
}

// The main menu's bottom panel in place.
bool ShowsMainMenu(const x_screen_area& screen)
{
    return Shows(screen, InsideLeft(MenuControl("BottomMenuPanel", "ID_OPTIONS")), button_body);
}

// The right end of the text drawn in the rectangle: the last column with a pixel much lighter
// than the plate behind it; the rectangle's left when it holds no text.
int TextEnd(const x_screen_area& screen, const ovra::core::irect& area)
{
    int end = area.left;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if ((screen.At(x, y) & 0xFF) > 0xC0)
                end = std::max(end, x);
    return end;
}

// The debug overlay's frame rate in its top left corner, always in pure cyan or pure red.
bool ShowsDebugOverlay(const x_screen_area& screen)
{
    int pixels = 0;
    for (int y = 3; y < 19; ++y)
        for (int x = 3; x < 44; ++x) {
            const uint32_t rgb = screen.At(x, y);
            const int red = static_cast<int>(rgb >> 16), green = static_cast<int>((rgb >> 8) & 0xFF),
                      blue = static_cast<int>(rgb & 0xFF);
            const bool cyan = red < 60 && green > 200 && blue > 200;
            const bool pure_red = red > 200 && green < 40 && blue < 40;
            pixels += cyan || pure_red;
        }
    return pixels >= 6;
}

// The debug overlay's frame rate in red: thirty frames a second or fewer, as when the game
// rests on a still picture.
bool ShowsLowFrameRate(const x_screen_area& screen)
{
    int red = 0;
    for (int y = 3; y < 19; ++y)
        for (int x = 3; x < 44; ++x) {
            const uint32_t rgb = screen.At(x, y);
            red += (rgb >> 16) > 200 && ((rgb >> 8) & 0xFF) < 40 && (rgb & 0xFF) < 40;
        }
    return red >= 6;
}

// The intro's first page as it rises out of the dark: its warm stone-age village in the
// middle, the screen black above it.
bool ShowsIntro(const x_screen_area& screen)
{
    const uint32_t middle = screen.At(512, 328);
    const int red = static_cast<int>(middle >> 16), blue = static_cast<int>(middle & 0xFF);
    return rgb_near(screen.At(512, 100), 0x000000u) && red > 8 && red > blue + 6;
}

// The saved level in play as the game keeps it in the players' file: the unfinished field as
// level text.
std::string SavedField(const std::string& profiles)
{
    const size_t begin = profiles.find("<Level>");
    const size_t end = profiles.find("</Level>", begin);
    return begin == std::string::npos || end == std::string::npos
               ? std::string()
               : profiles.substr(begin, end - begin);
}

// The field's balls by the type the game's data gives them: the plain balls, then the special
// ones; a ball's kind is its index here.
constexpr std::array<int, 14> ball_types{1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 20, 21, 22};
// The hammer's ball, which charges the hammer, and the first of the balls that play makes
// rather than the level's choice (the stone, colour and bomb balls).
constexpr int hammer_ball = 7;
constexpr int first_made_ball = 11;
static_assert(ball_types[hammer_ball] == 10 && ball_types[first_made_ball] == 20);

imaging::Image StagedPicture(const std::string& alias)
{
    std::optional<imaging::Image> picture = SpritePicture(StagedDataFolder(), alias);
    EXPECT_TRUE(picture) << "no sprite " << alias;
    return picture ? std::move(*picture) : imaging::Image{};
}

// Where a dialog's button shows that it is under the pointer, which it does only once its dialog
// takes input: the point of its band left of the caption where its lit picture differs most
// from its normal one, and the lit colour there.
struct ButtonLight {
    ovra::core::irect rect;
    ovra::core::ipoint at;
    uint32_t rgb = 0;
};

ButtonLight LightOf(const std::string& file, const std::string& dialog, const std::string& id)
{
    ButtonLight light{StagedControlRect(file, dialog, id), {}, 0};
    std::string kind;
    const ovra::CXmlNodeList controls =
        XmlElement(StagedDataText(file), dialog).SelectNodes("Control");
    for (unsigned i = 0; i < controls.GetCount(); ++i)
        if (controls.GetItem(i).GetString("id") == id)
            kind = controls.GetItem(i).GetString("kind");
    const imaging::Image normal = StagedPicture(KindSprite(kind, "normal"));
    const imaging::Image lit = StagedPicture(KindSprite(kind, "hover"));
    // The caption starts 16 pixels into the button.
    int most = -1;
    for (uint32_t y = 2; y + 2 < lit.height && y < normal.height; ++y)
        for (uint32_t x = 2; x < 14 && x < lit.width && x < normal.width; ++x) {
            const uint8_t* a = &normal.pixels[(std::size_t{y} * normal.width + x) * 4];
            const uint8_t* b = &lit.pixels[(std::size_t{y} * lit.width + x) * 4];
            if (b[3] < 255)
                continue;
            const int difference = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) +
                                   std::abs(a[2] - b[2]) + (255 - a[3]);
            if (difference > most) {
                most = difference;
                light.at = {light.rect.left + static_cast<int>(x),
                            light.rect.top + static_cast<int>(y)};
                light.rgb = uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0];
            }
        }
    EXPECT_GT(most, 60) << "the lit " << id << " of " << dialog << " looks like the normal one";
    return light;
}

ButtonLight CommonButton(const std::string& dialog, const std::string& id)
{
    return LightOf(common_file, "Dialogs/" + dialog, id);
}

// The field's ball pictures as the game ships them, by kind.
std::vector<imaging::Image> BallPictures()
{
    std::vector<imaging::Image> pictures;
    for (const int type : ball_types)
        pictures.push_back(StagedPicture("ball_" + std::to_string(type)));
    return pictures;
}

// How far the screen is from the picture's opaque pixels, on a grid over the picture placed with
// its top left corner there: per channel, on average; a picture with no opaque pixel is far.
double PictureDifference(const x_screen_area& screen, const ovra::core::ipoint& corner,
                         const imaging::Image& picture)
{
    double difference = 0;
    int points = 0;
    for (uint32_t y = 2; y < picture.height; y += 4)
        for (uint32_t x = 2; x < picture.width; x += 4) {
            const uint8_t* p = &picture.pixels[(std::size_t{y} * picture.width + x) * 4];
            if (p[3] < 255)
                continue;
            const uint32_t rgb =
                screen.At(corner.x + static_cast<int>(x), corner.y + static_cast<int>(y));
            difference += (std::abs(static_cast<int>(rgb >> 16 & 0xFF) - p[2]) +
                           std::abs(static_cast<int>(rgb >> 8 & 0xFF) - p[1]) +
                           std::abs(static_cast<int>(rgb & 0xFF) - p[0])) /
                          3.0;
            ++points;
        }
    return points > 0 ? difference / points : 255.0;
}

// A picture shown whole and still with its top left corner there.
bool ShowsPicture(const x_screen_area& screen, const ovra::core::ipoint& corner,
                  const imaging::Image& picture)
{
    constexpr double most_difference = 24.0;
    return PictureDifference(screen, corner, picture) < most_difference;
}

// The kind of ball drawn whole and at rest round a cell's middle: the picture that the screen
// shows nearest; -1 when none comes near (no ball there, or one still falling or growing).
int BallKind(const x_screen_area& screen, const ovra::core::ipoint& middle)
{
    static const std::vector<imaging::Image> pictures = BallPictures();
    constexpr double most_difference = 24.0;
    int best = -1;
    double best_difference = most_difference;
    for (size_t kind = 0; kind < pictures.size(); ++kind) {
        const imaging::Image& picture = pictures[kind];
        const double difference =
            PictureDifference(screen,
                              {middle.x - static_cast<int>(picture.width / 2),
                               middle.y - static_cast<int>(picture.height / 2)},
                              picture);
        if (difference < best_difference) {
            best_difference = difference;
            best = static_cast<int>(kind);
        }
    }
    return best;
}

// An adventure level's field as its data places it: its cells' middles, row by row.
struct FieldLayout {
    std::vector<ovra::core::ipoint> cells;
    int width = 0;
    int height = 0;
    int ball_kinds = 0;

    static FieldLayout OfLevel(int number)
    {
        const ovra::CXmlNode level = XmlElement(
            StagedDataText("Settings/Scenes/Game/Levels/level_" + std::to_string(number) + ".xml"),
            "Level");
        const ovra::CXmlNode field = level.SelectNode("Field");
        const ovra::CXmlNode common = XmlElement(
            StagedDataText("Settings/Scenes/Game/game_settings.xml"), "GameSettings/Common");
        const int cell_width = common.GetInt("cell_w", 0);
        const int cell_height = common.GetInt("cell_h", 0);
        FieldLayout layout;
        layout.width = field.GetInt("width", 0);
        layout.height = field.GetInt("height", 0);
        layout.ball_kinds = level.SelectNode("Settings").GetInt("allow_ball_types", 0);
        for (int row = 0; row < layout.height; ++row)
            for (int column = 0; column < layout.width; ++column)
                layout.cells.push_back(
                    {field.GetInt("pos_x", 0) + column * cell_width + cell_width / 2,
                     field.GetInt("pos_y", 0) + row * cell_height + cell_height / 2});
        return layout;
    }

    // The kind of ball in each cell as the screen shows it.
    std::vector<int> Balls(const x_screen_area& screen) const
    {
        std::vector<int> kinds;
        for (const ovra::core::ipoint& cell : cells)
            kinds.push_back(BallKind(screen, cell));
        return kinds;
    }

    // Some ball is ringed as the selected one: the ring's gold at the rounded top left corner
    // of a cell, which the ball leaves clear.
    bool ShowsSelection(const x_screen_area& screen) const
    {
        return std::any_of(cells.begin(), cells.end(), [&](const ovra::core::ipoint& cell) {
            return rgb_near(screen.At(cell.x - 17, cell.y - 17), selection_ring, 40);
        });
    }

    // The cells that the move tutorial frames: the frame's green bead at a cell's top left
    // corner, which the ball leaves clear.
    std::vector<size_t> FramedCells(const x_screen_area& screen) const
    {
        std::vector<size_t> framed;
        for (size_t cell = 0; cell < cells.size(); ++cell) {
            const uint32_t rgb = screen.At(cells[cell].x - 17, cells[cell].y - 17);
            if (((rgb >> 8) & 0xFF) > 0xC0 && ((rgb >> 16) & 0xFF) < 0x80)
                framed.push_back(cell);
        }
        return framed;
    }

    // Every cell holds a ball at rest, of no more kinds than the level allows (besides the
    // stone, colour and bomb balls that play makes).
    bool ShowsFullField(const x_screen_area& screen) const
    {
        const std::vector<int> kinds = Balls(screen);
        const std::set<int> seen(kinds.begin(), kinds.end());
        const auto allowed = std::count_if(seen.begin(), seen.end(),
                                           [](int kind) { return kind < first_made_ball; });
        return !kinds.empty() && !seen.count(-1) && allowed <= ball_kinds;
    }
};

// Tells a field come to rest: the same full field, no ball ringed, on three screens in a row.
class FieldRest {
public:
    explicit FieldRest(const FieldLayout& field) : _field(field) {}

    bool operator()(const x_screen_area& screen)
    {
        const std::vector<int> balls = _field.Balls(screen);
        const bool full = _field.ShowsFullField(screen) && !_field.ShowsSelection(screen);
        _same = full && balls == _last ? _same + 1 : 0;
        _last = balls;
        return _same >= 2;
    }
    // The balls of the last screen seen.
    const std::vector<int>& Balls() const { return _last; }

private:
    const FieldLayout& _field;
    std::vector<int> _last;
    int _same = 0;
};

// The longest line of alike balls through the cell, across or down (the balls row by row).
int LineThrough(const std::vector<int>& balls, int width, int cell)
{
    const int kind = balls[static_cast<size_t>(cell)];
    if (kind < 0)
        return 0;
    const int height = static_cast<int>(balls.size()) / width;
    const auto alike = [&](int row, int column) {
        return row >= 0 && row < height && column >= 0 && column < width &&
               balls[static_cast<size_t>(row * width + column)] == kind;
    };
    const int row = cell / width, column = cell % width;
    int across = 1, down = 1;
    for (int c = column - 1; alike(row, c); --c)
        ++across;
    for (int c = column + 1; alike(row, c); ++c)
        ++across;
    for (int r = row - 1; alike(r, column); --r)
        ++down;
    for (int r = row + 1; alike(r, column); ++r)
        ++down;
    return std::max(across, down);
}

// A swap of two neighbouring balls that makes a line, as a player looks for one.
struct Swap {
    int from = 0;
    int to = 0;
};

// A swap that makes a line of the kind, else one that makes any line; nothing when no swap of
// the plain and bonus balls makes one.
std::optional<Swap> FindSwap(const std::vector<int>& balls, int width, int kind)
{
    std::optional<Swap> any;
    const int count = static_cast<int>(balls.size());
    for (int cell = 0; cell < count; ++cell)
        for (const int next : {cell % width + 1 < width ? cell + 1 : count, cell + width}) {
            if (next >= count || balls[static_cast<size_t>(cell)] >= first_made_ball ||
                balls[static_cast<size_t>(next)] >= first_made_ball)
                continue;
            std::vector<int> swapped = balls;
            std::swap(swapped[static_cast<size_t>(cell)], swapped[static_cast<size_t>(next)]);
            for (const int moved : {cell, next})
                if (LineThrough(swapped, width, moved) >= 3) {
                    if (swapped[static_cast<size_t>(moved)] == kind)
                        return Swap{cell, next};
                    any = any ? any : Swap{cell, next};
                }
        }
    return any;
}

// A strike of the hammer on one ball that sets off nothing more: the balls above it fall by one
// and no line forms, whatever ball comes in at the top.
struct QuietStrike {
    int cell = 0;
    // The field it leaves, -1 where the new ball comes in.
    std::vector<int> after;
};

// The lowest plain ball whose strike is quiet; nothing when there is none.
std::optional<QuietStrike> FindQuietStrike(const std::vector<int>& balls, int width)
{
    const int height = static_cast<int>(balls.size()) / width;
    for (int row = height - 1; row >= 1; --row)
        for (int column = 0; column < width; ++column) {
            const int cell = row * width + column;
            if (balls[static_cast<size_t>(cell)] < 0 ||
                balls[static_cast<size_t>(cell)] >= hammer_ball)
                continue;
            std::vector<int> after = balls;
            for (int r = row; r > 0; --r)
                after[static_cast<size_t>(r * width + column)] =
                    balls[static_cast<size_t>((r - 1) * width + column)];
            after[static_cast<size_t>(column)] = -1;
            bool quiet = true;
            for (int r = 1; r <= row; ++r)
                quiet = quiet && LineThrough(after, width, r * width + column) < 3;
            // The new ball makes a line with any two alike next to it in a row or below it.
            const auto at = [&](int r, int c) {
                return r < height && c >= 0 && c < width
                           ? after[static_cast<size_t>(r * width + c)]
                           : -1;
            };
            const auto alike = [](int a, int b) { return a >= 0 && a == b; };
            quiet = quiet && !alike(at(0, column - 2), at(0, column - 1)) &&
                    !alike(at(0, column - 1), at(0, column + 1)) &&
                    !alike(at(0, column + 1), at(0, column + 2)) &&
                    !alike(at(1, column), at(2, column));
            if (quiet)
                return QuietStrike{cell, std::move(after)};
        }
    return std::nullopt;
}

// The hammer's slot at the right of the field, where the data puts it: its mark, lit once the
// hammer is charged (lit further under the pointer), faded while it charges or is in hand; its
// charge bar beneath.
struct HammerSlot {
    ovra::core::irect mark = StagedControlRect(game_file, "Game/Dialogs/BonusPanel", "ID_BTN_01");
    ovra::core::irect bar =
        StagedControlRect(game_file, "Game/Dialogs/BonusPanel", "ID_PROGRESS_01");
    imaging::Image lit = StagedPicture("panel_bonus_hammer");
    imaging::Image lit_hovered = StagedPicture("panel_bonus_hammer_lit");
    imaging::Image faded = StagedPicture("panel_bonus_hammer_off");
    imaging::Image track = StagedPicture("panel_charge_track");
    imaging::Image fill = StagedPicture("panel_charge_bar");

    // The note that resting the pointer on the slot brings up beside it: its panel, where the
    // data puts it.
    ovra::core::irect note = ControlRect(
        StagedElement(game_file, "Game/Dialogs/BonusPanel", "ID_BACK_01", "Hint", "control_id")
            .SelectNode("Control"));

    ovra::core::ipoint Corner() const { return {mark.left, mark.top}; }
    bool ShowsLit(const x_screen_area& screen) const
    {
        return ShowsPicture(screen, Corner(), lit) || ShowsPicture(screen, Corner(), lit_hovered);
    }
    bool ShowsFaded(const x_screen_area& screen) const
    {
        return ShowsPicture(screen, Corner(), faded);
    }
    // The share of the bar's inside (the track but for its rim) that the charge's colour fills,
    // read along its middle row.
    double Charge(const x_screen_area& screen) const
    {
        const uint8_t* middle =
            &fill.pixels[(std::size_t{fill.height / 2} * fill.width + fill.width / 2) * 4];
        const uint32_t colour = uint32_t{middle[2]} << 16 | uint32_t{middle[1]} << 8 | middle[0];
        const int inside = static_cast<int>(track.width) - 2;
        int filled = 0;
        for (int x = 1; x <= inside; ++x)
            filled += rgb_near(
                screen.At(bar.left + x, bar.top + static_cast<int>(track.height / 2)), colour, 40);
        return inside > 0 ? static_cast<double>(filled) / inside : 0.0;
    }
};

// The debug overlay's pointer position, "(x, y)", which every presented frame draws anew.
const ovra::core::irect overlay_pointer{50, 3, 138, 19};

std::vector<uint32_t> OverlayPointer(const x_screen_area& screen)
{
    std::vector<uint32_t> pixels;
    for (int y = overlay_pointer.top; y < overlay_pointer.bottom; ++y)
        for (int x = overlay_pointer.left; x < overlay_pointer.right; ++x)
            pixels.push_back(screen.At(x, y));
    return pixels;
}

// Watches that the game keeps presenting frames while its player works it: the pointer moves a
// pixel and a frame must show its new position in the debug overlay within the limit. It moves
// by turns as a mouse moves it and as a script or a remote desktop puts it (a jump, which the
// game once did not see until the next click, and so rested on its unchanged picture). Keeps
// the longest wait seen.
class FrameWatch {
public:
    FrameWatch(const GameWindow& window, ovra::core::ipoint at) : _window(window), _at(at) {}

    // One move of the pointer and the wait for the frame that shows it; false when none came
    // within the limit.
    bool Probe(std::chrono::milliseconds limit)
    {
        const std::optional<x_screen_area> before = _window.Screen();
        _at.x += _at.x % 2 == 0 ? 1 : -1;
        _jump = !_jump;
        if (!before || !(_jump ? _window.JumpTo(_at) : _window.MoveTo(_at)))
            return false;
        const std::vector<uint32_t> shown = OverlayPointer(*before);
        const auto moved = std::chrono::steady_clock::now();
        for (;;) {
            const auto waited = std::chrono::steady_clock::now() - moved;
            const std::optional<x_screen_area> screen = _window.Screen();
            if (screen && OverlayPointer(*screen) != shown) {
                _longest = std::max(_longest,
                                    std::chrono::duration_cast<std::chrono::milliseconds>(waited));
                return true;
            }
            if (!screen || waited > limit) {
                _longest = std::max(_longest,
                                    std::chrono::duration_cast<std::chrono::milliseconds>(waited));
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::chrono::milliseconds Longest() const { return _longest; }
    // How the last probe moved the pointer.
    const char* LastMove() const { return _jump ? "a jump" : "a step"; }

private:
    const GameWindow& _window;
    ovra::core::ipoint _at;
    bool _jump = false;
    std::chrono::milliseconds _longest{0};
};

// One run of the game on a display of its own, ended by the test if the test gives up on it.
class GameRun {
public:
    // `environment`: assignments the game is started with.
    explicit GameRun(const GameProgram& game, const std::string& environment = "") : _game(game)
    {
        fs::remove(_game.Runtime() / "display");
        fs::remove(_game.Runtime() / "stop");
        _run = std::async(std::launch::async, [this, environment] {
            // The game runs in real time, and the loop counts a frame longer than 0.2 s as a
            // short nominal step, so game time would crawl: llvmpipe draws here with all its
            // threads. Leaks are checked by the other runs of the program; AddressSanitizer and
            // UBSan stay on.
            return _game.RunScript(R"(
                env -u LP_NUM_THREADS GALLIUM_DRIVER=llvmpipe \
                ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" )" +
                                   environment + R"( \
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
    // Waits for what the screen must show next; the screen that showed it, which never shows
    // the developers' debug overlay.
    static std::optional<x_screen_area>
    Await(const GameWindow& window, const std::function<bool(const x_screen_area&)>& shown,
          std::chrono::seconds limit = 90s)
    {
        std::optional<x_screen_area> screen = window.WaitFor(shown, limit);
        if (!screen || !shown(*screen))
            return std::nullopt;
        EXPECT_EQ(ShowsDebugOverlay(*screen), debug_overlay_asked)
            << "the debug overlay is shown only when asked for";
        return screen;
    }

    // The first start's new-player dialog answered with a name, and the dialog gone.
    static void EnterFirstPlayer(const GameWindow& window)
    {
        const ovra::core::ipoint name = Centre(MenuControl("NewUserDialog", "ID_USER_NAME"));
        ASSERT_TRUE(Await(window, [&](const x_screen_area& screen) {
            return Shows(screen, name, name_field);
        })) << "no new-player dialog";
        ASSERT_TRUE(window.Click(name));
        ASSERT_TRUE(window.Type("Tester"));
        ASSERT_TRUE(window.Press("Return"));
        ASSERT_TRUE(Await(window, [&](const x_screen_area& screen) {
            return !Shows(screen, name, name_field);
        })) << "the new-player dialog stayed";
    }

    // The run under test asked for the developers' debug overlay.
    static inline bool debug_overlay_asked = false;
    void TearDown() override { debug_overlay_asked = false; }

    // Points at a button of the menu until it lights up, as it does once the menu takes input
    // again, and clicks it.
    static bool ClickMenuButton(const GameWindow& window, const ovra::core::irect& button)
    {
        const ovra::core::ipoint body{button.left + 6, Centre(button).y};
        return window.MoveTo(Centre(button)) &&
               Await(window, [&](const x_screen_area& screen) {
                   return Shows(screen, body, button_lit);
               }) &&
               window.Click(Centre(button));
    }

    // Points at a dialog's button until it lights up, as it does once its dialog takes input
    // (one still opening, or the pause while the field behind it is still going away, takes
    // none).
    static bool PointAtLitButton(const GameWindow& window, const ButtonLight& light)
    {
        return window.MoveTo(Centre(light.rect)) &&
               Await(window, [&](const x_screen_area& screen) {
                   return rgb_near(screen.At(light.at.x, light.at.y), light.rgb, 16);
               });
    }

    // Clicks a dialog's button once it lights up under the pointer and waits for what the
    // click leads to. It is clicked once: a second click, however long the first takes to show
    // on a busy machine, would reach what lies under the dialog as it closes.
    static bool ClickLitButton(const GameWindow& window, const ButtonLight& light,
                               const std::function<bool(const x_screen_area&)>& shown)
    {
        return PointAtLitButton(window, light) && window.Click(Centre(light.rect)) &&
               Await(window, shown);
    }

    // Escape until the pause dialog is up. A tutorial hint that opened first (after a few idle
    // seconds on the first level) is closed with its own button, which lies where the data puts
    // it in the hint's panel.
    static bool OpenPause(const GameWindow& window)
    {
        const ovra::core::irect pause = CommonControl("PauseDialog", "ID_BODY");
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!window.Press("Escape"))
                return false;
            const std::optional<x_screen_area> screen =
                window.WaitFor([&](const x_screen_area& seen) {
                    return Shows(seen, InsideRim(pause), dialog_body);
                }, 5s);
            if (!screen)
                return false;
            if (Shows(*screen, InsideRim(pause), dialog_body))
                return true;
            CloseHint(window, *screen);
        }
        return false;
    }

    // Clicks the continue button of the hint panel the screen shows, where the data puts it in
    // the panel; false when no hint shows.
    static bool CloseHint(const GameWindow& window, const x_screen_area& screen)
    {
        const ovra::core::irect panel = CommonControl("ArrowHintDialog", "ID_PANEL");
        const ovra::core::ipoint go_on = Centre(CommonControl("ArrowHintDialog", "ID_CONTINUE"));
        const std::optional<ovra::core::ipoint> corner = HintCorner(screen);
        return corner &&
               window.Click({corner->x + go_on.x - panel.left, corner->y + go_on.y - panel.top});
    }

    // The top left corner of the hint panel on the screen, found from the rows its light body
    // runs across (its arrows are narrower); nothing when none shows.
    static std::optional<ovra::core::ipoint> HintCorner(const x_screen_area& screen)
    {
        int top = -1, bottom = -1;
        for (int y = 0; y < screen.height; ++y) {
            int run = 0, longest = 0;
            for (int x = 0; x < screen.width; ++x) {
                run = Shows(screen, {x, y}, hint_body) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest >= 200) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        if (top < 0)
            return std::nullopt;
        const int middle = (top + bottom) / 2;
        for (int x = 0; x < screen.width; ++x)
            if (Shows(screen, {x, middle}, hint_body))
                return ovra::core::ipoint{x - 3, top - 2}; // inside its rim
        return std::nullopt;
    }

    // From the main menu into the adventure's level in play: play, the intro the first time,
    // the epoch selector's play, and the level's field; the balls the field shows.
    std::vector<int> PlayAdventureFromMenu(const GameWindow& window, bool first_time)
    {
        EnterAdventure(window, first_time);
        const FieldLayout field = FieldLayout::OfLevel(1);
        // The first time the level's tutorial comes first, above the field, and is followed.
        const std::optional<x_screen_area> level =
            first_time ? FollowTheFirstTutorial(window, field)
                       : Await(window, [&](const x_screen_area& screen) {
                             return field.ShowsFullField(screen);
                         });
        EXPECT_TRUE(level) << "no level with a full field";
        return level ? field.Balls(*level) : std::vector<int>{};
    }

    // From the main menu to the adventure's level: play, the intro the first time, and the
    // epoch selector's play; the pointer then rests away from the field, whose cells light up
    // under it.
    static void EnterAdventure(const GameWindow& window, bool first_time)
    {
        EXPECT_TRUE(ClickMenuButton(window, MenuControl("BottomMenuPanel", "ID_PLAY")));
        if (first_time) {
            EXPECT_TRUE(Await(window, ShowsIntro)) << "no intro";
            EXPECT_TRUE(window.Press("Escape"));
        }
        const ovra::core::irect selector = CommonControl("EpochSelectorDialog", "ID_BODY");
        EXPECT_TRUE(Await(window, [&](const x_screen_area& screen) {
            return Shows(screen, InsideRim(selector), dialog_body);
        })) << "no epoch selector";
        EXPECT_TRUE(ClickLitButton(window, CommonButton("EpochSelectorDialog", "ID_PLAY"),
                                   [&](const x_screen_area& screen) {
                                       return !Shows(screen, InsideRim(selector), dialog_body);
                                   }))
            << "the epoch selector's play did nothing";
        EXPECT_TRUE(window.MoveTo({8, 8}));
    }

    // The note or the pointing hint that the screen shows closed by its button, as a player
    // reads it and goes on; false when neither shows or it stayed.
    static bool CloseNoteOrHint(const GameWindow& window, const x_screen_area& screen)
    {
        const ovra::core::irect note = CommonControl("InfoHintDialog", "ID_BODY");
        const auto note_shown = [&](const x_screen_area& seen) {
            return Shows(seen, InsideRim(note), hint_body);
        };
        if (note_shown(screen))
            return ClickLitButton(window, CommonButton("InfoHintDialog", "ID_OK"),
                                  [&](const x_screen_area& seen) { return !note_shown(seen); });
        const auto hint_gone = [](const x_screen_area& seen) { return !HintCorner(seen); };
        for (int attempt = 0; attempt < 18; ++attempt) {
            const std::optional<x_screen_area> now = window.Screen();
            if (!now || hint_gone(*now))
                return attempt > 0;
            if (!CloseHint(window, *now) || !window.MoveTo({8, 8}))
                return false;
            if (Await(window, hint_gone, 5s))
                return true;
        }
        return false;
    }

    // The first level's tutorial, "Swap these two balls to make a line.", followed as it is
    // written: a click on one of the two balls it frames closes it and selects that ball, a
    // click on the other swaps them into a line, which the next tutorial praises; the top panel
    // counts the lives a new player starts with. The screen with the whole field once it has
    // settled.
    static std::optional<x_screen_area> FollowTheFirstTutorial(const GameWindow& window,
                                                               const FieldLayout& field)
    {
        const std::optional<x_screen_area> tutorial =
            Await(window, [&](const x_screen_area& screen) {
                return HintCorner(screen).has_value() && field.FramedCells(screen).size() == 2;
            });
        EXPECT_TRUE(tutorial) << "no tutorial framing two balls";
        if (!tutorial)
            return std::nullopt;
        const std::vector<size_t> framed = field.FramedCells(*tutorial);
        const std::vector<int> before = field.Balls(*tutorial);
        // Clicked again while the hint is still opening and takes no click yet, until a click
        // is taken: the ball is ringed as the selected one, or the hint goes. Once taken it is
        // not clicked again, however long the hint takes to go: a second click would put the
        // ring away, and the next click would select the other ball instead of swapping.
        bool taken = false;
        for (int attempt = 0; attempt < 18 && !taken; ++attempt) {
            if (!window.Click(field.cells[framed[0]]))
                return std::nullopt;
            taken = Await(
                        window,
                        [&](const x_screen_area& screen) {
                            return !HintCorner(screen) || field.ShowsSelection(screen);
                        },
                        5s)
                        .has_value();
        }
        const bool gone = taken && Await(window, [&](const x_screen_area& screen) {
                                       return !HintCorner(screen);
                                   }).has_value();
        EXPECT_TRUE(gone) << "a click on a framed ball left the tutorial open";
        EXPECT_TRUE(window.Click(field.cells[framed[1]]));
        // The first line is praised in a tutorial of its own, closed with its button.
        const std::optional<x_screen_area> praise = Await(
            window, [](const x_screen_area& screen) { return HintCorner(screen).has_value(); });
        EXPECT_TRUE(praise) << "the swap made no line";
        EXPECT_TRUE(praise && CloseNoteOrHint(window, *praise))
            << "the tutorial of the first line stayed";
        // Settled on another field than before.
        FieldRest rest(field);
        const std::optional<x_screen_area> swapped =
            Await(window, [&](const x_screen_area& screen) {
                return rest(screen) && rest.Balls() != before;
            });
        EXPECT_TRUE(swapped) << "the framed balls did not swap";
        if (!swapped)
            return std::nullopt;
        const std::optional<x_screen_area> closed = swapped;

        // The count is the lives indicator's text, 6 pixels below the indicator's top.
        const ovra::core::irect lives = CommonControl("GameTopPanel", "ID_LIVES");
        const int start_lives = XmlElement(StagedDataText("Settings/Scenes/Game/game_settings.xml"),
                                           "GameSettings/Common")
                                    .GetInt("start_lives", 0);
        EXPECT_EQ(StagedFont("default").ReadNumber(*closed, {lives.left, lives.top + 6}),
                  start_lives)
            << "the lives the top panel shows";
        return closed;
    }

    // From the level in play through its pause dialog to the menu, and out of the game.
    static void LeaveThroughMenuAndExit(const GameWindow& window)
    {
        EXPECT_TRUE(OpenPause(window)) << "no pause dialog";
        const ovra::core::irect pause = CommonControl("PauseDialog", "ID_BODY");
        EXPECT_TRUE(ClickLitButton(window, CommonButton("PauseDialog", "ID_MENU"),
                                   [&](const x_screen_area& screen) {
                                       return !Shows(screen, InsideRim(pause), dialog_body);
                                   }))
            << "the pause dialog's menu did nothing";
        EXPECT_TRUE(ClickMenuButton(window, MenuControl("BottomMenuPanel", "ID_EXIT")))
            << "no way back to the menu";
        EXPECT_TRUE(ClickMenuButton(window, MenuControl("ExitDialog", "ID_OK")))
            << "no exit dialog";
    }

    // The players' file the game finds in its save folder when it starts.
    void SavePlayers(const std::string& profiles) const
    {
        fs::create_directories(fs::path(game.SavePath("profiles.xml")).parent_path());
        std::ofstream(game.SavePath("profiles.xml"), std::ios::binary) << profiles;
    }

    GameProgram game;
};

// The rows of the HTML log whose text holds the word, in any case.
int LogRowsSaying(const std::string& log, const std::string& word)
{
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string text = lower(log);
    int rows = 0;
    for (size_t row = text.find("<tr>"); row != std::string::npos;) {
        const size_t next = text.find("<tr>", row + 1);
        if (text.substr(row, next == std::string::npos ? next : next - row).find(lower(word)) !=
            std::string::npos)
            ++rows;
        row = next;
    }
    return rows;
}

// The rows of the HTML log that the log paints red, its errors and warnings, but for the one
// that says the game plays on silent without a sound device (SDL's dummy driver here).
std::vector<std::string> LogErrorRows(const std::string& log)
{
    std::vector<std::string> rows;
    for (size_t row = log.find("<tr>"); row != std::string::npos;) {
        const size_t next = log.find("<tr>", row + 1);
        const std::string text = log.substr(row, next == std::string::npos ? next : next - row);
        if (text.find("Color = RED") != std::string::npos && LogRowsSaying(text, "sound") == 0)
            rows.push_back(text);
        row = next;
    }
    return rows;
}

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
        const std::optional<x_screen_area> asked = Await(*window, [&](const x_screen_area& screen) {
            return Shows(screen, name, name_field);
        });
        ASSERT_TRUE(asked) << "no new-player dialog";
        // The greeting, which names no one yet, runs up to the button beside it.
        const ovra::core::irect welcome = MenuControl("TopMenuPanel", "ID_WELCOME");
        const ovra::core::irect greeting{welcome.left, welcome.top,
                                         MenuControl("TopMenuPanel", "ID_CHANGE_USER").left,
                                         welcome.top + 20};
        const int nameless = TextEnd(*asked, greeting);
        ASSERT_TRUE(window->Click(name));
        ASSERT_TRUE(window->Type("Tester"));
        ASSERT_TRUE(window->Press("Return"));
        ASSERT_TRUE(Await(*window, [&](const x_screen_area& screen) {
            return !Shows(screen, name, name_field) && TextEnd(screen, greeting) > nameless + 20;
        })) << "no greeting";

        // The menu's help opens the game's help, which goes back to the menu.
        ASSERT_TRUE(ClickMenuButton(*window, MenuControl("BottomMenuPanel", "ID_HELP")));
        const ovra::core::irect help = CommonControl("HelpDialog", "ID_BODY");
        ASSERT_TRUE(Await(*window, [&](const x_screen_area& screen) {
            return Shows(screen, InsideRim(help), dialog_body);
        })) << "the menu's help opened nothing";
        EXPECT_TRUE(
            ClickLitButton(*window, CommonButton("HelpDialog", "ID_BACK"),
                           [](const x_screen_area& screen) { return ShowsMainMenu(screen); }))
            << "no way back from the help";

        first_field = PlayAdventureFromMenu(*window, true);
        ASSERT_FALSE(first_field.empty());
        LeaveThroughMenuAndExit(*window);
        EXPECT_EQ(run.ExitCode(120s), 0);
    }
    EXPECT_TRUE(fs::exists(game.SavePath("config.xml")));
    // With SDL's dummy driver there is no sound device: the game plays on silent and says so in
    // one line of its log, not once for every sound it would have played.
    EXPECT_EQ(LogRowsSaying(game.LogText(), "sound"), 1) << game.LogText();
    // A start over the shipped data, a first level and the way out log nothing else amiss.
    for (const std::string& row : LogErrorRows(game.LogText()))
        ADD_FAILURE() << "logged: " << row;
    const std::string first_profiles = game.ReadFile(game.SavePath("profiles.xml"));
    EXPECT_NE(first_profiles.find("Tester"), std::string::npos);
    EXPECT_FALSE(SavedField(first_profiles).empty()) << "no level in play saved";

    {
        GameRun run(game);
        const std::optional<GameWindow> window = GameWindow::Find(game, 120s);
        ASSERT_TRUE(window) << "the game's window did not appear again";
        ASSERT_TRUE(Await(*window, ShowsMainMenu)) << "no menu for the known player";
        EXPECT_EQ(PlayAdventureFromMenu(*window, false), first_field);
        LeaveThroughMenuAndExit(*window);
        EXPECT_EQ(run.ExitCode(120s), 0);
    }
    EXPECT_EQ(SavedField(game.ReadFile(game.SavePath("profiles.xml"))), SavedField(first_profiles));
}

// A player whose saved town has the first epoch's second building, which brings the hammer, with
// the hammer nearly charged as the save keeps it, plays on in the adventure: a line of hammer
// balls charges it, its slot lights up and a hint introduces it; a click on the slot picks it up
// and a click on a ball strikes that ball, the balls above falling by one, and the slot's charge
// is spent. The pointer resting on the slot brings up the note that names the hammer.
TEST_F(PlayThrough, AHammerFromTheSavedTownIsChargedPickedUpAndStrikesABall)
{
    ASSERT_TRUE(fs::exists(GameProgram::Program()));
    constexpr unsigned level = 4;
    constexpr int saved_charge = 80;
    const std::string profiles = ProfilesFileOfOnePlayer("Builder", [](CUser& user) {
        user.SetMode(GAME_MODE_ADVENTURE, 0);
        user.StartAdventure();
        user._was_intro_shown = true;
        user._adv_n_completed_levels = level - 1;
        user.SetLevel(level, GAME_MODE_ADVENTURE, 0);
        BuildTownUpToTheHammer(user, saved_charge);
    });
    ASSERT_FALSE(profiles.empty());
    SavePlayers(profiles);

    GameRun run(game);
    const std::optional<GameWindow> window = GameWindow::Find(game, 120s);
    ASSERT_TRUE(window) << "the game's window did not appear";
    ASSERT_TRUE(Await(*window, ShowsMainMenu)) << "no menu for the saved player";
    ASSERT_NO_FATAL_FAILURE(EnterAdventure(*window, false));

    const FieldLayout field = FieldLayout::OfLevel(level);
    const HammerSlot slot;
    const auto note_shown = [](const x_screen_area& seen) {
        return Shows(seen, InsideRim(CommonControl("InfoHintDialog", "ID_BODY")), hint_body);
    };
    // The saved charge in the slot's bar. The level's tutorials come a while after its field:
    // on a busy machine one may be up, and lie over the slot, before the slot is first read, and
    // it is read and closed as a player does.
    const auto shows_saved_charge = [&](const x_screen_area& screen) {
        return slot.ShowsFaded(screen) &&
               std::abs(slot.Charge(screen) - saved_charge / 100.0) < 0.1;
    };
    bool charge_seen = false;
    for (int shown = 0; shown < 8 && !charge_seen; ++shown) {
        const std::optional<x_screen_area> seen = Await(*window, [&](const x_screen_area& screen) {
            return shows_saved_charge(screen) || HintCorner(screen) || note_shown(screen);
        });
        ASSERT_TRUE(seen) << "the hammer's slot did not show the saved charge";
        charge_seen = shows_saved_charge(*seen);
        if (!charge_seen) {
            ASSERT_TRUE(CloseNoteOrHint(*window, *seen)) << "a tutorial over the slot stayed";
        }
    }
    ASSERT_TRUE(charge_seen) << "the hammer's slot did not show the saved charge";

    // Lines, of hammer balls where the field has one, until the hammer is charged; the notes and
    // hints that come on the way are read and closed (a note holds the game until then). Charged
    // shows as the full bar, or the lit slot: the ring that plays round a charged slot hides part
    // of its picture in some frames, and the hint that comes with the charge is not to be closed
    // here for want of a clean frame.
    std::optional<x_screen_area> screen;
    for (int move = 0; move < 40; ++move) {
        FieldRest rest(field);
        screen = Await(*window, [&](const x_screen_area& seen) {
            return slot.ShowsLit(seen) || HintCorner(seen) || note_shown(seen) || rest(seen);
        });
        ASSERT_TRUE(screen) << "the field did not come to rest, move " << move;
        if (slot.ShowsLit(*screen) || slot.Charge(*screen) > 0.9)
            break;
        if (HintCorner(*screen) || note_shown(*screen)) {
            ASSERT_TRUE(CloseNoteOrHint(*window, *screen)) << "a hint stayed, move " << move;
            continue;
        }
        const std::optional<Swap> swap = FindSwap(rest.Balls(), field.width, hammer_ball);
        ASSERT_TRUE(swap) << "no line to make, move " << move;
        ASSERT_TRUE(window->Click(field.cells[static_cast<size_t>(swap->from)]));
        ASSERT_TRUE(window->Click(field.cells[static_cast<size_t>(swap->to)]));
        ASSERT_TRUE(window->MoveTo({8, 8}));
    }
    ASSERT_TRUE(screen && (slot.ShowsLit(*screen) || slot.Charge(*screen) > 0.9))
        << "the hammer was never charged";

    // The note and the praise of the first line that came with the charge read and closed; the
    // hint that introduces the hammer, when it comes, stands above its slot and points down at
    // it. A click on the slot picks the hammer up, the mark fading, and closes what shows. (A
    // bonus picked up while an earlier tutorial shows closes that one and leaves its own hint
    // for the next charge, so the hint is not required here.)
    const ovra::core::irect panel = CommonControl("ArrowHintDialog", "ID_PANEL");
    const auto introduces_hammer = [&](const x_screen_area& seen) {
        const std::optional<ovra::core::ipoint> corner = HintCorner(seen);
        return corner && corner->y + panel.bottom - panel.top <= slot.mark.top &&
               corner->x < slot.mark.left &&
               corner->x + panel.right - panel.left > slot.mark.right;
    };
    for (int attempt = 0; attempt < 6; ++attempt) {
        // Judged once at rest: a balloon still opening stands elsewhere than its place.
        std::optional<ovra::core::ipoint> last;
        screen = Await(
            *window,
            [&](const x_screen_area& seen) {
                if (note_shown(seen))
                    return true;
                const std::optional<ovra::core::ipoint> corner = HintCorner(seen);
                const bool at_rest = corner && last && *corner == *last;
                last = corner;
                return at_rest;
            },
            20s);
        if (!screen || introduces_hammer(*screen))
            break;
        ASSERT_TRUE(CloseNoteOrHint(*window, *screen)) << "a note or hint stayed";
    }
    // Clicked again only while it still shows lit: a click on the slot of the hammer in hand
    // puts it back. The pointer leaves the slot at once, before the note on what the hammer
    // does comes up beside it.
    bool picked = false;
    for (int attempt = 0; attempt < 6 && !picked; ++attempt) {
        const std::optional<x_screen_area> now = window->Screen();
        ASSERT_TRUE(now);
        if (slot.ShowsLit(*now)) {
            ASSERT_TRUE(window->Click(Centre(slot.mark)));
            ASSERT_TRUE(window->MoveTo({8, 8}));
        }
        picked = Await(
                     *window,
                     [&](const x_screen_area& seen) {
                         return slot.ShowsFaded(seen) && !HintCorner(seen);
                     },
                     15s)
                     .has_value();
    }
    ASSERT_TRUE(picked) << "a click on the lit slot did not pick the hammer up";
    FieldRest rest(field);
    ASSERT_TRUE(Await(*window, [&](const x_screen_area& seen) { return rest(seen); }))
        << "the field did not come to rest with the hammer in hand";
    const std::optional<QuietStrike> strike = FindQuietStrike(rest.Balls(), field.width);
    ASSERT_TRUE(strike) << "no ball to strike without setting off a line";

    // The struck ball gone and the balls above it one cell lower; the charge spent.
    ASSERT_TRUE(window->Click(field.cells[static_cast<size_t>(strike->cell)]));
    ASSERT_TRUE(window->MoveTo({8, 8}));
    const auto struck = [&](const std::vector<int>& balls) {
        for (size_t cell = 0; cell < balls.size(); ++cell)
            if (strike->after[cell] >= 0 && balls[cell] != strike->after[cell])
                return false;
        return true;
    };
    FieldRest after(field);
    EXPECT_TRUE(Await(*window, [&](const x_screen_area& seen) {
        return after(seen) && struck(after.Balls());
    })) << "the struck ball is still there, or more fell than it";
    EXPECT_TRUE(Await(*window, [&](const x_screen_area& seen) {
        return slot.ShowsFaded(seen) && slot.Charge(seen) < 0.05;
    })) << "the slot kept its charge";

    // Resting on the slot, the pointer brings up the note with the hammer's name and what it
    // does: dark words on the note's light body.
    ASSERT_TRUE(window->MoveTo(Centre(slot.mark)));
    EXPECT_TRUE(Await(*window, [&](const x_screen_area& seen) {
        if (!Shows(seen, InsideRim(slot.note), hint_body))
            return false;
        for (int y = slot.note.top + 8; y < slot.note.bottom - 8; ++y)
            for (int x = Centre(slot.note).x - 40; x < Centre(slot.note).x + 40; ++x)
                if ((seen.At(x, y) & 0xFF) < 0x60)
                    return true;
        return false;
    })) << "no note on the hammer's slot";
}

// A single click on a menu button acts, whether it comes the moment the dialog before it has
// gone (while the dimming behind it still clears) or once the still menu has rested a while:
// the help and the options open each other in turn, each with one click.
TEST_F(PlayThrough, OneClickActsRightAfterADialogCloses)
{
    ASSERT_TRUE(fs::exists(GameProgram::Program()));
    GameRun run(game);
    const std::optional<GameWindow> window = GameWindow::Find(game, 120s);
    ASSERT_TRUE(window) << "the game's window did not appear";
    ASSERT_NO_FATAL_FAILURE(EnterFirstPlayer(*window));
    ASSERT_TRUE(Await(*window, ShowsMainMenu)) << "no menu";

    struct Dialog {
        ovra::core::irect opener; // in the menu's bottom panel
        ovra::core::irect body;   // its dialog body's colour shows there while it is open
        ButtonLight back;
    };
    const Dialog help{MenuControl("BottomMenuPanel", "ID_HELP"),
                      CommonControl("HelpDialog", "ID_BODY"),
                      CommonButton("HelpDialog", "ID_BACK")};
    const ButtonLight options_back = LightOf(menu_file, "Menu/Dialogs/OptionsDialog", "ID_BACK");
    const Dialog options{MenuControl("BottomMenuPanel", "ID_OPTIONS"),
                         {options_back.rect.left, options_back.rect.top - 60,
                          options_back.rect.right, options_back.rect.top - 20},
                         options_back};
    const auto open = [](const Dialog& dialog) {
        return [&dialog](const x_screen_area& screen) {
            return Shows(screen, InsideRim(dialog.body), dialog_body);
        };
    };
    ASSERT_TRUE(ClickMenuButton(*window, help.opener));
    ASSERT_TRUE(Await(*window, open(help))) << "the help did not open";
    const Dialog* shown = &help;
    for (const std::chrono::milliseconds rest : {0ms, 0ms, 1500ms}) {
        const Dialog* next = shown == &help ? &options : &help;
        ASSERT_TRUE(ClickLitButton(*window, shown->back, [&](const x_screen_area& screen) {
            return !open(*shown)(screen);
        })) << "no way back from the dialog";
        std::this_thread::sleep_for(rest);
        ASSERT_TRUE(window->MoveTo(InsideLeft(next->opener)));
        ASSERT_TRUE(window->ClickHere());
        EXPECT_TRUE(Await(*window, open(*next), 40s))
            << "one click " << rest.count() << " ms after the "
            << (shown == &help ? "help" : "options") << " had gone did nothing";
        if (HasFailure())
            return;
        shown = next;
    }
}

// A player whose town has brought the hammer and nothing more opens the tourney's first level:
// the dialog that offers a bonus to start with comes up, and the pointer resting on a bonus not
// yet open, which takes no pointer, brings up its note with its name, as it does on the hammer.
TEST_F(PlayThrough, AClosedTourneyBonusIsNamedWhereThePointerRests)
{
    ASSERT_TRUE(fs::exists(GameProgram::Program()));
    const std::string profiles = ProfilesFileOfOnePlayer("Rider", [](CUser& user) {
        user.SetMode(GAME_MODE_ADVENTURE, 0);
        user.StartAdventure();
        user._was_intro_shown = true;
        user._adv_n_completed_levels = 10;
        user._trn_max_avail_level = 10;
        user._trn_is_enabled = true;
        user._was_menu_tourney_button_shown = true;
        BuildTownUpToTheHammer(user, 0);
    });
    ASSERT_FALSE(profiles.empty());
    SavePlayers(profiles);

    GameRun run(game);
    const std::optional<GameWindow> window = GameWindow::Find(game, 120s);
    ASSERT_TRUE(window) << "the game's window did not appear";
    ASSERT_TRUE(Await(*window, ShowsMainMenu)) << "no menu for the saved player";
    ASSERT_TRUE(ClickMenuButton(*window, MenuControl("BottomMenuPanel", "ID_TOURNEY")));

    const char* const tourney_file = "Settings/Scenes/Menu/menu_tourney_gui.xml";
    const auto start_control = [&](const std::string& id) {
        return StagedControlRect(tourney_file, "TourneyDialogs/TourneyStartLevelDialog", id);
    };
    const ovra::core::irect start = start_control("ID_OK");
    const auto start_dialog_shown = [&](const x_screen_area& screen) {
        return Shows(screen, InsideLeft(start), button_body);
    };
    // The first level's slot, clicked until the start dialog comes: the tourney takes no click
    // while its curtain still opens.
    const ovra::core::ipoint first_level = Centre(ControlRect(
        StagedElement(tourney_file, "TourneyDialogs/TourneyDialog", "TOURNEY_LEVEL_0_00")));
    std::optional<x_screen_area> screen;
    for (int attempt = 0; attempt < 10 && !screen; ++attempt) {
        ASSERT_TRUE(window->Click(first_level));
        screen = Await(*window, start_dialog_shown, 10s);
    }
    ASSERT_TRUE(screen) << "no dialog to start the level with a bonus";

    // A note's body under the bonus, where the data puts it, with its name's dark letters.
    const auto note_of = [&](const std::string& id) {
        const ovra::CXmlNode hint = StagedElement(
            tourney_file, "TourneyDialogs/TourneyStartLevelDialog", id, "Hint", "control_id");
        const ovra::CXmlNode panel = hint.SelectNode("Control");
        const ovra::core::irect body = ControlRect(panel);
        const ovra::core::irect name = ControlRect(hint.SelectNodes("Control").GetItem(1));
        return [body, name](const x_screen_area& seen) {
            int letters = 0;
            for (int y = name.top; y < name.bottom; ++y)
                for (int x = name.left; x < name.right; ++x)
                    letters += (seen.At(x, y) & 0xFF) < 0x80;
            return Shows(seen, InsideRim(body), hint_body) && letters > 40;
        };
    };
    for (const char* bonus : {"ID_HAMMER", "ID_BOMB"}) {
        ASSERT_TRUE(window->MoveTo({512, 300}));
        ASSERT_TRUE(window->MoveTo(Centre(start_control(bonus))));
        EXPECT_TRUE(Await(*window, note_of(bonus), 20s))
            << "no note naming " << bonus << " where the pointer rests on it";
    }
}

// The first start's path into the first level, over and over, with the developers' debug overlay
// on and the focus taken by another window midway: once the tutorial is followed, every move of
// the pointer is shown by a frame. A frame once stopped coming there for half a minute while the
// player kept working the window.
TEST_F(PlayThrough, FramesKeepComingThroughTheFirstTutorial)
{
    ASSERT_TRUE(fs::exists(GameProgram::Program()));
    const int repeats = std::getenv("OVRA_TUTORIAL_REPEATS")
                            ? std::max(1, std::atoi(std::getenv("OVRA_TUTORIAL_REPEATS")))
                            : 3;
    // Far above any frame of this build, however busy the machine, and far below the stall.
    constexpr std::chrono::milliseconds limit{5000};
    debug_overlay_asked = true;
    const FieldLayout field = FieldLayout::OfLevel(1);
    std::chrono::milliseconds longest{0};
    for (int repeat = 0; repeat < repeats; ++repeat) {
        GameProgram fresh;
        GameRun run(fresh, "TESSARON2_DEBUG_INFO=1");
        const std::optional<GameWindow> window = GameWindow::Find(fresh, 120s);
        ASSERT_TRUE(window) << "the game's window did not appear";
        ASSERT_NO_FATAL_FAILURE(EnterFirstPlayer(*window));

        ASSERT_TRUE(ClickMenuButton(*window, MenuControl("BottomMenuPanel", "ID_PLAY")));
        ASSERT_TRUE(Await(*window, ShowsIntro)) << "no intro";
        ASSERT_TRUE(window->Press("Escape"));
        const ovra::core::irect selector = CommonControl("EpochSelectorDialog", "ID_BODY");
        ASSERT_TRUE(Await(*window, [&](const x_screen_area& screen) {
            return Shows(screen, InsideRim(selector), dialog_body);
        })) << "no epoch selector";
        // Midway another program's window takes the focus and stays; the player clicks on.
        // The game draws nothing while the other window has the focus, so its button is seen
        // to take the pointer before.
        const ButtonLight play = CommonButton("EpochSelectorDialog", "ID_PLAY");
        ASSERT_TRUE(PointAtLitButton(*window, play));
        const x_focus_thief other_window(window->Display(), window->Cookie());
        ASSERT_TRUE(other_window.HasFocus());
        ASSERT_TRUE(window->Click(Centre(play.rect)));
        ASSERT_TRUE(Await(*window, [&](const x_screen_area& screen) {
            return !Shows(screen, InsideRim(selector), dialog_body);
        })) << "a click after the focus had gone to another window did nothing";
        ASSERT_TRUE(window->MoveTo({8, 8}));
        // The tutorial followed once the game rests on it, as a player who reads it first.
        ASSERT_TRUE(Await(*window, [](const x_screen_area& screen) {
            return HintCorner(screen).has_value();
        })) << "no tutorial";
        window->WaitFor(ShowsLowFrameRate, 15s);
        ASSERT_TRUE(FollowTheFirstTutorial(*window, field)) << "repeat " << repeat;

        FrameWatch watch(*window, {8, 8});
        for (int probe = 0; probe < 12; ++probe)
            EXPECT_TRUE(watch.Probe(limit))
                << "no frame for " << limit.count() << " ms after " << watch.LastMove()
                << " of the pointer, repeat " << repeat << ", probe " << probe;
        longest = std::max(longest, watch.Longest());
    }
    std::printf("longest wait for a frame after the pointer moved: %lld ms\n",
                static_cast<long long>(longest.count()));
}

} // namespace
