/*
 * Tests the blitz and tourney top panels, the tourney level-complete dialog and the small mode
 * dialogs against one tourney level and two blitz cups. The ModePanels fixture holds the shared
 * state: the user "Ann", the hiscores, both depots, the locale strings and the engine value
 * GV_LEVEL_TIME. The tourney tests set that value to the played time and then run a frame. Derived
 * fixtures pick the mode and build and show their panel or dialog. Records go straight into the
 * hiscores' tourney tables through SetRecords, and a Frame lets a panel show the new state. The
 * panels' labels, current pages and emitter activity are read back as the results.
 */
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/blitz_dialogs.h"
#include "Scenes/Game/blitz_top_panel.h"
#include "Scenes/Game/extras_dialogs.h"
#include "Scenes/Game/tourney_end_dialogs.h"
#include "Scenes/Game/tourney_level_complete_dialog.h"
#include "Scenes/Game/tourney_top_panel.h"
#include "User/game_mode.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game_controls.h"

#include "game/menu_dialog_fixture.h"
#include "game/test_particle_effects.h"
#include "xml_text.h"

#include "engine/controls.h"
#include "engine/values.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/winder.h"
#include "kernel/input.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The same level number as the depot's level='3' and the key SetRecords writes into.
constexpr int kTourneyLevel = 3;

// The player "Ann" with the hiscores, the tourney level 3 with gold, silver and bronze at 60,
// 90 and 120 seconds, and blitz cups at 5 and 10 wins. Times print as "m:ss".
class ModePanels : public MenuDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first; the user, hiscores, depots, strings and value below build
        // on it.
        MenuDialogTest::SetUp();
        LoadEffects(ovra::test::kTestParticleEffects);
        MakeUser();
        user_profiles_holder.Create(0u, "profiles.xml", nullptr, nullptr);
        user_profiles_holder.Get()->AddUser("Ann", false);
        user_profiles_holder.Get()->SetCurUser("Ann");
        user = user_holder.Get();
        hiscores_holder.Create("hiscores.xml", nullptr, nullptr);
        // One level, 3, with targets at 60, 90 and 120 seconds; the medal tests count how many of
        // them the whole-second time has reached.
        CreateTourneyDepot(XmlElement(
            "<Tourney><Levels><Level button_id='B' level='3' gold_time='60' silver_time='90' "
            "bronze_time='120'/></Levels></Tourney>",
            "Tourney"));
        // Bronze at 5 wins (restart at level 6) and silver at 10 (level 11); no cup lies above
        // silver.
        CreateBlitzDepot(XmlElement(R"(<Blitz><Cups>
            <Cup id="bronze" n_wins="5" start_level="6"/><Cup id="silver" n_wins="10" start_level="11"/>
          </Cups></Blitz>)", "Blitz"));
        // "gm_trn_time_empty" is the "--:--" shown for a missing own best; the difficulty names
        // feed the blitz panel's DifficultyStrings.
        for (const auto& [alias, text] : std::vector<std::pair<std::string, std::string>>{
                 {"time", "%d:%02d"}, {"gm_trn_time_empty", "--:--"}, {"easy_name", "Easy"},
                 {"normal_name", "Normal"}})
            font_locale->locale().AddString(
                ovra::SLabelText{alias, text, ovra::test::TestFontLocale::FontStyle()});
        // The played time read by the tourney panels, starting at 0.
        ovra::engine::values->CreateValue("GV_LEVEL_TIME", 0.0f);
    }

    // The other players' records and the player's own (a time below 0: none), in time order.
    void SetRecords(std::vector<std::pair<std::string, float>> records)
    {
        // Sorted by time, so {Ann 80, Bob 50} is stored as Bob then Ann.
        std::sort(records.begin(), records.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        CHiscores::AdventureTable table;
        for (const auto& [name, time] : records)
            table.push_back({name == "Ann" ? user->_uuid : boost::uuids::uuid{}, name, time});
        CHiscores::TourneyTables tables;
        // With no records level 3 is left out of the tables instead of holding an empty table.
        if (!table.empty())
            tables[kTourneyLevel] = table;
        // Replaces every tourney table, so each call starts from only the records given.
        hiscores_holder.Get()->SetTourneyTables(std::move(tables));
    }

    void PlayTourney()
    {
        // Tourney mode, with its state reset for level 3.
        user->SetMode(GAME_MODE_TOURNEY, 0);
        user->ResetTourney(kTourneyLevel);
    }

    static void SetLevelTime(float seconds)
    {
        // Written straight into the engine value, with no frame run.
        ovra::engine::values->GetValue("GV_LEVEL_TIME")->_value = seconds;
    }

    static bool IsEffectOn(const ovra::AWidgetContainer& container, const std::string& id)
    {
        // Assumes the emitter exists; GetChild is not checked for null.
        return container.GetChild<ovra::CGuiEmitter>(id)->IsActive();
    }

    static std::string PageOf(const ovra::AWidgetContainer& container, const std::string& id)
    {
        const auto pages = container.GetChild<ovra::CGuiPageControl>(id);
        return pages->GetCurrentPage()->GetId();
    }

    CUser* user = nullptr;
};

// ------------------------------------------------------------------------------------------
// Blitz top panel

const char* const kBlitzPanel = R"(<Dialog id="BlitzTopPanel">
  <Settings><DifficultyStrings easy="easy_name" normal="normal_name" hard="hard_name"/></Settings>
  <Control type="PAGECONTROL" id="ID_CUPS" left="0" top="0">
    <Page id="NONE"/><Page id="bronze"/><Page id="silver"/></Control>
  <Control type="LABEL" id="ID_PLACE" string="score" left="100" top="0"/>
  <Control type="LABEL" id="ID_BLITZ_DIFFICULTY" string="name" left="200" top="0"/>
  <Control type="EMITTER" id="ID_CUP_CHANGING" emitter="spark" left="0" top="0"/>
</Dialog>)";

class BlitzTopPanelTest : public ModePanels {
protected:
    void SetUp() override
    {
        ModePanels::SetUp();
        user->SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL);
        user->StartBlitz(false, 0);
        panel = boost::make_shared<CBlitzTopPanel>(Element(kBlitzPanel));
        panel->ShowNow();
    }

    // The normal-difficulty run the tests edit; SetUp put the user in that mode.
    CUser::BlitzData& Run() { return user->_blitz[BLITZ_DIFFICULTY_NORMAL]; }

    boost::shared_ptr<CBlitzTopPanel> panel;
};

// The cup of the run's win count; a win booked before the move to the next level still shows
// the cup the level was played for.
TEST_F(BlitzTopPanelTest, RefreshShowsTheCupOfTheRunsWinCount)
{
    struct Case {
        unsigned n_wins;
        unsigned level;
        PlayingLevelState state;
        const char* cup;
    };
    // {5, 5, LEVEL_WON} shows NONE because the win is booked while still at level 5; at {10, 10}
    // the page is bronze when won and silver when not playing.
    const Case cases[] = {
        {0, 1, LEVEL_NOT_PLAYING, "NONE"},    {5, 6, LEVEL_NOT_PLAYING, "bronze"},
        {5, 5, LEVEL_WON, "NONE"},  {5, 6, LEVEL_PLAYING, "bronze"},
        {10, 10, LEVEL_WON, "bronze"}, {10, 10, LEVEL_NOT_PLAYING, "silver"},
        {12, 13, LEVEL_PLAYING, "silver"},
    };
    for (const Case& c : cases) {
        Run().n_wins = c.n_wins;
        Run().level = c.level;
        Run().playing_level_state = c.state;
        // Refresh is called directly, and it should never start the effect.
        panel->Refresh();
        EXPECT_EQ(c.cup, PageOf(*panel, "ID_CUPS"))
            << c.n_wins << " wins at level " << c.level << ", state " << c.state;
        // The difficulty label comes from "normal_name".
        EXPECT_EQ("Normal", LabelText(*panel, "ID_BLITZ_DIFFICULTY"));
        EXPECT_FALSE(IsEffectOn(*panel, "ID_CUP_CHANGING"));
    }
}

TEST_F(BlitzTopPanelTest, UpdateCupPlaysTheEffectOnlyWhenTheCupChanges)
{
    Run().n_wins = 4;
    // 4 wins is below bronze: no cup and no effect.
    panel->UpdateCup();
    EXPECT_EQ("NONE", PageOf(*panel, "ID_CUPS"));
    EXPECT_FALSE(IsEffectOn(*panel, "ID_CUP_CHANGING"));

    Run().n_wins = 5;
    // Reaching 5 wins changes the cup, so the effect starts.
    panel->UpdateCup();
    EXPECT_EQ("bronze", PageOf(*panel, "ID_CUPS"));
    EXPECT_TRUE(IsEffectOn(*panel, "ID_CUP_CHANGING"));

    // Stopped by hand so the next check sees only what UpdateCup does.
    panel->GetChild<ovra::CGuiEmitter>("ID_CUP_CHANGING")->Stop();
    Run().n_wins = 6;
    // 6 wins is still bronze; an unchanged cup must not restart the effect.
    panel->UpdateCup();
    EXPECT_EQ("bronze", PageOf(*panel, "ID_CUPS"));
    EXPECT_FALSE(IsEffectOn(*panel, "ID_CUP_CHANGING"));
}

// The place is 1 + the entries strictly better: an equal result does not push the run down.
TEST_F(BlitzTopPanelTest, PlaceCountsOnlyStrictlyBetterEntries)
{
    // An empty table gives place 1, both right after showing and after a frame.
    EXPECT_EQ("1", LabelText(*panel, "ID_PLACE"));
    Frame(*panel);
    EXPECT_EQ("1", LabelText(*panel, "ID_PLACE")) << "empty table";

    // Two entries: 5 wins with score 100 and 3 wins with score 50.
    hiscores_holder.Get()->AddBlitzResult(BLITZ_DIFFICULTY_NORMAL, 5, 100);
    hiscores_holder.Get()->AddBlitzResult(BLITZ_DIFFICULTY_NORMAL, 3, 50);

    struct Case {
        unsigned n_wins;
        int score;
        const char* place;
    };
    // (5, 99) places 2 because only the 5/100 entry is strictly better; (5, 100) ties it and stays
    // 1; (3, 49) is behind both and places 3.
    for (const Case& c : {Case{6, 0, "1"}, Case{5, 100, "1"}, Case{5, 99, "2"}, Case{3, 50, "2"},
                          Case{3, 49, "3"}, Case{0, 0, "3"}}) {
        Run().n_wins = c.n_wins;
        // Adds the difference, so the blitz score becomes exactly `c.score`.
        user->AddCounter(COUNTER_SCORE, c.score - user->GetScore(GAME_MODE_BLITZ, 0));
        // The place label changes only on a frame.
        Frame(*panel);
        EXPECT_EQ(c.place, LabelText(*panel, "ID_PLACE")) << c.n_wins << " wins, " << c.score;
    }
}

// Home and End step to the next cup up or down from the shown win count.
TEST_F(BlitzTopPanelTest, DebugKeysStepThroughTheCups)
{
    // Holds the key for one frame while the panel is notified, then releases it over another
    // frame, so each call is a fresh press.
    const auto press = [&](int key) {
        input->SetKey(key, true);
        panel->OnNotify(1, {}, {});
        input->NextFrame();
        input->SetKey(key, false);
        input->NextFrame();
    };
    press(199);
    EXPECT_EQ("bronze", PageOf(*panel, "ID_CUPS"));
    EXPECT_TRUE(IsEffectOn(*panel, "ID_CUP_CHANGING"));
    press(199);
    EXPECT_EQ("silver", PageOf(*panel, "ID_CUPS"));
    // At silver, a step up has no cup to reach.
    press(199); // no cup above: the count runs to its limit and nothing changes
    EXPECT_EQ("silver", PageOf(*panel, "ID_CUPS"));
    // The other key steps back down, one cup per press, to NONE.
    press(207);
    EXPECT_EQ("bronze", PageOf(*panel, "ID_CUPS"));
    press(207);
    EXPECT_EQ("NONE", PageOf(*panel, "ID_CUPS"));
}

// ------------------------------------------------------------------------------------------
// Tourney top panel

const char* const kTourneyPanel = R"(<Dialog id="TourneyTopPanel">
  <Control type="LABEL" id="ID_TIME" string="time" left="0" top="0"/>
  <Control type="LABEL" id="ID_PLACE" string="score" left="100" top="0"/>
  <Control type="LABEL" id="ID_RIVAL_TIME" string="time" left="200" top="0"/>
  <Control type="LABEL" id="ID_CHAMPION" string="name" left="300" top="0"/>
  <Control type="LABEL" id="ID_YOUR_BEST" string="name" left="400" top="0"/>
  <Control type="EMITTER" id="ID_CUP_CHANGING" emitter="spark" left="0" top="0"/>
</Dialog>)";

class TourneyTopPanelTest : public ModePanels {
protected:
    void SetUp() override
    {
        ModePanels::SetUp();
        PlayTourney();
        panel = boost::make_shared<CTourneyTopPanel>(Element(kTourneyPanel));
        panel->ShowNow();
    }

    // "champion", "own" or "none", and the rival's time when there is one.
    std::string Rival() const
    {
        // Visibility of the captions and of the rival time decides what Rival reports.
        const bool champion = panel->GetChild("ID_CHAMPION")->IsVisible();
        const bool own = panel->GetChild("ID_YOUR_BEST")->IsVisible();
        if (!panel->GetChild("ID_RIVAL_TIME")->IsVisible())
            return champion || own ? "caption without a time" : "none";
        // Gives "champion", "own" or both joined, then the rival time.
        return std::string(champion ? "champion" : "") + (own ? "own" : "") + " " +
               LabelText(*panel, "ID_RIVAL_TIME");
    }

    boost::shared_ptr<CTourneyTopPanel> panel;
};

// The rival is the level record while it is ahead of the played time or the player holds it or
// has none; after that the player's own record. The place counts the records strictly faster.
TEST_F(TourneyTopPanelTest, RivalAndPlaceFollowThePlayedTime)
{
    struct Case {
        std::vector<std::pair<std::string, float>> records;
        float played;
        const char* time;
        const char* place;
        const char* rival;
    };
    // With {Bob 50, Ann 80}, played 50.7 shows "0:50" and keeps place 1 because whole seconds tie
    // 50, yet the record is no longer ahead, so the rival is Ann's 1:20; at 65 Bob is strictly
    // faster and the place is 2.
    const Case cases[] = {
        {{}, 30.5f, "0:30", "1", "none"},
        {{{"Bob", 50}, {"Ann", 80}}, 40.0f, "0:40", "1", "champion 0:50"},
        {{{"Bob", 50}, {"Ann", 80}}, 50.7f, "0:50", "1", "own 1:20"},
        {{{"Bob", 50}, {"Ann", 80}}, 65.0f, "1:05", "2", "own 1:20"},
        {{{"Ann", 50}, {"Bob", 80}}, 70.0f, "1:10", "2", "champion 0:50"},
        {{{"Bob", 50}, {"Cid", 60}}, 125.0f, "2:05", "3", "champion 0:50"},
    };
    for (const Case& c : cases) {
        // Records and time are set before each frame, so every case is read from a single refresh.
        SetRecords(c.records);
        SetLevelTime(c.played);
        Frame(*panel);
        EXPECT_EQ(c.time, LabelText(*panel, "ID_TIME")) << c.played;
        EXPECT_EQ(c.place, LabelText(*panel, "ID_PLACE")) << c.played;
        EXPECT_EQ(c.rival, Rival()) << c.played;
    }
    // Taking the records away again should hide the rival.
    SetRecords({});
    Frame(*panel);
    EXPECT_EQ("none", Rival()) << "records gone again";
}

// The signal comes when the whole-second time reaches a target, and never from a showing.
TEST_F(TourneyTopPanelTest, MedalChangeIsSignalledWhenATargetIsReached)
{
    struct Step {
        float played;
        int medal;
        bool signalled;
    };
    // The medal counts the targets reached: 59.9 is 59 whole seconds and reaches none; 60 reaches
    // the first; 121 passes 90 and 120 in one step, gives 3 and signals once.
    for (const Step& step : {Step{10.0f, 0, false}, Step{59.9f, 0, false}, Step{60.0f, 1, true},
                             Step{61.0f, 1, false}, Step{121.0f, 3, true}}) {
        // Stopped before each step so the check sees only that step's signal.
        panel->GetChild<ovra::CGuiEmitter>("ID_CUP_CHANGING")->Stop();
        SetLevelTime(step.played);
        Frame(*panel);
        EXPECT_EQ(step.medal, panel->GetMedal()) << step.played;
        EXPECT_EQ(step.signalled, IsEffectOn(*panel, "ID_CUP_CHANGING")) << step.played;
    }
    // Hidden and stopped so the next showing starts with no effect running.
    panel->HideNow();
    panel->GetChild<ovra::CGuiEmitter>("ID_CUP_CHANGING")->Stop();
    SetLevelTime(0.0f); // a replay: the shown panel takes gold without a signal
    // Show rather than ShowNow; the frame after it should still take the medal back to 0 silently.
    panel->Show();
    Frame(*panel);
    EXPECT_EQ(0, panel->GetMedal());
    EXPECT_FALSE(IsEffectOn(*panel, "ID_CUP_CHANGING"));
}

// ------------------------------------------------------------------------------------------
// Tourney level-complete dialog

const char* const kCompleteDialog = R"(<Dialog id="TourneyLevelCompleteDialog">
  <Settings><MedalAppear delay="0.5"/></Settings>
  <Control type="LABEL" id="ID_YOUR_TIME" string="time" left="0" top="0"/>
  <Control type="LABEL" id="ID_YOUR_PLACE" string="score" left="100" top="0"/>
  <Control type="LABEL" id="ID_YOUR_BEST_TIME" string="time" left="200" top="0"/>
  <Control type="LABEL" id="ID_YOUR_BEST_PLACE" string="score" left="300" top="0"/>
  <Control type="PAGECONTROL" id="ID_RECORD" left="0" top="100">
    <Page id="OTHER"><Control type="LABEL" id="ID_BEST_TIME" string="time"/>
      <Control type="LABEL" id="ID_BEST_PLAYER" string="name" left="100"/></Page>
    <Page id="YOURS"/></Control>
  <Control type="PAGECONTROL" id="ID_MEDAL" left="0" top="200">
    <Page id="GOLD"><Control type="IMAGE" id="ID_MEDAL" sprite="gold"/>
      <Control type="EMITTER" id="ID_MEDAL_APPEARING" emitter="spark"/></Page>
    <Page id="SILVER"><Control type="IMAGE" id="ID_MEDAL" sprite="grey"/>
      <Control type="EMITTER" id="ID_MEDAL_APPEARING" emitter="spark"/></Page>
    <Page id="BRONZE"><Control type="IMAGE" id="ID_MEDAL" sprite="red"/>
      <Control type="EMITTER" id="ID_MEDAL_APPEARING" emitter="spark"/></Page>
    <Page id="NONE"/></Control>
  <Control type="BUTTON" id="ID_MENU" kind="plain" left="0" top="300"/>
  <Control type="BUTTON" id="ID_REPLAY" kind="plain" left="40" top="300"/>
</Dialog>)";

// Tourney mode at level 3, with the dialog built but not shown.
class TourneyCompleteTest : public ModePanels {
protected:
    void SetUp() override
    {
        ModePanels::SetUp();
        PlayTourney();
        dialog = boost::make_shared<CTourneyLevelCompleteDialog>(Element(kCompleteDialog));
    }

    // What the dialog shows, label by label.
    std::string Shown() const
    {
        // The played time and place, the player's best time and place, the record, then the medal
        // page.
        std::string text = LabelText(*dialog, "ID_YOUR_TIME") + " #" +
                           LabelText(*dialog, "ID_YOUR_PLACE") + ", best " +
                           LabelText(*dialog, "ID_YOUR_BEST_TIME") + " #" +
                           LabelText(*dialog, "ID_YOUR_BEST_PLACE") + ", record ";
        const auto record = dialog->GetChild<ovra::CGuiPageControl>("ID_RECORD");
        // The YOURS page has no labels, so only its id is reported.
        if (record->GetCurrentPage()->GetId() == "YOURS")
            text += "yours";
        else
            text += LabelText(*record->GetCurrentPage(), "ID_BEST_TIME") + " " +
                    LabelText(*record->GetCurrentPage(), "ID_BEST_PLAYER");
        return text + ", " + PageOf(*dialog, "ID_MEDAL");
    }

    boost::shared_ptr<CTourneyLevelCompleteDialog> dialog;
    // Only its time is set in these tests.
    LevelPlayStatistics statistics;
};

// The records hold the booked play already; a time equal to a record ranks after it.
TEST_F(TourneyCompleteTest, ShowsThePlayTheBestAndTheRecord)
{
    struct Case {
        std::vector<std::pair<std::string, float>> records;
        float time;
        const char* shown;
    };
    // A play equal to a record ranks after it: {Bob 60, Ann 75} at 75.0 is #2. Medals use whole
    // seconds: 59.9 is GOLD and 60.0 already SILVER. 130 is past the 120 target and gets NONE.
    const Case cases[] = {
        {{{"Ann", 75}}, 75.4f, "1:15 #1, best 1:15 #1, record yours, SILVER"},
        {{{"Bob", 60}, {"Ann", 75}}, 75.0f, "1:15 #2, best 1:15 #2, record 1:00 Bob, SILVER"},
        {{{"Ann", 50}, {"Bob", 70}}, 80.0f, "1:20 #3, best 0:50 #1, record 0:50 Ann, SILVER"},
        {{{"Ann", 59}}, 59.9f, "0:59 #1, best 0:59 #1, record yours, GOLD"},
        {{{"Ann", 60}}, 60.0f, "1:00 #1, best 1:00 #1, record yours, SILVER"},
        {{{"Ann", 119}}, 119.0f, "1:59 #1, best 1:59 #1, record yours, BRONZE"},
        {{{"Ann", 130}}, 130.0f, "2:10 #1, best 2:10 #1, record yours, NONE"},
        // No record of the player's: the best labels say there is none.
        {{{"Bob", 50}}, 70.0f, "1:10 #2, best --:-- #--:--, record 0:50 Bob, SILVER"},
        {{{"Ann", 40}, {"Bob", 50}}, 70.0f, "1:10 #3, best 0:40 #1, record 0:40 Ann, SILVER"},
    };
    for (const Case& c : cases) {
        SetRecords(c.records);
        statistics.time = c.time;
        // Hidden before each ShowResult so every case is a fresh showing.
        dialog->HideNow();
        dialog->ShowResult(&statistics);
        EXPECT_EQ(c.shown, Shown()) << c.time;
    }
}

TEST_F(TourneyCompleteTest, MedalAppearsAfterItsDelayOncePerShowing)
{
    // 50 seconds is under 60, so the gold page is shown.
    SetRecords({{"Ann", 50}});
    statistics.time = 50.0f;
    // The second pass repeats every check, so the delay and effect start over on each showing.
    for (int showing = 0; showing < 2; ++showing) {
        dialog->HideNow();
        dialog->ShowResult(&statistics);
        // The GOLD page is the current page after ShowResult; its image and emitter are checked on
        // that page.
        const ovra::CGuiDialog& gold =
            *dialog->GetChild<ovra::CGuiPageControl>("ID_MEDAL")->GetCurrentPage();
        EXPECT_FALSE(gold.GetChild("ID_MEDAL")->IsVisible());
        // Frames of 0.3 s: the effect is on at 0.3 s, the image is still hidden at 0.6 s and shows
        // at 0.9 s.
        Frame(*dialog, 0.3f);
        EXPECT_TRUE(IsEffectOn(gold, "ID_MEDAL_APPEARING")) << showing;
        EXPECT_FALSE(gold.GetChild("ID_MEDAL")->IsVisible()) << showing;
        Frame(*dialog, 0.3f);
        EXPECT_FALSE(gold.GetChild("ID_MEDAL")->IsVisible()) << showing;
        Frame(*dialog, 0.3f);
        EXPECT_TRUE(gold.GetChild("ID_MEDAL")->IsVisible()) << showing;
    }
}

TEST_F(TourneyCompleteTest, ButtonsAnswerMenuAndReplay)
{
    // The menu and replay buttons each set their own result, which is reset to 0 after each click.
    for (const auto& [id, result] : std::vector<std::pair<std::string, int>>{
             {"ID_MENU", CTourneyLevelCompleteDialog::RESULT_MENU},
             {"ID_REPLAY", CTourneyLevelCompleteDialog::RESULT_REPLAY}}) {
        PanelSceneTest::Click(*dialog, id);
        EXPECT_EQ(result, dialog->_result) << id;
        dialog->_result = 0;
    }
}

// ------------------------------------------------------------------------------------------
// The small dialogs of the tourney, blitz and extras flows
class ModeDialogs : public ModePanels {
protected:
    void SetUp() override
    {
        ModePanels::SetUp();
        // Registered on top of the panel fixture so the dialogs' game control types can be built.
        RegisterGameControls(*ovra::engine::controls.get());
    }

    template <class Dialog>
    boost::shared_ptr<Dialog> Make(const std::string& xml)
    {
        // Parses the XML with Element and builds the dialog type from it.
        return boost::make_shared<Dialog>(Element(xml));
    }
};

// Plain buttons in one row at top 300, 40 apart, one per id.
std::string Buttons(const std::vector<std::string>& ids)
{
    std::string text;
    int left = 0;
    for (const std::string& id : ids) {
        text += "<Control type=\"BUTTON\" id=\"" + id + "\" kind=\"plain\" left=\"" +
                std::to_string(left) + "\" top=\"300\"/>";
        left += 40;
    }
    return text;
}

// Pages named after cup ids, plus an ID_OTHER button that has no result of its own.
const char* const kCupDialog = R"(<Dialog id="BlitzCupGainDialog">
  <Settings cup_sound="cup"/>
  <Control type="PAGECONTROL" id="ID_CUPS" left="0" top="0"><Page id="bronze"/><Page id="silver"/></Control>
  <Control type="EMITTER" id="ID_CUP_EMITTER" emitter="spark" left="0" top="0"/>
  <Control type="BUTTON" id="ID_OK" kind="plain" left="0" top="300"/>
  <Control type="BUTTON" id="ID_OTHER" kind="plain" left="40" top="300"/>
</Dialog>)";

const char* const kRestartDialog = R"(<Dialog id="BlitzRestartDialog">
  <Control type="PAGECONTROL" id="ID_DESCR" left="0" top="0"><Page id="TO_CUP"/><Page id="TO_FIRST"/></Control>
  <Control type="BUTTON" id="ID_RESTART" kind="plain" left="0" top="300"/>
  <Control type="BUTTON" id="ID_CONTINUE" kind="plain" left="40" top="300"/>
</Dialog>)";

// Everything the test reads, including ID_OK, sits inside page P of ID_BOX.
const char* const kExtrasComplete = R"(<Dialog id="ExtrasLevelCompleteDialog">
  <Control type="PAGECONTROL" id="ID_BOX" left="0" top="0"><Page id="P">
    <Control type="LABEL" id="ID_BEST_TIME_S" string="time" left="0" top="0"/>
    <Control type="LABEL" id="ID_BEST_TIME_NAME_S" string="name" left="100" top="0"/>
    <Control type="TIMEWINDER" id="ID_YOUR_TIME" string="name" left="0" top="50" wind_speed="10"/>
    <Control type="TIMEWINDER" id="ID_REMAINS_TIME" string="name" left="100" top="50" wind_speed="10"/>
    <Control type="BUTTON" id="ID_OK" kind="plain" left="0" top="300"/>
  </Page></Control>
</Dialog>)";

// Each dialog answers its own buttons and nothing else.
TEST_F(ModeDialogs, ButtonsAnswerTheirResults)
{
    struct Case {
        std::function<boost::shared_ptr<ovra::CGuiDialog>()> make;
        std::vector<std::pair<std::string, int>> answers;
    };
    // The type comes through a tag; ID_OTHER is appended and the ids are captured by value so the
    // factory outlives this call.
    const auto plain = [&](auto tag, std::vector<std::string> ids) {
        using Dialog = typename decltype(tag)::type;
        ids.push_back("ID_OTHER");
        return [this, ids] {
            return boost::shared_ptr<ovra::CGuiDialog>(
                Make<Dialog>("<Dialog id=\"D\">" + Buttons(ids) + "</Dialog>"));
        };
    };
    // The results each button should set, by dialog.
    const Case cases[] = {
        {plain(std::type_identity<CTourneyLevelFailDialog>{}, {"ID_MENU", "ID_PLAY"}),
         {{"ID_MENU", 4}, {"ID_PLAY", 5}}},
        {plain(std::type_identity<CTourneyCancelDialog>{}, {"ID_YES", "ID_NO"}),
         {{"ID_YES", 2}, {"ID_NO", 3}}},
        {plain(std::type_identity<CBlitzGameOverDialog>{}, {"ID_MENU", "ID_PLAY"}),
         {{"ID_MENU", 4}, {"ID_PLAY", 5}}},
        {plain(std::type_identity<CExtrasGameCompleteDialog>{}, {"ID_OK"}), {{"ID_OK", 2}}},
        {[&] { return boost::shared_ptr<ovra::CGuiDialog>(Make<CBlitzCupGainDialog>(kCupDialog)); },
         {{"ID_OK", 2}}},
        {[&] { return boost::shared_ptr<ovra::CGuiDialog>(Make<CBlitzRestartDialog>(kRestartDialog)); },
         {{"ID_RESTART", 4}, {"ID_CONTINUE", 5}}},
    };
    for (const Case& c : cases) {
        const auto dialog = c.make();
        for (const auto& [id, result] : c.answers) {
            PanelSceneTest::Click(*dialog, id);
            EXPECT_EQ(result, dialog->_result) << dialog->GetId() << " " << id;
            // Only dialogs with ID_OTHER get the extra click that must leave the result unchanged.
            if (dialog->FindChild("ID_OTHER")) {
                PanelSceneTest::Click(*dialog, "ID_OTHER");
                EXPECT_EQ(result, dialog->_result) << "another control changes nothing";
            }
            // Cleared before the next button is tried.
            dialog->_result = 0;
        }
    }
}

// The cup's page, and its effect once the dialog is open, once per showing.
TEST_F(ModeDialogs, CupDialogStartsItsEffectOncePerShowing)
{
    const auto dialog = Make<CBlitzCupGainDialog>(kCupDialog);
    const auto effect = dialog->GetChild<ovra::CGuiEmitter>("ID_CUP_EMITTER");
    for (const char* cup : {"silver", "bronze"}) {
        BlitzCup won;
        won.id = cup;
        // The page follows the cup's id; silver first forces a switch on the second showing.
        dialog->ShowCup(won);
        EXPECT_EQ(cup, dialog->GetChild<ovra::CGuiPageControl>("ID_CUPS")->GetCurrentPage()->GetId());
        Frame(*dialog);
        EXPECT_TRUE(effect->IsActive()) << cup;
        effect->Stop();
        // A frame after stopping must not restart the effect in the same showing.
        Frame(*dialog);
        EXPECT_FALSE(effect->IsActive()) << cup << ": started again in the same showing";
        dialog->HideNow();
    }
}

// Page 1 tells that a restart goes back to the first level, page 0 to the cup's level.
TEST_F(ModeDialogs, RestartDialogTellsWhereTheRunRestarts)
{
    // The dialog reads the hard run, so its start level is the one changed.
    user->SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD);
    const auto dialog = Make<CBlitzRestartDialog>(kRestartDialog);
    for (const auto& [start_level, page] :
         std::vector<std::pair<unsigned, const char*>>{{1, "TO_FIRST"}, {6, "TO_CUP"}, {1, "TO_FIRST"}}) {
        user->_blitz[BLITZ_DIFFICULTY_HARD].start_level = start_level;
        // The page is chosen again on each fresh showing: 1 gives TO_FIRST, 6 gives TO_CUP.
        dialog->HideNow();
        dialog->ShowNow();
        EXPECT_EQ(page, dialog->GetChild<ovra::CGuiPageControl>("ID_DESCR")->GetCurrentPage()->GetId())
            << start_level;
    }
}

TEST_F(ModeDialogs, ExtrasTryAgainClosesOnAClickOnceOpen)
{
    const auto dialog = Make<CExtrasTryAgainDialog>(R"(<Dialog id="D">
      <Control type="IMAGE" id="ID_BACK" sprite="grey" left="100" top="100"/></Dialog>)");
    // Ignored while the dialog is hidden.
    dialog->OnLeftUp();
    EXPECT_EQ(0, dialog->_result) << "hidden";
    dialog->ShowNow();
    // Inside the image at (100, 100).
    Click(*dialog, 108, 108);
    EXPECT_EQ(CExtrasTryAgainDialog::RESULT_DONE, dialog->_result);
}

TEST_F(ModeDialogs, ExtrasTopPanelFollowsTheLevel)
{
    user->SetMode(GAME_MODE_EXTRAS, 0);
    user->StartExtras();
    const auto panel = Make<CExtrasTopPanel>(R"(<Dialog id="D">
      <Control type="LABEL" id="ID_LEVEL" string="score" left="0" top="0"/></Dialog>)");
    panel->ShowNow();
    EXPECT_EQ("1", LabelText(*panel, "ID_LEVEL"));
    // After a frame the label moves from "1" to "2".
    user->NextLevel(0, 0);
    Frame(*panel);
    EXPECT_EQ("2", LabelText(*panel, "ID_LEVEL"));
}

// The adventure's best time of the level's number, to the nearest second; "None" without one.
TEST_F(ModeDialogs, ExtrasLevelCompleteShowsTheBestTimeAndThisPlay)
{
    user->SetMode(GAME_MODE_EXTRAS, 0);
    user->StartExtras();
    user->SetLevel(2, GAME_MODE_EXTRAS, 0);
    const auto dialog = Make<CExtrasLevelCompleteDialog>(kExtrasComplete);
    const ovra::AWidgetContainer& box =
        *dialog->GetChild<ovra::CGuiPageControl>("ID_BOX")->GetCurrentPage();
    LevelPlayStatistics statistics;
    statistics.time = 83.0f;
    statistics.time_left = 17.5f;

    dialog->ShowWithStatistics(&statistics);
    EXPECT_EQ("0:00 None", LabelText(box, "ID_BEST_TIME_S") + " " + LabelText(box, "ID_BEST_TIME_NAME_S"));
    EXPECT_FLOAT_EQ(83.0f, box.GetChild<ovra::CGuiWinder>("ID_YOUR_TIME")->GetValue());
    EXPECT_FLOAT_EQ(17.5f, box.GetChild<ovra::CGuiWinder>("ID_REMAINS_TIME")->GetValue());

    // 64.6 s rounds to 65 s, "1:05", with the profile's name.
    hiscores_holder.Get()->SetAdventureTime(2, 64.6f);
    dialog->HideNow();
    dialog->ShowWithStatistics(&statistics);
    EXPECT_EQ("1:05 Ann", LabelText(box, "ID_BEST_TIME_S") + " " + LabelText(box, "ID_BEST_TIME_NAME_S"));
    // Hits ID_OK at (0, 300) within the page.
    Click(*dialog, 10, 310);
    EXPECT_EQ(CExtrasLevelCompleteDialog::RESULT_OK, dialog->_result) << "its button is in the page";
}

} // namespace
