#include "Scenes/Trophies/trophy_room_dialog.h"

#include "User/profiles.h"
#include "depot_providers.h"

#include "game/started_game_fixture.h"

#include "kernel/log.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

class ShippedTrophyRoom : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        StartGame(7); // through the steps that load the particle effects
        file = new ovra::CXmlFile("Settings/Scenes/Common/trophy_room.xml", false);
    }
    void TearDown() override
    {
        room.reset();
        StartedGameTest::TearDown();
    }
    uint32_t DrawnRgb(int x, int y) { return GameEngineFixture::DrawnRgb(*room, x, y); }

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
    const uint32_t cup = DrawnRgb(152, 185);
    EXPECT_NEAR(static_cast<int>((cup >> 16) & 0xFF), 0x66, 8) << std::hex << cup;
    EXPECT_NEAR(static_cast<int>(cup & 0xFF), 0x7A, 8) << std::hex << cup;
}

} // namespace
