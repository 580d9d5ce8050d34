/*
 * Tests the SDL window behind the kernel's window interface on a 1920 x 1080 display. It covers
 * sizes per mode, full-screen switching, the translation of key, text, mouse and window events,
 * callback dispatch, creation without a display, and the icon read from the game's data. Callbacks
 * and listeners are plain functions that record into globals cleared by SetUp. Events are built by
 * hand and passed to HandleEvent. Where the X server's view matters, the window's area and icon
 * are read back through SDL's window-manager info.
 */
#include "kernel/window/impl/win_window.h"

#include "core/report.h"
#include "kernel/window/impl/window_icon.h"
#include "kernel_base_fixture.h"
#include "scoped_temp_folder.h"
#include "temp_file_system.h"
#include "x_window_area.h"
#include "x_window_icon.h"

#include <imaging/encode.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ovra::kernel_impl {
namespace {

std::vector<int> g_raised;
std::vector<SWindowKeyEvent> g_keys;
std::vector<SWindowMouseEvent> g_mice;
// What OnClose answers; a test sets it to false to refuse the close.
bool g_close_answer = true;

// These callbacks return false so dispatch goes on; the two takers return true to stop it.
bool OnActivate() { g_raised.push_back(ACTIVATE); return false; }
bool OnDeactivate() { g_raised.push_back(DEACTIVATE); return false; }
bool OnModeChanged() { g_raised.push_back(MODE_CHANGED); return false; }
bool OnClose() { g_raised.push_back(CLOSE); return g_close_answer; }
bool FirstTaker() { g_raised.push_back(100); return true; }
bool SecondTaker() { g_raised.push_back(200); return true; }
bool OnKey(const SWindowKeyEvent* key) { g_keys.push_back(*key); return false; }
bool OnMouse(const SWindowMouseEvent* mouse) { g_mice.push_back(*mouse); return false; }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_raised.clear();
        g_keys.clear();
        g_mice.clear();
        g_close_answer = true;
        Open(true);
    }
    void TearDown() override { manager->Destroy(); }

    // A window of 1024 x 768 on the display of 1920 x 1080.
    void Open(bool windowed)
    {
        SWindowCreateDesc desc;
        desc._title = "Window test";
        desc._mode = 4;
        desc._windowed = windowed;
        manager = CreateWindowManager(desc);
        ASSERT_TRUE(manager.IsValid());
        // The manager keeps its window in a singleton, which is read here so tests can call the
        // concrete class.
        window = core::singleton<CWinWindow>::instance;
    }

    // Where the X server has the window's drawing area.
    std::optional<core::irect> ScreenArea() const
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        // Off X11 there is no X window to read, and the empty result makes a comparing test fail.
        if (!SDL_GetWindowWMInfo(window->GetHandle(), &info) || info.subsystem != SDL_SYSWM_X11)
            return std::nullopt;
        return read_x_window_area(info.info.x11.window);
    }

    SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint16 mod = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        return event;
    }

    SDL_Event WindowEvent(Uint8 kind)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        // The event carries this window's id, as real window events do.
        event.window.windowID = SDL_GetWindowID(window->GetHandle());
        return event;
    }

    core::singleton_ref<IWindowManager> manager;
    CWinWindow* window = nullptr;
};

TEST_F(WindowTest, SizesFollowTheModeAndFullScreenCoversTheDisplay)
{
    EXPECT_NE(window->GetHandle(), nullptr);
    EXPECT_EQ(window->GetAppName(), "Window test");
    EXPECT_TRUE(window->IsWindowed());
    EXPECT_TRUE(window->IsActive());
    // The argument picks a size: 0 the current size, 1 the windowed size, 2 the display. Values 3
    // and -1 crash.
    EXPECT_EQ(window->GetWidth(0), 1024);
    EXPECT_EQ(window->GetHeight(1), 768);
    EXPECT_EQ(window->GetWidth(2), 1920);
    EXPECT_EQ(window->GetHeight(2), 1080);
    EXPECT_THROW(window->GetWidth(3), core::crush_exception);
    EXPECT_THROW(window->GetHeight(-1), core::crush_exception);
}

TEST_F(WindowTest, ModeSwitchRaisesOnlyOnChange)
{
    window->SetCallback(MODE_CHANGED, &OnModeChanged);
    // Setting the mode already in force raises nothing.
    window->SetWindowed(true);
    EXPECT_TRUE(g_raised.empty());
    window->SetWindowed(false);
    EXPECT_EQ(g_raised, std::vector<int>{MODE_CHANGED});
    EXPECT_FALSE(window->IsWindowed());
    // In full screen the current size is the display's.
    EXPECT_EQ(window->GetWidth(0), 1920);
    EXPECT_EQ(window->GetHeight(0), 1080);
}

// The virtual display has no window manager to grant a full-screen request. Full screen covers
// the display all the same, whether switched to or started in, and the window is always as
// large as it says: the picture is drawn and the pointer read for that size.
TEST_F(WindowTest, FullScreenCoversTheDisplayWithoutAWindowManager)
{
    const core::irect display{0, 0, 1920, 1080};
    window->SetWindowed(false);
    ASSERT_FALSE(window->IsWindowed());
    // Without a window manager, the X window must still cover the whole display.
    EXPECT_EQ(ScreenArea(), display);
    EXPECT_EQ(window->GetWidth(0), 1920);
    EXPECT_EQ(window->GetHeight(0), 1080);

    window->SetWindowed(true);
    const std::optional<core::irect> windowed = ScreenArea();
    ASSERT_TRUE(windowed);
    // Back in windowed mode, the X area and the reported size must agree.
    EXPECT_EQ(windowed->GetWidth(), window->GetWidth(0));
    EXPECT_EQ(windowed->GetHeight(), window->GetHeight(0));
    EXPECT_EQ(windowed->GetWidth(), 1024);

    manager->Destroy();
    // Reopening in full screen checks that starting there also covers the display.
    Open(false);
    EXPECT_FALSE(window->IsWindowed());
    EXPECT_EQ(ScreenArea(), display) << "started in full screen";
}

TEST_F(WindowTest, AltEnterTogglesAndIsNotPassedOn)
{
    window->AddKeyboardListener(&OnKey);
    // Enter with left Alt toggles full screen and is swallowed, so listeners never see it.
    window->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    EXPECT_FALSE(window->IsWindowed());
    EXPECT_TRUE(g_keys.empty());
    window->HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    window->HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    // Plain enter and a space release are passed on as type 0 for down and 1 for up, with key
    // numbers 0x1C and 0x39, which are 28 and 57 in the key table.
    ASSERT_EQ(g_keys.size(), 2u);
    EXPECT_EQ(g_keys[0]._type, 0);
    EXPECT_EQ(g_keys[0]._scan_code, 0x1C);
    EXPECT_EQ(g_keys[1]._type, 1);
    EXPECT_EQ(g_keys[1]._scan_code, 0x39);
}

TEST_F(WindowTest, TypedTextBecomesUtf16Units)
{
    window->AddKeyboardListener(&OnKey);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "a\xC3\xA9\xF0\x9F\x98\x80", sizeof event.text.text);
    window->HandleEvent(event);
    std::vector<int> chars;
    for (const auto& key : g_keys)
        chars.push_back(key._char);
    // The three UTF-8 sequences give four UTF-16 units, because the last one lies above 0xFFFF and
    // becomes the surrogate pair 0xD83D, 0xDE00.
    EXPECT_EQ(chars, (std::vector<int>{'a', 0xE9, 0xD83D, 0xDE00}));
}

TEST_F(WindowTest, CloseFollowsTheCallbacks)
{
    window->SetCallback(CLOSE, &OnClose);
    g_close_answer = false;
    // A close callback answering false refuses the close, so the window keeps its handle.
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_NE(window->GetHandle(), nullptr);

    window->OffCallback(CLOSE, &OnClose);
    // With no close callback the close goes ahead: the handle is released, the window becomes
    // inactive and a quit event is queued.
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_EQ(window->GetHandle(), nullptr);
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(SDL_HasEvent(SDL_QUIT));
    // After the close, mode switches are ignored.
    window->SetWindowed(false);
    EXPECT_TRUE(window->IsWindowed());
}

TEST_F(WindowTest, ActivationRaisesOnlyOnChange)
{
    window->SetCallback(ACTIVATE, &OnActivate);
    window->SetCallback(DEACTIVATE, &OnDeactivate);
    // The window starts active, so the first focus gain raises nothing. The focus loss raises one
    // deactivation, minimizing adds none, and the next gain raises one activation.
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(g_raised, (std::vector<int>{DEACTIVATE, ACTIVATE}));
}

// Without a window manager nobody gives a lost focus back: a press in the window, of a mouse
// button or a key, is the player at it and makes it active again.
TEST_F(WindowTest, APressInTheWindowMakesItActiveAgain)
{
    window->SetCallback(ACTIVATE, &OnActivate);
    window->SetCallback(DEACTIVATE, &OnDeactivate);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.windowID = SDL_GetWindowID(window->GetHandle());
    for (const SDL_Event& event : {press, KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE)}) {
        // Each pass loses focus first, so the mouse press and the key press are both tried from
        // the inactive state.
        window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        ASSERT_FALSE(window->IsActive());
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        // Motion alone must not make the window active again.
        window->HandleEvent(motion);
        EXPECT_FALSE(window->IsActive()) << "a pointer passing over the window";
        window->HandleEvent(event);
        EXPECT_TRUE(window->IsActive()) << event.type;
    }
    EXPECT_EQ(g_raised, (std::vector<int>{DEACTIVATE, ACTIVATE, DEACTIVATE, ACTIVATE}));
}

TEST_F(WindowTest, DispatchStopsAtTheFirstTaker)
{
    // Callbacks for the same event run in the order they were set, and the null one runs nothing.
    // The callback set for event 6 does not run on exposure. The first taker returns true, so only
    // it runs.
    window->SetCallback(PAINT, &FirstTaker);
    window->SetCallback(PAINT, &SecondTaker);
    window->SetCallback(PAINT, nullptr);
    window->SetCallback(6, &SecondTaker);
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(g_raised, std::vector<int>{100});
    // Removing the first taker lets the second one run.
    window->OffCallback(PAINT, &FirstTaker);
    window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(g_raised, (std::vector<int>{100, 200}));
}

TEST_F(WindowTest, MouseEventsCarryKindPositionAndWheel)
{
    window->AddMouseListener(&OnMouse);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 12;
    // Positions arrive as floats, negative values included.
    event.button.y = -3;
    window->HandleEvent(event);
    event.button.button = SDL_BUTTON_LEFT;
    window->HandleEvent(event);
    // A release comes through as MOUSE_BUTTON_UP, which carries no side.
    event.type = SDL_MOUSEBUTTONUP;
    window->HandleEvent(event);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    window->HandleEvent(wheel);
    // After removal the second wheel event reaches no listener, so four events are recorded, not
    // five.
    window->RemoveMouseListener(&OnMouse);
    window->HandleEvent(wheel);

    ASSERT_EQ(g_mice.size(), 4u);
    EXPECT_EQ(g_mice[0]._type, MOUSE_RIGHT_DOWN);
    EXPECT_EQ(g_mice[0]._x, 12.0f);
    EXPECT_EQ(g_mice[0]._y, -3.0f);
    EXPECT_EQ(g_mice[1]._type, MOUSE_LEFT_DOWN);
    EXPECT_EQ(g_mice[2]._type, MOUSE_BUTTON_UP);
    EXPECT_EQ(g_mice[3]._type, MOUSE_WHEEL);
    EXPECT_EQ(g_mice[3]._wheel, -2);
}

// SDL would fall back to a driver that draws nowhere: the player would see nothing.
TEST(WindowWithoutDisplay, IsACrushUnlessADriverIsAskedForByName)
{
    // Both display variables are cleared so that neither an X11 nor a Wayland display is
    // available.
    scoped_env display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    SWindowCreateDesc desc;
    desc._title = "Window test";
    {
        // With no driver named, creation must crash instead of falling back, and must leave SDL
        // video shut down.
        scoped_env driver("SDL_VIDEODRIVER", nullptr);
        try {
            CreateWindowManager(desc);
            ADD_FAILURE() << "a window without a display";
        } catch (const core::crush_exception& crush) {
            EXPECT_STREQ(crush.what(), "Can't register window class (no display is available)");
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video is shut down again";
    }
}

// A driver asked for by name is used as it is: the dummy driver gets as far as the window,
// which it cannot give an OpenGL context.
TEST(WindowWithoutDisplay, ADriverAskedForByNameIsTried)
{
    scoped_env display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    scoped_env driver("SDL_VIDEODRIVER", "dummy");
    SWindowCreateDesc desc;
    desc._title = "Window test";
    try {
        CreateWindowManager(desc);
        ADD_FAILURE() << "an OpenGL window on the dummy driver";
    } catch (const core::crush_exception& crush) {
        // Only the start of the message is checked; SDL's reason follows it.
        EXPECT_EQ(std::string(crush.what()).rfind("Can't create window (", 0), 0u) << crush.what();
    }
}

// The program's icon comes from the game's data, read through the file system.
class WindowIconTest : public KernelBaseTest {
protected:
    void SetUp() override
    {
        KernelBaseTest::SetUp();
        _files.emplace();
        // A 16 x 16 icon: its left half opaque red, its right half opaque blue.
        imaging::Image icon;
        icon.width = icon.height = 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Pixels are stored as blue, green, red, alpha, so the left half is red and the
                // right half blue.
                const uint8_t blue = x < 8 ? 0 : 255, red = x < 8 ? 255 : 0;
                icon.pixels.insert(icon.pixels.end(), {blue, 0, red, 255});
            }
        const std::vector<uint8_t> png = imaging::encode_png(icon);
        // The PNG goes under the path for icon number 7, where a window made with that number
        // looks for it.
        _files->Write(WindowIconPath(7), std::string(png.begin(), png.end()));
    }
    void TearDown() override
    {
        _files.reset();
        KernelBaseTest::TearDown();
    }

    // The icon the desktop shows for a window made with that icon number.
    std::optional<x_window_icon> IconOfWindow(int icon_id)
    {
        SWindowCreateDesc desc;
        desc._title = "Window icon test";
        desc._icon_id = icon_id;
        // Each call makes a window, reads its X icon and destroys the manager, so each icon number
        // gets a fresh window.
        core::singleton_ref<IWindowManager> manager = CreateWindowManager(desc);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        std::optional<x_window_icon> icon;
        if (SDL_GetWindowWMInfo(core::singleton<CWinWindow>::instance->GetHandle(), &info) &&
            info.subsystem == SDL_SYSWM_X11)
            icon = read_x_window_icon(info.info.x11.window);
        manager->Destroy();
        return icon;
    }

    std::optional<scoped_temp_file_system> _files;
};

TEST_F(WindowIconTest, TheNumberedIconOfTheDataIsTheWindowsIcon)
{
    const std::optional<x_window_icon> icon = IconOfWindow(7);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    // Pixels come back as ARGB: opaque red on the left, opaque blue on the right.
    EXPECT_EQ(icon->At(2, 3), 0xFFFF0000u);
    EXPECT_EQ(icon->At(13, 12), 0xFF0000FFu);
}

TEST_F(WindowIconTest, WithoutItsPictureTheDesktopKeepsItsDefaultIcon)
{
    // Numbers 0 and 8 have no picture in the data, so the window gets no icon of its own.
    for (const int icon_id : {0, 8})
        EXPECT_FALSE(IconOfWindow(icon_id).has_value()) << "icon " << icon_id;
}

} // namespace
} // namespace ovra::kernel_impl
