#include "game.h"
#include "game_controls.h"

#include "game_engine_desc.h"
#include "game_engine_fixture.h"
#include "rgb_near.h"
#include "scene_ids.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "kernel/graphics/impl/dx9_graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// The game's own data: the main menu stands over the player's city, in which only the bought
// buildings stand. The first two buildings of the first epoch stand by the road: the hut, its
// thatch straw yellow at (420, 461), and the rock shelter across the road, whose place at
// (625, 648) is bare meadow until it is built.
class MenuOverCity : public GameEngineFixture {
protected:
    // RGB at (x, y) of a frame the game draws.
    static std::vector<uint32_t> Draw(CGame& game, const std::vector<std::pair<int, int>>& points)
    {
        auto* graphics = static_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.get());
        graphics->BeginScene(nullptr);
        graphics->Clear(0xFF000000u, ovra::CLEAR_COLOR);
        game.Render();
        const int width = graphics->GetWidth();
        const std::vector<uint8_t> frame = graphics->ReadPixels(0, 0, width, graphics->GetHeight());
        graphics->EndScene();
        std::vector<uint32_t> colours;
        for (const auto& [x, y] : points) {
            const uint8_t* p = &frame[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                       static_cast<size_t>(x)) * 4];
            colours.push_back(static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0]);
        }
        return colours;
    }
};

TEST_F(MenuOverCity, TheMainMenuShowsThePlayersBoughtBuildings)
{
    StartEngine(MakeGameEngineDesc());
    // As the program does before the steps: the game's dialogs use its own controls.
    RegisterGameControls(*ovra::engine::controls.get());
    {
        CGame game;
        for (int step = 0; step < game.GetStepCount(); ++step)
            game.InitStep(step);
        ASSERT_NE(user_holder.Get(), nullptr);
        // A player, so that the menu does not ask for one over a dimmed screen.
        ASSERT_TRUE(user_profiles_holder.Get()->AddUser("Tester", false));
        ASSERT_TRUE(user_profiles_holder.Get()->SetCurUser("Tester"));
        user_holder.Get()->_city.constructions["e1_c1"].bought = true;
        user_holder.Get()->_city.constructions["e1_c2"].has_plan = true;
        ASSERT_TRUE(game.SwitchScene(SCENE_MENU, 0));
        // The menu fades in from black.
        for (int frame = 0; frame < 60; ++frame)
            game.Update(0.05f);
        // The bought building's thatch, the plan-only building's place (bare ground), the sky.
        const std::vector<uint32_t> seen = Draw(game, {{611, 466}, {425, 600}, {200, 150}});
        EXPECT_TRUE(rgb_near(seen[0], 0xD9B45Bu, 12)) << std::hex << seen[0];
        EXPECT_FALSE(rgb_near(seen[1], 0xD9B45Bu, 12)) << std::hex << seen[1];
        EXPECT_GT(seen[1] >> 8 & 0xFF, seen[1] >> 16 & 0xFF) << "ground green" << std::hex << seen[1];
        EXPECT_GT(seen[2] & 0xFF, seen[2] >> 16 & 0xFF) << "sky blue" << std::hex << seen[2];
        game.FreeDepots();
    }
    ovra::ShutdownEngine();
}

} // namespace
