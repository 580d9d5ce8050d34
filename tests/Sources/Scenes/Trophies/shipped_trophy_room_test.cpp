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

// A won cup stands in its own beam of light, up to its stand, and an unwon cup in none; nothing
// of a beam hangs below the names and texts. Two of the five won: the places' light above the
// cup, and the wall under the captions, compared place by place.
TEST_F(ShippedTrophyRoom, EachWonCupStandsInItsOwnBeam)
{
    room = boost::make_shared<CTrophyRoomDialog>(file->SelectNode("Dialogs/TrophyRoomDialog"),
                                                 file->SelectNode("Dialogs"));
    for (const char* won : {"TROPHY_LONG_MATCH", "TROPHY_FIRST_BUILDING"})
        room->GetSavedState()._trophies_state[won] = true;
    room->RefreshTrophies();
    room->Show();
    for (int frame = 0; frame < 100 && room->IsShowing(); ++frame)
        room->IUpdatableUpdate(0.02f);
    // Read a little left of each place's middle, off the wall's faint stripes.
    const auto red = [&](int centre, int y) {
        return static_cast<int>((DrawnRgb(centre - 4, y) >> 16) & 0xFF);
    };
    const struct {
        int centre;
        bool won;
    } places[] = {{152, true}, {332, false}, {512, true}, {692, false}, {872, false}};
    // The second place's cup is not won: its light is the hall's alone.
    const auto unlit = [&](int y) { return red(332, y); };
    for (const auto& place : places)
        for (const int y : {130, 150, 168}) { // from above the cup down to its rim
            if (place.won)
                EXPECT_GT(red(place.centre, y), unlit(y) + 12) << place.centre << ", " << y;
            else
                EXPECT_NEAR(red(place.centre, y), unlit(y), 3) << place.centre << ", " << y;
        }
    for (const auto& place : places)
        EXPECT_NEAR(red(place.centre, 380), unlit(380), 3)
            << "under the captions " << place.centre;
}

} // namespace
