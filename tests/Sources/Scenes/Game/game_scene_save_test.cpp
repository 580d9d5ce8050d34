/*
 * Checks that CGameSceneLevels saves and loads through Boost.Serialization in both a binary and an
 * XML archive, with each written form compared byte for byte against a golden file in the test
 * data directory. Written and Read each wrap one archive under the name "GameScene" with no
 * header. Golden reads a stored file, and UpdateGolden overwrites it only when OVRA_UPDATE_GOLDEN
 * is set. The fixture starts an adventure, a blitz and a tourney level for the user, Fill writes
 * known values into a levels object, and the tests check which of those values are written and
 * which come back.
 */
#include "Scenes/Game/game_scene_levels_archive.h"

#include "game/game_objects_fixture.h"

#include "User/skip_xml_iarchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

template <class OArchive>
std::string Written(const CGameSceneLevels& levels)
{
    std::ostringstream stream;
    {
        // The archive lives in its own scope, so anything it writes when destroyed is in the
        // stream before str() is read.
        OArchive out(stream, boost::archive::no_header);
        out << boost::serialization::make_nvp("GameScene", levels);
    }
    return stream.str();
}

template <class IArchive>
void Read(const std::string& bytes, CGameSceneLevels& levels)
{
    std::istringstream stream(bytes);
    // no_header has to match the writer, or the reader would look for a header that was never
    // written.
    IArchive in(stream, boost::archive::no_header);
    in >> boost::serialization::make_nvp("GameScene", levels);
}

std::string Golden(const std::string& name)
{
    // The file is opened in binary so bytes compare exactly; a missing file reads as an empty
    // string, which then fails the comparison.
    std::ifstream file(std::string(OVRA_TEST_DATA_DIR) + "/save/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Rewrites a golden file when the format changes on purpose.
void UpdateGolden(const std::string& name, const std::string& bytes)
{
    // Without the variable this does nothing, so a normal run only compares against the stored
    // files.
    if (!std::getenv("OVRA_UPDATE_GOLDEN"))
        return;
    std::ofstream(std::string(OVRA_TEST_DATA_DIR) + "/save/" + name, std::ios::binary) << bytes;
}

class GameSceneSave : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        MakeCommonDepot("n_total_levels='80'");
        MakeAdventureDepot();
        CUser& user = MakeUser();
        // The save writes a game field only for a level the user has in play; the second test
        // shows this by making a user with none.
        user.StartPlayingLevel(GAME_MODE_ADVENTURE, 0);
        user.StartPlayingLevel(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL);
        user.StartPlayingLevel(GAME_MODE_TOURNEY, 0);
    }

    // An adventure and a blitz level in play; a tourney one, never saved; extras not in play.
    static void Fill(CGameSceneLevels& levels)
    {
        PlayingLevelData& adventure = levels.Get(CGameSceneLevels::ADVENTURE);
        adventure.game_field = "<Level id='7'/>";
        // Started with 120 s and run for 2.5 s, so the round trip expects 117.5 s left and 2.5 s
        // played.
        adventure.play_timer.Start(120.0f, 0.0f);
        adventure.play_timer.Update(2.5f);
        LevelPlayStatistics& s = adventure.level_statistics;
        s.n_puzzles = 2;
        s.time = 2.5f;
        s.time_left = 117.5f;
        s.resources[3] = 40;
        s.n_lives_loss = 1;
        s.was_time_alert = true;
        s.max_fall_len = 6;
        s.bonus_gains = {{13, 1.25f}};
        s.bonus_uses = {{10, 2.0f}, {11, 2.25f}};
        PlayingLevelData& blitz = levels.Get(CGameSceneLevels::BLITZ_NORMAL);
        blitz.game_field = "<Level id='3'/>";
        // After loading, the blitz timer is expected to hold 30 s left, the second argument here.
        blitz.play_timer.Start(60.0f, 30.0f);
        // Set here, yet after loading the tourney field is expected to be empty.
        levels.Get(CGameSceneLevels::TOURNEY).game_field = "<Level id='9'/>";
        levels._hints_to_show = {4, 1};
    }
};

TEST_F(GameSceneSave, WrittenAndReadBackInBothFormsAsTheGoldenFiles)
{
    const struct {
        const char* golden;
        std::string (*write)(const CGameSceneLevels&);
        void (*read)(const std::string&, CGameSceneLevels&);
    } forms[] = {
        {"game_scene.bin", Written<boost::archive::binary_oarchive>,
         Read<boost::archive::binary_iarchive>},
        {"game_scene.xml", Written<boost::archive::xml_oarchive>,
         Read<boost::archive::skip_xml_iarchive>},
    };
    for (const auto& form : forms) {
        CGameSceneLevels saved;
        Fill(saved);
        const std::string bytes = form.write(saved);
        // In update mode the file is rewritten first, so the comparison that follows reads back
        // the bytes just written.
        UpdateGolden(form.golden, bytes);
        EXPECT_EQ(bytes, Golden(form.golden)) << form.golden;

        CGameSceneLevels loaded;
        // A level outside play with its own field, and a current-level pointer to it: reading is
        // expected to clear the pointer and leave this field alone.
        PlayingLevelData& extras = loaded.Get(CGameSceneLevels::EXTRAS);
        extras.game_field = "<Level id='2'/>"; // not in play: kept as it is
        loaded._cur_level = &extras;
        form.read(Golden(form.golden), loaded);
        EXPECT_EQ(loaded._cur_level, nullptr) << form.golden;
        EXPECT_EQ(extras.game_field, "<Level id='2'/>") << form.golden;
        EXPECT_EQ(loaded.Get(CGameSceneLevels::TOURNEY).game_field, "") << form.golden;
        const PlayingLevelData& adventure = loaded.Get(CGameSceneLevels::ADVENTURE);
        EXPECT_EQ(adventure.game_field, "<Level id='7'/>") << form.golden;
        EXPECT_FLOAT_EQ(adventure.play_timer._time_left, 117.5f) << form.golden;
        EXPECT_FLOAT_EQ(adventure.play_timer._play_time, 2.5f) << form.golden;
        EXPECT_TRUE(adventure.play_timer._is_started) << form.golden;
        EXPECT_EQ(adventure.level_statistics.resources[3], 40) << form.golden;
        EXPECT_EQ(adventure.level_statistics.bonus_uses.size(), 2u) << form.golden;
        EXPECT_FLOAT_EQ(adventure.level_statistics.bonus_gains.at(0).time, 1.25f) << form.golden;
        EXPECT_EQ(loaded.Get(CGameSceneLevels::BLITZ_NORMAL).play_timer._time_left, 30.0f)
            << form.golden;
        EXPECT_EQ(loaded._hints_to_show, (std::vector<int>{4, 1})) << form.golden;
        // Writing the loaded object again must give the same bytes, so the read restores
        // everything the writer emits.
        EXPECT_EQ(form.write(loaded), bytes) << form.golden;
    }
}

TEST_F(GameSceneSave, LevelsNotInPlayWriteEmptyNodes)
{
    DestroyUser();
    MakeUser(); // nothing in play
    CGameSceneLevels levels;
    Fill(levels);
    const std::string xml = Written<boost::archive::xml_oarchive>(levels);
    // With nothing in play, Fill's fields are not written at all, but each level still appears as
    // an empty element such as extras.
    EXPECT_EQ(xml.find("game_field"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<extras></extras>"), std::string::npos) << xml;
}

} // namespace
