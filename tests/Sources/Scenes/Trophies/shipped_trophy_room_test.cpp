#include "Scenes/Trophies/trophy_room_dialog.h"

#include "User/profiles.h"
#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"

#include "game_engine_fixture.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "kernel/log.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The game started over its own data, as the loop starts it.
class ShippedTrophyRoom : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        StartEngine(MakeGameEngineDesc());
        RegisterGameControls(*ovra::engine::controls.get());
        game.emplace();
        game->Start();
        // The start-up steps that load the particle effects.
        for (int step = 0; step < 8; ++step)
            game->InitStep(step);
        file = new ovra::CXmlFile("Settings/Scenes/Common/trophy_room.xml", false);
    }
    void TearDown() override
    {
        room.reset();
        if (game)
            game->Stop();
        game.reset();
        DestroyUserProfiles();
        GameEngineFixture::TearDown();
    }
    uint32_t DrawnRgb(int x, int y)
    {
        auto* device =
            dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
        device->BeginScene(nullptr);
        device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
        room->IRenderableRender();
        const std::vector<uint8_t> bgra = device->ReadPixels(x, y, 1, 1);
        device->EndScene();
        return static_cast<uint32_t>(bgra[2]) << 16 | static_cast<uint32_t>(bgra[1]) << 8 | bgra[0];
    }

    std::optional<CGame> game;
    ovra::core::ref_ptr<ovra::CXmlFile> file;
    boost::shared_ptr<CTrophyRoomDialog> room;
};

// The room is made from the game's data with every picture, text and kind it names, has no
// service to send to by default, and shows the player's cups once it has faded in.
TEST_F(ShippedTrophyRoom, IsMadeFromTheGamesDataAndShowsTheCups)
{
    const int warnings = ovra::kernel::log->GetCount(2);
    room = boost::make_shared<CTrophyRoomDialog>(file->SelectNode("Dialogs/TrophyRoomDialog"),
                                                 file->SelectNode("Dialogs"));
    EXPECT_FALSE(room->SendsTrophies());
    room->RefreshTrophies();
    room->Show();
    for (int frame = 0; frame < 100 && room->IsShowing(); ++frame)
        room->IUpdatableUpdate(0.02f);
    EXPECT_EQ(room->GetShowState(), ovra::WIDGET_SHOWN);
    EXPECT_EQ(ovra::kernel::log->GetCount(2), warnings) << Read(SavePath("log.html")).value_or("");
    // The first cup, not won: grey on the dark backdrop.
    const uint32_t cup = DrawnRgb(216, 195);
    EXPECT_NEAR(static_cast<int>((cup >> 16) & 0xFF), 0x66, 8) << std::hex << cup;
    EXPECT_NEAR(static_cast<int>(cup & 0xFF), 0x7A, 8) << std::hex << cup;
}

} // namespace
