/*
 * Round-trip tests of the game's save tree, covering the player and the chips depot. The fixtures
 * rebuild the user, the chips depot and the user event depot as a fresh start would, and SaveTree
 * attaches the game serializer to CUserProfiles over a temporary folder. Each test runs once for
 * archive type 0 and once for type 1. Dump writes both objects as XML to give a comparable
 * snapshot. One test saves two players, starts again and checks that each player's snapshot comes
 * back. The other raises a class version in the XML and checks that the archive then refuses to
 * load.
 */
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_chips_archive.h"
#include "User/profiles.h"
#include "User/skip_xml_iarchive.h"
#include "User/user.h"
#include "User/user_archive.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"
#include "game.h"
#include "game_save_tree.h"

#include "engine_cells.h"
#include "game/game_objects_fixture.h"
#include "recording_log.h"
#include "scoped_temp_folder.h"
#include "xml_text.h"

#include <boost/archive/xml_oarchive.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The whole game state that the save tree holds, as the save tree's XML would show it: the
// player and the chips.
std::string Dump()
{
    std::ostringstream text;
    {
        boost::archive::xml_oarchive archive(text, boost::archive::no_header);
        // The element names and their order must match Load below, which reads the two sections
        // back in the same order.
        archive << boost::serialization::make_nvp("UserData", *user_holder.Get());
        archive << boost::serialization::make_nvp("ChipsData", *chips_depot_holder.Get());
    }
    return text.str();
}

class SaveTreeObjects : public GameObjectsFixture {
protected:
    // MakeObjects creates the user event depot, so TearDown destroys it before the base fixture's
    // teardown.
    void TearDown() override
    {
        DestroyUserEventDepot();
        GameObjectsFixture::TearDown();
    }
    // The objects of the tree as a start makes them: every state fresh.
    static void MakeObjects()
    {
        // Destroying first lets MakeObjects run more than once in a test, as each simulated start
        // does.
        DestroyUser();
        DestroyChipsDepot();
        DestroyUserEventDepot();
        CreateUser();
        user_event_depot_holder.Create();
        // Two balls are defined; Play later changes the first ball's credit amount.
        chips_depot_holder.Create(XmlElement(
            "<Balls><Ball type='1' available='1'><ResCredit type='1' amount='5'/></Ball>"
            "<Ball type='2' available='0'><ResCredit type='2' amount='3'/></Ball></Balls>",
            "Balls"));
    }
};

class SaveTree : public SaveTreeObjects, public ::testing::WithParamInterface<unsigned> {
protected:
    // A start of the game over the save folder: the profiles, with the tree attached.
    std::unique_ptr<CUserProfiles> Start()
    {
        MakeObjects();
        auto profiles = std::make_unique<CUserProfiles>(GetParam(), Path().c_str(), nullptr,
                                                        nullptr);
        // Loads and saves of the current user go through this serializer.
        profiles->SetSerializable(MakeGameSerializer(GetParam(), _game));
        return profiles;
    }
    std::string Path() const { return _folder / "profiles.xml"; }

    // Some state of every kind the player and the chips keep.
    static void Play(const std::string& name)
    {
        CUser& user = *user_holder.Get();
        // Both test names have three letters, so the level is 10 (7 + 3) for each. The two
        // players' dumps therefore differ only through the strings that carry the name.
        user._adv_level = 7 + static_cast<unsigned>(name.size());
        user._adv_resources[COUNTER_SCORE] = 1234;
        user._adv_resource_avails[3] = true;
        user._blz_difficulty = BLITZ_DIFFICULTY_NORMAL;
        user._blitz[BLITZ_DIFFICULTY_NORMAL].shown_cup = "cup of " + name;
        user._blitz[BLITZ_DIFFICULTY_HARD].time_rate = 0.75f;
        user._city.constructions["tower"] = {true, true, 2};
        user._media_history.push_back({3, 2, "music_" + name});
        user._adv_start_epoch_chips.push_back({1, 4, true, false, 2});
        user._trophies_send_login = name + "@home";
        user._trophies["first_" + name] = {5, 1700000000};
        chips_depot_holder.Get()->_balls[0].credit_amount = 40;
        chips_depot_holder.Get()->_last_used_bonus = 2;
    }

    CGame _game;
    scoped_temp_folder _folder;
    recording_log _log;
    scoped_cell<ovra::ILog> _log_cell{&_log};
};

TEST_P(SaveTree, APlayersGameComesBackAfterARestart)
{
    // The fresh dump is taken before any player exists, so it shows the untouched state.
    std::string fresh, ann, bob;
    {
        auto profiles = Start();
        fresh = Dump();
        for (const char* name : {"Ann", "Bob"})
            ASSERT_TRUE(profiles->AddUser(name, true));
        ASSERT_TRUE(profiles->SetCurUser("Ann"));
        EXPECT_FALSE(user_holder.Get()->_uuid.is_nil()) << "a player gets an identity";
        Play("Ann");
        ann = Dump();
        ASSERT_TRUE(profiles->SetCurUser("Bob")); // saves Ann's game
        Play("Bob");
        bob = Dump();
        // Nothing switches away from Bob afterwards, so his game must be saved explicitly.
        ASSERT_TRUE(profiles->SaveCurUser());
    }
    // These checks confirm that Play changed the state, without which the equalities after the
    // restart would prove nothing.
    EXPECT_NE(ann, fresh);
    EXPECT_NE(ann, bob);
    // The second start rebuilds every object fresh, so Bob's state can only come back through the
    // saved file.
    auto profiles = Start();
    ASSERT_EQ(profiles->GetCurUserName(), "Bob");
    ASSERT_TRUE(profiles->LoadCurUser());
    EXPECT_EQ(Dump(), bob);
    EXPECT_EQ(_game.GetPrevSceneId(), 0);
    // Switching players loads Ann's game from what was saved.
    ASSERT_TRUE(profiles->SetCurUser("Ann"));
    EXPECT_EQ(Dump(), ann);
}

// Parameter 0 runs the binary archive and 1 the XML archive, as the test names show.
INSTANTIATE_TEST_SUITE_P(ArchiveTypes, SaveTree, ::testing::Values(0u, 1u),
                         [](const auto& info) { return info.param ? "Xml" : "Binary"; });

// Reads the player and the chips back from the text of Dump.
void Load(const std::string& saved)
{
    std::istringstream text(saved);
    // The sections are read in the order Dump wrote them.
    boost::archive::skip_xml_iarchive archive(text, boost::archive::no_header);
    archive >> boost::serialization::make_nvp("UserData", *user_holder.Get());
    archive >> boost::serialization::make_nvp("ChipsData", *chips_depot_holder.Get());
}

// A class written by a newer build does not load as if it were this build's.
TEST_F(SaveTreeObjects, AClassOfANewerVersionIsRefused)
{
    MakeObjects();
    // An empty construction entry makes the city map write a "second" element, so every section
    // listed below exists in the dump.
    user_holder.Get()->_city.constructions["tower"] = {};
    const std::string saved = Dump();
    EXPECT_NO_THROW(Load(saved));
    // The unmodified dump must load first, so that any throw below comes only from the raised
    // version.
    for (const char* section : {"<UserData ", "<ChipsData ", "<blitz_easy ", "<_city ", "<second "}) {
        std::string newer = saved;
        const size_t at = newer.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        // The version attribute has to lie inside this section's own start tag, before its '>', so
        // the edit changes that class and no other.
        const size_t version = newer.find("version=\"98\"", at);
        ASSERT_LT(version, newer.find('>', at)) << section;
        // Twelve is the length of version="98", so the replacement swaps exactly that attribute.
        newer.replace(version, 12, "version=\"99\"");
        EXPECT_THROW(Load(newer), boost::archive::archive_exception) << section;
    }
}

} // namespace
