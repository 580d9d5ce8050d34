/*
 * Tests CUser's media history (background and music entries keyed by level), along with its city
 * and trophy helpers. AddMediaHistory merges a change into the history from _media_level on.
 * GetLevelMusic and GetLevelBackground pick the last entry at or below a level, with extras levels
 * mapped onto the adventure's range. RandomizeMedia draws from the common depot's background count
 * and the music already in the history. WarningRecorder swaps in a report callback that collects
 * warnings for one test and puts the previous callback back afterwards.
 */
#include "User/user.h"

#include "game/game_objects_fixture.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "depot_providers.h"

#include "core/random.h"
#include "core/report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Media = CUser::MediaHistory;

// Flattens a history to text in order, so EXPECT_EQ compares whole lists and prints them readably
// when they differ.
std::string Describe(const std::vector<Media>& history)
{
    std::ostringstream text;
    for (const Media& m : history)
        text << "{" << m.level << "," << m.background << "," << m.music << "}";
    return text.str();
}

class UserMediaTest : public GameObjectsFixture {
protected:
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        // 100 adventure levels and extras levels 101 to 150, which are 50. The extras mapping
        // below depends on these numbers.
        MakeCommonDepot("n_total_levels='150' finish_adventure_level='100' "
                        "start_extras_level='101' finish_extras_level='150'");
        MakeAdventureDepot();
        _user = &MakeUser();
    }

    CUser* _user = nullptr;
};

TEST_F(UserMediaTest, AChangeMergesIntoTheHistoryFromTheMediaLevelOn)
{
    // An empty music keeps the previous music, and a background of -1 keeps the previous
    // background. When neither changes, no entry is added. Every case leaves _media_level at the
    // new level, even the earlier-level case, where it drops from 10 to 4.
    const struct Case {
        const char* name;
        std::vector<Media> history;
        unsigned media_level;
        unsigned level;
        int background;
        const char* music;
        std::vector<Media> expected;
    } cases[] = {
        {"new background, music kept", {{1, 0, "m1"}}, 1, 6, 2, "", {{1, 0, "m1"}, {6, 2, "m1"}}},
        {"a repeat adds nothing", {{1, 0, "m1"}}, 1, 6, -1, "", {{1, 0, "m1"}}},
        {"undone entries passed are dropped",
         {{1, 0, "a"}, {21, 1, "b"}, {30, 2, "c"}}, 1, 25, 3, "d",
         {{1, 0, "a"}, {25, 3, "d"}, {30, 2, "c"}}},
        {"a change at the last entry's level replaces it",
         {{1, 0, "a"}, {6, 1, "b"}}, 6, 6, 4, "e", {{1, 0, "a"}, {6, 4, "e"}}},
        {"the first change", {}, 0, 1, 5, "f", {{1, 5, "f"}}},
        {"an earlier level than the one kept adds nothing",
         {{1, 0, "a"}, {10, 1, "b"}}, 10, 4, 7, "g", {{1, 0, "a"}, {10, 1, "b"}}},
    };
    for (const Case& c : cases) {
        _user->_media_history = c.history;
        _user->_media_level = c.media_level;
        // In the dropped-entries case the media level is 1 and the new level is 25. The entry at
        // 21 lies after the media level and before 25, so it goes; the entry at 30 stays above the
        // new one.
        _user->AddMediaHistory(c.level, c.background, c.music);
        EXPECT_EQ(Describe(_user->_media_history), Describe(c.expected)) << c.name;
        EXPECT_EQ(_user->_media_level, c.level) << c.name;
    }
}

TEST_F(UserMediaTest, ALevelGetsTheLastEntryAtOrBelowIt)
{
    _user->_media_history = {{1, 3, "first"}, {21, 4, "second"}};
    const struct {
        int mode;
        unsigned level;
        const char* music;
        unsigned background;
    } cases[] = {
        {GAME_MODE_ADVENTURE, 20, "first", 3},
        {GAME_MODE_ADVENTURE, 21, "second", 4},
        {GAME_MODE_ADVENTURE, 0, "first", 3}, // below every entry: the first
        // Extras level 10 of 50 on 100 adventure levels looks like level 19; 12 like 23.
        {GAME_MODE_EXTRAS, 10, "first", 3},
        {GAME_MODE_EXTRAS, 12, "second", 4},
    };
    for (const auto& c : cases) {
        _user->SetLevel(c.level, c.mode, 0);
        EXPECT_EQ(_user->GetLevelMusic(c.mode), c.music) << c.mode << " level " << c.level;
        EXPECT_EQ(_user->GetLevelBackground(c.mode), c.background)
            << c.mode << " level " << c.level;
    }
    // GAME_MODE_NONE takes the mode set here, so it reads adventure level 25 and finds the entry
    // from 21.
    _user->SetMode(GAME_MODE_ADVENTURE, 0);
    _user->_adv_level = 25;
    EXPECT_EQ(_user->GetLevelMusic(GAME_MODE_NONE), "second");

    // With no history at all, the music is empty and the background is 0.
    _user->_media_history.clear();
    EXPECT_EQ(_user->GetLevelMusic(GAME_MODE_ADVENTURE), "");
    EXPECT_EQ(_user->GetLevelBackground(GAME_MODE_ADVENTURE), 0u);
}

// Keeps the warnings reported while it lives.
class WarningRecorder {
public:
    // Saves the current callback so that the destructor can restore it. Clears the shared list so
    // that warnings from earlier tests are not counted.
    WarningRecorder() : _previous(ovra::core::get_report_callback())
    {
        warnings().clear();
        ovra::core::set_report_callback(&Record);
    }
    ~WarningRecorder() { ovra::core::set_report_callback(_previous); }
    // The list is a function-local static because Record is passed as a plain function pointer and
    // has no object to write into.
    static std::vector<std::string>& warnings()
    {
        static std::vector<std::string> kept;
        return kept;
    }

private:
    // Keeps only warnings. Every other kind of report passes through uncollected.
    static int Record(int kind, bool, const char*, unsigned, const char* text)
    {
        if (kind == ovra::core::report_warning)
            warnings().push_back(text);
        return 0;
    }
    ovra::core::report_callback _previous;
};

TEST_F(UserMediaTest, RandomMediaWithNothingToPickFromWarnsAndChangesNothing)
{
    WarningRecorder recorder;
    // The fixed seed makes the 40 draws the same on every run.
    ovra::core::seed_random(7);
    // No backgrounds counted by the game scene and no history: every draw has nothing to pick.
    for (int i = 0; i < 40; ++i)
        _user->RandomizeMedia();
    EXPECT_TRUE(_user->_media_history.empty());
    bool background_warned = false;
    bool music_warned = false;
    for (const std::string& w : WarningRecorder::warnings()) {
        background_warned |= w.find("no backgrounds") != std::string::npos;
        music_warned |= w.find("no music") != std::string::npos;
    }
    EXPECT_TRUE(background_warned);
    EXPECT_TRUE(music_warned);
}

TEST_F(UserMediaTest, RandomMediaPicksFromTheBackgroundsAndTheHistory)
{
    // With 5 backgrounds each draw is below 5, and the music can only come from the two history
    // entries. With the media level at 21 and the level at 30, new entries land at 30, so at least
    // 3 entries exist afterwards.
    common_depot_holder.Get()->_n_backgrounds = 5;
    _user->_media_history = {{1, 0, "a"}, {21, 1, "b"}};
    _user->_media_level = 21;
    _user->_adv_level = 30;
    ovra::core::seed_random(11);
    for (int i = 0; i < 40; ++i)
        _user->RandomizeMedia();
    ASSERT_GE(_user->_media_history.size(), 3u);
    const Media& last = _user->_media_history.back();
    EXPECT_EQ(last.level, 30u);
    EXPECT_LT(last.background, 5u);
    EXPECT_TRUE(last.music == "a" || last.music == "b") << last.music;
}

TEST_F(UserMediaTest, CityAndTrophies)
{
    // Giving a plan adds an entry that is not bought and has upgrade 0.
    _user->GivePlan("mill");
    EXPECT_EQ(_user->_city.constructions.size(), 1u);
    EXPECT_TRUE(_user->HasConstructionPlan("mill"));
    EXPECT_FALSE(_user->IsConstructionBought("mill"));
    EXPECT_EQ(_user->_city.constructions["mill"].upgrade, 0u);
    // Asking about a construction never adds it.
    EXPECT_FALSE(_user->HasConstructionPlan("tower"));
    EXPECT_FALSE(_user->IsConstructionBought("tower"));
    EXPECT_EQ(_user->_city.constructions.size(), 1u);

    _user->SetConstructionUpgrade("tower", 2);
    _user->_city.constructions["mill"].bought = true;
    EXPECT_EQ(_user->GetBoughtConstructionCount(), 1u);
    EXPECT_EQ(_user->_city.GetSize(), 4u); // mill 0 + 1, tower 2 + 1

    // Adding the same trophy twice keeps a single entry but sends a notification each time, so the
    // count of notifications is 2.
    _user->AddTrophy("first", TrophyData{});
    _user->AddTrophy("first", TrophyData{});
    EXPECT_TRUE(_user->HasTrophy("first"));
    EXPECT_FALSE(_user->HasTrophy("second"));
    EXPECT_EQ(_user->_trophies.size(), 1u);
    int told = 0;
    for (const Notification& n : _notifications)
        told += n.kind == NOTIFY_TROPHY_ADDED && n.argument.ToString() == "first";
    EXPECT_EQ(told, 2);
}

} // namespace
