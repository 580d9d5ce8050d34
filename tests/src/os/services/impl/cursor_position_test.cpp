#include "os_services_fixture.h"
#include "x_pointer.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <utility>

namespace {

// A window of its own on the test display, with SDL's video started for it.
class CursorPositionTest : public OsServicesTest {
protected:
    void SetUp() override
    {
        OsServicesTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _window = SDL_CreateWindow("Cursor position test", 40, 30, 200, 100, SDL_WINDOW_SHOWN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        SDL_GetWindowPosition(_window, &_left, &_top);
    }
    void TearDown() override
    {
        if (_window)
            SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        OsServicesTest::TearDown();
    }

    // The pointer warped to (x, y) of the window and the motion event that tells SDL of it
    // taken; false when none came.
    bool Warp(int x, int y)
    {
        if (!warp_x_pointer(_left + x, _top + y))
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_MOUSEMOTION && event.motion.x == x && event.motion.y == y)
                    return true;
            SDL_Delay(5);
        }
        return false;
    }

    SDL_Window* _window = nullptr;
    int _left = 0;
    int _top = 0;
};

// A pointer put somewhere by another program, not moved there by a device, is read where it
// is: on X the desktop-wide position is read anew only after a device's own event, and the game
// saw a pointer that a script or a remote desktop moved stand still until the next click.
TEST_F(CursorPositionTest, APointerPutOverTheWindowIsReadWhereItIs)
{
    const ovra::core::ipoint points[] = {{20, 10}, {150, 70}, {199, 99}, {0, 0}};
    for (const ovra::core::ipoint& point : points) {
        ASSERT_TRUE(Warp(point.x, point.y)) << point.x << ", " << point.y;
        bool inside = false;
        const ovra::core::ipoint read = ovra::os::mouse->GetCursorPos(_window, &inside);
        EXPECT_EQ(std::make_pair(read.x, read.y), std::make_pair(point.x, point.y));
        EXPECT_TRUE(inside) << point.x << ", " << point.y;
    }
}

} // namespace
