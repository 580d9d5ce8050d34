/*
 * Tests that CHiscores loads, sorts, saves and refuses score files, and builds default tourney
 * tables. Each test works in a temporary file system, with "save/hiscores.xml" as the player's
 * file and "Settings/hiscores.xml" as the default copy. SetUp prepares five adventure levels, a
 * two-level tourney and the current player Ann with a fixed uuid, so each booked result is filed
 * under her. Dump turns every table into text, so a whole state can be compared in one
 * expectation. DefaultTourneyTables replaces the tourney depot with three 240 s levels and reads
 * back the tables the depot makes.
 */
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/save_data_filter.h"
#include "User/user.h"
#include "depot_providers.h"

#include "engine_cells.h"
#include "game/game_objects_fixture.h"
#include "recording_log.h"
#include "temp_file_system.h"
#include "xml_text.h"

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// The uuid SetUp gives the current user; a booked tourney entry carries it, as the first test's
// dump shows.
constexpr const char* ann_uuid = "0a000000-0000-4000-8000-000000000001";

class HiscoresTest : public GameObjectsFixture {
protected:
    // The common depot's five levels match the five adventure rows Dump prints. The current
    // profile must be Ann before any Open, because booked entries take the current user's name.
    void SetUp() override
    {
        GameObjectsFixture::SetUp();
        MakeCommonDepot("n_total_levels='5'");
        CreateTourneyDepot(XmlElement(
            "<Tourney><Levels>"
            "<Level button_id='B1' level='1' gold_time='60' silver_time='90' bronze_time='120'/>"
            "<Level button_id='B2' level='2' gold_time='60' silver_time='90' bronze_time='120'/>"
            "</Levels></Tourney>",
            "Tourney"));
        CUser& user = MakeUser();
        user._uuid = boost::uuids::string_generator()(ann_uuid);
        user_profiles_holder.Create(0u, (_files / "profiles.xml").c_str(), nullptr, nullptr);
        user_profiles_holder.Get()->AddUser("Ann", false);
        user_profiles_holder.Get()->SetCurUser("Ann");
        // The save folder must exist before CHiscores writes there; the scramble test removes it
        // and recreates it in each round.
        std::filesystem::create_directories(_files / "save");
    }
    std::string Path() const { return _files / "save/hiscores.xml"; }
    // The save filter is used on writing and the load filter on reading; the tests pass nullptr
    // for a plain file and ScrambleSaveData for a scrambled one.
    std::unique_ptr<CHiscores> Open(DataFilter save = nullptr, DataFilter load = nullptr) const
    {
        return std::make_unique<CHiscores>(Path(), save, load);
    }
    // Writes the player's file directly, without going through CHiscores.
    void WriteSaved(const std::string& text) const { _files.Write("save/hiscores.xml", text); }

    // Every table, one entry a line.
    static std::string Dump(const CHiscores& hiscores)
    {
        // An unset adventure level prints as an empty name with time -1, as in "A2  -1". Rows keep
        // each table's own order, so a dump also shows how the tables are sorted.
        std::ostringstream dump;
        for (int level = 1; level <= 5; ++level) {
            const auto& entry = hiscores.GetAdventureEntry(level);
            dump << "A" << level << " " << entry.name << " " << entry.time << "\n";
        }
        for (const auto& [id, table] : hiscores.GetTourneyTables())
            for (const auto& entry : table)
                dump << "T" << id << " " << entry.name << " " << entry.time << " "
                     << boost::uuids::to_string(entry.uuid) << "\n";
        for (int difficulty = 1; difficulty <= 3; ++difficulty)
            for (const auto& entry : hiscores.GetBlitzTable(difficulty))
                dump << "B" << difficulty << " " << entry.name << " " << entry.n_wins << " "
                     << entry.score << "\n";
        return dump.str();
    }
    // Whether any recorded log line contains `part`.
    bool Logged(const std::string& part) const
    {
        for (const auto& line : _log.lines)
            if (line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    scoped_os_io _os;
    recording_log _log;
    // While the fixture lives, the ILog cell points at _log, so Logged sees what CHiscores
    // reports.
    scoped_cell<ovra::ILog> _log_cell{&_log};
    scoped_temp_file_system _files;
};

// The default copy: tables out of order, a player by uuid on two levels.
const std::string default_hiscores =
    "<Hiscores><Adventure>"
    "<Level name='Zed' time='80' uuid='0b000000-0000-4000-8000-000000000002'/>"
    "</Adventure><Tourney><Level id='1'>"
    "<User name='Zed' time='150' uuid='0b000000-0000-4000-8000-000000000002'/>"
    "<User name='Yan' time='70' uuid='0c000000-0000-4000-8000-000000000003'/>"
    "</Level></Tourney><Blitz><Difficulty id='1'>"
    "<User name='Zed' score='10' n_wins='2' uuid='0b000000-0000-4000-8000-000000000002'/>"
    "<User name='Yan' score='50' n_wins='2' uuid='0c000000-0000-4000-8000-000000000003'/>"
    "<User name='Xi' score='99' n_wins='1' uuid='0d000000-0000-4000-8000-000000000004'/>"
    "</Difficulty></Blitz></Hiscores>";

// With no player file, Open loads the default copy and sorts it. Tourney entries sort by rising
// time (Yan 70, then Zed 150). Blitz entries sort by wins, then by score: Yan 2/50, then Zed 2/10,
// then Xi 1/99, even though Xi has the higher score.
TEST_F(HiscoresTest, BookedResultsAreSavedAtOnceAndComeBackSorted)
{
    _files.Write("Settings/hiscores.xml", default_hiscores);
    std::string booked;
    {
        auto hiscores = Open();
        EXPECT_EQ(Dump(*hiscores), "A1 Zed 80\nA2  -1\nA3  -1\nA4  -1\nA5  -1\n"
                                   "T1 Yan 70 0c000000-0000-4000-8000-000000000003\n"
                                   "T1 Zed 150 0b000000-0000-4000-8000-000000000002\n"
                                   "B1 Yan 2 50\nB1 Zed 2 10\nB1 Xi 1 99\n");
        // The entry is booked under Ann on level 4 while level 3 stays empty.
        hiscores->SetAdventureTime(4, 30.0f); // behind an empty level 3
        hiscores->AddTourneyTime(1, 70.0f);   // ahead of an equal time
        // Level 9 is not in the tourney depot, and no T9 row appears in the dump.
        hiscores->AddTourneyTime(9, 10.0f);   // no such tourney level
        hiscores->AddBlitzResult(1, 2, 10);   // ahead of an equal result
        hiscores->AddBlitzResult(4, 9, 9);
        // A clean state right after booking shows that each booking has already been written.
        EXPECT_FALSE(hiscores->IsDirty()) << "booking saves";
        booked = Dump(*hiscores);
        EXPECT_EQ(booked, "A1 Zed 80\nA2  -1\nA3  -1\nA4 Ann 30\nA5  -1\n"
                          "T1 Ann 70 " + std::string(ann_uuid) + "\n"
                          "T1 Yan 70 0c000000-0000-4000-8000-000000000003\n"
                          "T1 Zed 150 0b000000-0000-4000-8000-000000000002\n"
                          "B1 Yan 2 50\nB1 Ann 2 10\nB1 Zed 2 10\nB1 Xi 1 99\n");
        // The file as it stands now, before the exit, is what a restart reads.
        std::filesystem::copy_file(Path(), Path() + ".now");
    }
    // The copy taken before the hiscores object was destroyed replaces whatever was written at
    // exit, so the reopened tables come only from what booking saved.
    std::filesystem::rename(Path() + ".now", Path());
    EXPECT_EQ(Dump(*Open()), booked);
}

// The entries named Bad and NoUuid are dropped, each with its own log line, and the valid entry
// still loads.
TEST_F(HiscoresTest, AnEntryWithABadUuidIsLeftOutAndTheRestLoads)
{
    WriteSaved("<Hiscores><Adventure/><Tourney><Level id='1'>"
               "<User name='Bad' time='50' uuid='not-a-uuid'/>"
               "<User name='NoUuid' time='55'/>"
               "<User name='Good' time='60' uuid='0b000000-0000-4000-8000-000000000002'/>"
               "</Level></Tourney><Blitz/></Hiscores>");
    auto hiscores = Open();
    ASSERT_EQ(hiscores->GetTourneyTable(1).size(), 1u);
    EXPECT_EQ(hiscores->GetTourneyTable(1)[0].name, "Good");
    EXPECT_TRUE(Logged("\"Bad\" left out"));
    EXPECT_TRUE(Logged("\"NoUuid\" left out"));
}

TEST_F(HiscoresTest, PlainAndScrambledFilesLoadWithEitherFlag)
{
    // Each round clears the save folder so that no file from the previous round is read by
    // mistake.
    for (DataFilter written : {DataFilter(nullptr), DataFilter(ScrambleSaveData)}) {
        std::filesystem::remove_all(_files / "save");
        std::filesystem::create_directories(_files / "save");
        {
            auto hiscores = Open(written, nullptr);
            // Difficulty 2, with 7 wins and a score of 700; closing the scope leaves it in the
            // file.
            hiscores->AddBlitzResult(2, 7, 700);
        }
        for (DataFilter read : {DataFilter(nullptr), DataFilter(ScrambleSaveData)}) {
            SCOPED_TRACE(std::string("written ") + (written ? "scrambled" : "plain") +
                         ", read " + (read ? "with" : "without") + " the flag");
            auto hiscores = Open(nullptr, read);
            ASSERT_EQ(hiscores->GetBlitzTable(2).size(), 1u);
            EXPECT_EQ(hiscores->GetBlitzTable(2)[0].score, 700);
            EXPECT_EQ(hiscores->GetBlitzTable(2)[0].name, "Ann");
        }
    }
}

// A scores file far longer than the tables can be is refused before it is parsed, kept aside
// under a name that says so, and the default tables take its place; the save that follows
// leaves the refused file as it was.
TEST_F(HiscoresTest, AFileLongerThanTheTablesCanBeIsKeptAsideUnread)
{
    // The refused file is well-formed XML padded with a 1 MB comment, so it is turned away for its
    // size alone.
    _files.Write("Settings/hiscores.xml", default_hiscores);
    const std::string refused = "<Hiscores><Adventure/><Tourney/><Blitz/></Hiscores><!--" +
                                std::string(1 << 20, 'x') + "-->";
    WriteSaved(refused);
    {
        auto hiscores = Open();
        EXPECT_EQ(hiscores->GetAdventureEntry(1).name, "Zed") << "the default tables";
        // The tables come from the default copy and are not yet saved, so the object is dirty.
        EXPECT_TRUE(hiscores->IsDirty());
        EXPECT_TRUE(Logged("it can need; it is not read"));
        EXPECT_TRUE(hiscores->Save());
    }
    // The oversized file is set aside byte for byte under the ".too-large" name.
    std::ifstream kept(Path() + ".too-large", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), refused);
    // The reopened file holds the defaults the save wrote: the first row is "A1 Zed 80", which is
    // nine characters.
    EXPECT_EQ(Dump(*Open()).substr(0, 9), "A1 Zed 80");
}

// The default tourney tables over three levels that last 240 s, with the given made-up players
// and results per level: each table as "name time" pairs.
class DefaultTourneyTables : public HiscoresTest {
protected:
    // SetUp's two-level depot is destroyed first so that the new one replaces it. Each table reads
    // as "name time, " entries, and an unnamed entry begins with a space.
    std::vector<std::string> Make(const std::string& players, int results)
    {
        DestroyTourneyDepot();
        std::string levels;
        for (int id = 1; id <= 3; ++id) {
            levels += "<Level button_id='B" + std::to_string(id) + "' level='" +
                      std::to_string(id) + "' gold_time='60' silver_time='90' bronze_time='120'/>";
            _files.Write("Settings/Scenes/Game/Levels/level_" + std::to_string(id) + ".xml",
                         "<Level><Settings play_time='240'/></Level>");
        }
        CGameTourneyDepot* depot = CreateTourneyDepot(XmlElement(
            "<Tourney><Levels>" + levels + "</Levels><AutoHiscores results_per_level='" +
                std::to_string(results) + "'>" + players + "</AutoHiscores></Tourney>",
            "Tourney"));
        auto hiscores = Open();
        depot->MakeDefaultHiscores(*hiscores);
        std::vector<std::string> tables;
        for (const auto& [id, table] : hiscores->GetTourneyTables()) {
            std::ostringstream text;
            for (const auto& entry : table)
                text << entry.name << " " << entry.time << ", ";
            tables.push_back(text.str());
        }
        return tables;
    }
};

// On level 1 Max takes the gold at 59.9, just under 60, and fillers sit just under silver and
// bronze. The seven places behind the bronze time split 120 to 240 s into eight steps of 15: 135,
// 150, … 225. Max's silver comes on level 2, and on level 3 he sits behind the bronze time.
TEST_F(DefaultTourneyTables, APlayerTakesItsMedalsThenSitsBehindTheBronzeTime)
{
    const std::string one = "<Item player='Max' gold='1' silver='1'/>";
    EXPECT_EQ(Make(one, 10),
              (std::vector<std::string>{
                  "Max 59.9,  89.9,  119.9,  135,  150,  165,  180,  195,  210,  225, ",
                  "Max 89.9,  119.9,  135,  150,  165,  180,  195,  210,  225, ",
                  "Max 136.6,  150,  165,  180,  195,  210,  225, "}));
}

// Tables too short for a place behind the bronze time, or no made-up player at all: the tables
// hold what the data gives and nothing more.
TEST_F(DefaultTourneyTables, ShortTablesAndNoPlayersFillAsFarAsTheDataGoes)
{
    const std::string one = "<Item player='Max' gold='1'/>";
    const struct {
        std::string players;
        int results;
        std::vector<std::string> tables;
    } cases[] = {
        {one, 3, {"Max 59.9,  89.9,  119.9, ", " 59.9,  89.9,  119.9, ", " 59.9,  89.9,  119.9, "}},
        {one, 4, {"Max 59.9,  89.9,  119.9,  180, ", "Max 180.1, ", "Max 180.1, "}},
        {"", 5,
         {" 59.9,  89.9,  119.9,  160,  200, ", " 59.9,  89.9,  119.9,  160,  200, ",
          " 59.9,  89.9,  119.9,  160,  200, "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.players, c.results), c.tables) << c.players << " n=" << c.results;
}

} // namespace
