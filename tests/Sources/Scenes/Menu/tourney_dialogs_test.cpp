/*
 * Tests the tourney menu and the start-level dialog against a small layout that is built by hand.
 * SetUp registers the game's controls, adds the format strings the labels use, and creates a depot
 * of four levels, each with gold under 60 seconds, silver under 90 and bronze under 120, all of
 * them open. Each test sets the player's and rivals' records with SetRecords, then opens a fresh
 * dialog with Open, which shows it at once. It drives the dialog through the fixture's Frame,
 * Advance and Click, and reads the result back through Cup, Medals, Text and Alpha. Records and
 * the level last played must be set before Open, because opening reads them.
 */
#include "mode_menu_fixture.h"

#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/tourney_start_level_dialog.h"
#include "Scenes/Menu/tourney_time_text.h"
#include "User/hiscores.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game_controls.h"

#include "gui/controls/base_button.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "xml_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Three level buttons on the first page and one on the second, 50 pixels apart from x 100; a
// lock and the medals of each slot below it; info panels for slots 00 to 02.
std::string Slot(int slot)
{
    // Prefixing "0" gives a two-digit id only for slots 0 to 9, and only 0 to 2 are built.
    const std::string nn = "0" + std::to_string(slot);
    // Slot 2 gets x 200, the same as level glyph TOURNEY_LEVEL_0_02, so a slot's lock area lies
    // over its level's button.
    const std::string left = std::to_string(100 + 50 * slot);
    std::string text = "<Control type=\"AREA\" id=\"TOURNEY_LEVEL_" + nn + "\" left=\"" + left +
                       "\" top=\"100\" width=\"32\" height=\"32\" order=\"10\" visible=\"false\"/>";
    for (const char* medal : {"GOLD", "SILVER", "BRONZE"})
        text += std::string("<Control type=\"IMAGE\" id=\"ID_") + medal + "_" + nn +
                "\" sprite=\"gold\" left=\"" + left + "\" top=\"140\"/>";
    // Each slot's info panel is a page control with a single page P, so Panel reads its current
    // page.
    text += "<Control type=\"PAGECONTROL\" id=\"ID_LEVEL_STAT_" + nn + "\" left=\"0\" top=\"300\"><Page id=\"P\">"
            "<Control type=\"LABEL\" id=\"ID_YOUR_BEST_TIME\" string=\"txt\"/>"
            "<Control type=\"LABEL\" id=\"ID_YOU_ARE_WINNER\" string=\"txt\"/>"
            "<Control type=\"LABEL\" id=\"ID_BEST_TIME\" string=\"txt\"/>"
            "<Control type=\"LABEL\" id=\"ID_BEST_PLAYER_NAME\" string=\"txt\"/>"
            "<Control type=\"LABEL\" id=\"ID_NO_PLAYER_NAME\" string=\"txt\"/>"
            "<Control type=\"IMAGE\" id=\"ID_FRAME\" sprite=\"grey\"/></Page></Control>";
    return text;
}

std::string TourneyDialogXml()
{
    // The InfoAppear and InfoDisappear times of 1 and 0.5 seconds give the fade speeds of 255 and
    // 510 per second used in the fade tests. Gold's emitter offset of 4, 6 puts slot 1's gold
    // effect at 150 + 4 = 154 and 100 + 6 = 106.
    std::string text = R"(<TourneyDialog id="TourneyDialog">
      <Settings>
        <InfoAppear time="1"/><InfoDisappear time="0.5"/>
        <MedalAppear delay="0.5" emitter_gold_offset="4, 6" emitter_silver_offset="8, 8"/>
        <CupAppear delay="1"/>
      </Settings>
      <Control type="PAGECONTROL" id="ID_LEVELS" left="0" top="0">
        <Page id="FIRST">
          <Control type="GLYPH" id="TOURNEY_LEVEL_0_00" kind="plain" left="100" top="100"/>
          <Control type="GLYPH" id="TOURNEY_LEVEL_0_01" kind="plain" left="150" top="100"/>
          <Control type="GLYPH" id="TOURNEY_LEVEL_0_02" kind="plain" left="200" top="100"/>
        </Page>
        <Page id="SECOND">
          <Control type="GLYPH" id="TOURNEY_LEVEL_1_00" kind="plain" left="100" top="100"/>
        </Page>
      </Control>
      <Control type="PAGECONTROL" id="ID_PAGE_CUP" left="400" top="100">
        <Page id="GOLD"/><Page id="SILVER"/><Page id="BRONZE"/><Page id="NONE"/>
      </Control>
      <Control type="EMITTER" id="ID_MEDAL_GOLD_UPGRADING" emitter="dot" left="0" top="0"/>
      <Control type="EMITTER" id="ID_MEDAL_SILVER_UPGRADING" emitter="dot" left="0" top="0"/>
      <Control type="EMITTER" id="ID_MEDAL_BRONZE_UPGRADING" emitter="dot" left="0" top="0"/>
      <Control type="EMITTER" id="ID_CUP_UPGRADING" emitter="dot" left="400" top="100"/>
      <Control type="GLYPH" id="ID_PREV_PAGE" kind="plain" left="20" top="200"/>
      <Control type="GLYPH" id="ID_NEXT_PAGE" kind="plain" left="60" top="200"/>
      <Control type="GLYPH" id="ID_BACK" kind="plain" left="20" top="20"/>
      <Control type="PAGECONTROL" id="ID_SELECT_LEVEL" left="0" top="300"><Page id="P">
        <Control type="LABEL" id="ID_TEXT" string="txt"/></Page></Control>
      <Control type="PAGECONTROL" id="ID_LEVEL_NOT_AVAILABLE" left="0" top="300"><Page id="P">
        <Control type="LABEL" id="ID_TEXT" string="txt"/></Page></Control>
      <Control type="PAGECONTROL" id="ID_RECORDS_TABLE" left="600" top="100"><Page id="P">
        <Control type="LABEL" id="ID_NAME_00" string="txt"/><Control type="LABEL" id="ID_GOLD_00" string="num"/>
        <Control type="LABEL" id="ID_SILVER_00" string="num"/><Control type="LABEL" id="ID_BRONZE_00" string="num"/>
        <Control type="LABEL" id="ID_NAME_01" string="txt"/><Control type="LABEL" id="ID_GOLD_01" string="num"/>
      </Page></Control>)";
    // Only slots 00 to 02 get locks, medals and panels. The second page's level has none of these.
    for (int slot = 0; slot < 3; ++slot)
        text += Slot(slot);
    return text + "</TourneyDialog>";
}

// The order must match the pages of ID_PAGE_CUP, since Cup maps the current page index straight
// into this array.
const char* const kCups[] = {"GOLD", "SILVER", "BRONZE", "NONE"};

class TourneyDialogs : public ModeMenuTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the registration and strings below use its
        // engine and locale.
        ModeMenuTest::SetUp();
        // The game's own controls are registered before any dialog is made from the layout.
        RegisterGameControls(*ovra::engine::controls.get());
        const ovra::STextStyle style = ovra::test::TestFontLocale::FontStyle();
        // "txt" and "num" fill the layout's labels with one string or one integer.
        for (const auto& [alias, text] : std::vector<std::pair<const char*, const char*>>{
                 {"txt", "%s"}, {"num", "%d"}, {"gm_trn_time_value", "%d:%02d"},
                 {"gm_trn_time_empty", "--:--"}})
            font_locale->locale().AddString({alias, text, style});
        std::string levels = "<Tourney><Levels>";
        // Levels 1 to 4 follow the buttons in page order.
        for (const auto& [button, level] : std::vector<std::pair<const char*, int>>{
                 {"TOURNEY_LEVEL_0_00", 1}, {"TOURNEY_LEVEL_0_01", 2},
                 {"TOURNEY_LEVEL_0_02", 3}, {"TOURNEY_LEVEL_1_00", 4}})
            levels += std::string("<Level button_id='") + button + "' level='" +
                      std::to_string(level) +
                      "' gold_time='60' silver_time='90' bronze_time='120'/>";
        CreateTourneyDepot(XmlElement(levels + "</Levels></Tourney>", "Tourney"));
        // All four levels are open unless a test lowers this.
        user->_trn_max_avail_level = 4;
    }

    // The player's records by level; a time below 0 is no record.
    void SetRecords(const std::vector<float>& times, CHiscores::TourneyTables others = {})
    {
        // Time i is the player's record on level i + 1. For example, {-1, 70} gives one record of
        // 70 on level 2 under the name "Ann".
        for (size_t i = 0; i < times.size(); ++i)
            if (times[i] >= 0.0f)
                others[static_cast<int>(i) + 1].push_back({user->_uuid, "Ann", times[i]});
        // Every table is sorted fastest first, the rivals' ones included, so the player's place
        // depends only on time.
        for (auto& [level, table] : others)
            std::sort(table.begin(), table.end(),
                      [](const auto& a, const auto& b) { return a.time < b.time; });
        hiscores_holder.Get()->SetTourneyTables(std::move(others));
    }

    boost::shared_ptr<CTourneyDialog> Open()
    {
        // Each call builds a new dialog from the layout, so it reads the records and level-played
        // state as they stand now.
        auto dialog = Make<CTourneyDialog>(TourneyDialogXml());
        dialog->ShowNow();
        return dialog;
    }

    static std::string Cup(const CTourneyDialog& dialog)
    {
        return kCups[dialog.GetChild<ovra::CGuiPageControl>("ID_PAGE_CUP")->GetCurrentIndex()];
    }
    // The medal pictures shown for a slot: "G", "S", "B" or "-".
    static std::string Medals(const CTourneyDialog& dialog, int slot)
    {
        std::string shown;
        for (const char* medal : {"GOLD", "SILVER", "BRONZE"}) {
            // For slot 1 the ids are "ID_GOLD_01" and so on. All three shown would give "GSB".
            char id[32];
            std::snprintf(id, sizeof id, "ID_%s_%02d", medal, slot);
            if (dialog.GetChild(id)->IsVisible())
                shown += medal[0];
        }
        return shown.empty() ? "-" : shown;
    }
    static std::string Text(const ovra::AWidgetContainer& container, const std::string& id)
    {
        const auto label = container.GetChild<ovra::CGuiLabel>(id);
        label->GetLabel().UpdateBounds();
        return label->GetLabel().GetFormattedText();
    }
    static int Alpha(const ovra::AWidgetContainer& container, const std::string& id)
    {
        const auto label = container.GetChild<ovra::CGuiLabel>(id);
        // The top byte of the label's style color is read as its alpha, 0 to 255.
        return static_cast<int>(label->GetLabel().GetLabelText()._style._color >> 24);
    }
    static const ovra::CGuiDialog& Panel(const CTourneyDialog& dialog, const std::string& id)
    {
        return *dialog.GetChild<ovra::CGuiPageControl>(id)->GetCurrentPage();
    }
    void Hover(CTourneyDialog& dialog, const std::string& id)
    {
        const auto& page = *dialog.GetChild<ovra::CGuiPageControl>("ID_LEVELS")->GetCurrentPage();
        // A level's glyph is found on the shown page first, and lock areas and other controls on
        // the dialog itself. Adding 16 puts the pointer at the middle of a 32-pixel area, in a
        // frame that takes no time.
        const auto widget = page.FindChild(id) ? page.FindChild(id) : dialog.GetChild(id);
        Frame(dialog, 0.0f, static_cast<int>(widget->GetLeft()) + 16,
              static_cast<int>(widget->GetTop()) + 16);
    }
};

TEST_F(TourneyDialogs, EachSlotShowsItsMedalAndThePageItsWorstMedalAsCup)
{
    struct Case {
        unsigned max_level;
        std::vector<float> times; // the player's records on levels 1 to 3
        const char* medals;       // slots 00 to 02
        const char* cup;
    };
    // Below 60 is gold, below 90 silver and below 120 bronze, so 120 earns no medal. The cup is
    // the worst medal on the page, and any slot without one gives NONE.
    const Case cases[] = {
        {3, {50, 55, 59.9f}, "GGG", "GOLD"},
        {3, {50, 80, 59}, "GSG", "SILVER"},
        {3, {100, 80, 59}, "BSG", "BRONZE"},
        {3, {50, -1, 59}, "G-G", "NONE"},
        {3, {50, 120, 59}, "G-G", "NONE"}, // too slow for a medal
        {2, {50, 55, 59}, "GG-", "NONE"},  // the third level is closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medals + std::string(" ") + c.cup);
        user->_trn_max_avail_level = c.max_level;
        SetRecords(c.times);
        const auto dialog = Open();
        std::string medals;
        for (int slot = 0; slot < 3; ++slot)
            medals += Medals(*dialog, slot);
        EXPECT_EQ(medals, c.medals);
        EXPECT_EQ(Cup(*dialog), c.cup);
        const auto& page = *dialog->GetChild<ovra::CGuiPageControl>("ID_LEVELS")->GetCurrentPage();
        const bool third_open = c.max_level >= 3;
        // An open level's glyph is enabled, while the lock area over it is visible only when the
        // level is closed.
        EXPECT_EQ(page.GetChild("TOURNEY_LEVEL_0_02")->IsEnabled(), third_open);
        EXPECT_EQ(dialog->GetChild("TOURNEY_LEVEL_02")->IsVisible(), !third_open);
        // Level 1 is always open, so its lock never shows.
        EXPECT_FALSE(dialog->GetChild("TOURNEY_LEVEL_00")->IsVisible());
    }
}

TEST_F(TourneyDialogs, ABetterMedalAndCupAppearAfterTheirEffects)
{
    // Level 2 went from silver to gold; the other levels of the page hold gold.
    SetRecords({50, 55, 59});
    // Level 2 is marked as the level just played, and 80 is the record it held when chosen, which
    // was silver.
    user->SetLevel(2, GAME_MODE_TOURNEY, 0);
    user->_trn_last_time = 80.0f;
    const auto dialog = Open();
    // The new medal and the cup it raises are held back until their effects play, so the slot
    // shows nothing and the cup stays the old worst medal.
    EXPECT_EQ(Medals(*dialog, 1), "-");
    EXPECT_EQ(Medals(*dialog, 0), "G");
    EXPECT_EQ(Cup(*dialog), "SILVER");
    // Opening consumes the level played and the old record, leaving -1 in both.
    EXPECT_EQ(static_cast<int>(user->GetLevel(GAME_MODE_TOURNEY, 0)), -1);
    EXPECT_FLOAT_EQ(user->_trn_last_time, -1.0f);

    dialog->PlayUpgradeEffects();
    const auto gold = dialog->GetChild<ovra::CGuiEmitter>("ID_MEDAL_GOLD_UPGRADING");
    EXPECT_TRUE(gold->IsActive());
    EXPECT_FLOAT_EQ(gold->GetLeft(), 154.0f);
    EXPECT_FLOAT_EQ(gold->GetTop(), 106.0f);
    EXPECT_FALSE(dialog->GetChild<ovra::CGuiEmitter>("ID_MEDAL_SILVER_UPGRADING")->IsActive());
    EXPECT_TRUE(dialog->GetChild<ovra::CGuiEmitter>("ID_CUP_UPGRADING")->IsActive());

    // The medal appears at MedalAppear's 0.5 second delay: nothing after 499 ms, the medal after
    // 500.
    Advance(*dialog, 499);
    EXPECT_EQ(Medals(*dialog, 1), "-");
    Advance(*dialog, 1);
    EXPECT_EQ(Medals(*dialog, 1), "G");
    EXPECT_EQ(Cup(*dialog), "SILVER");
    // The cup follows at CupAppear's 1 second delay, 1000 ms in all.
    Advance(*dialog, 500);
    EXPECT_EQ(Cup(*dialog), "GOLD");

    // Shown again: the new medal and cup at once, and nothing left to play.
    dialog->HideNow();
    dialog->ShowNow();
    // With the level played already consumed, showing again finds no upgrade, so the effect stays
    // off.
    dialog->PlayUpgradeEffects();
    EXPECT_EQ(Medals(*dialog, 1), "G");
    EXPECT_EQ(Cup(*dialog), "GOLD");
    EXPECT_FALSE(gold->IsActive());
}

TEST_F(TourneyDialogs, OnlyABetterMedalOfTheLevelPlayedIsAnUpgrade)
{
    struct Case {
        float before; // the record when the level was chosen; -1 none
        float now;
        bool upgrade;
    };
    // The medal for "before" is compared with the medal for "now": 80 silver to 55 gold, and none
    // to 100 bronze, are upgrades. 55 to 55 and 80 to 85 keep the same medal and are not.
    const Case cases[] = {{80, 55, true}, {-1, 100, true}, {55, 55, false}, {80, 85, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.now));
        SetRecords({50, c.now, 59});
        user->SetLevel(2, GAME_MODE_TOURNEY, 0);
        user->_trn_last_time = c.before;
        const auto dialog = Open();
        // An upgraded slot hides its new medal until the effect, so "-" marks an upgrade.
        EXPECT_EQ(Medals(*dialog, 1) == "-", c.upgrade);
        dialog->PlayUpgradeEffects();
        bool playing = false;
        for (const char* id : {"ID_MEDAL_GOLD_UPGRADING", "ID_MEDAL_SILVER_UPGRADING",
                               "ID_MEDAL_BRONZE_UPGRADING"})
            playing = playing || dialog->GetChild<ovra::CGuiEmitter>(id)->IsActive();
        EXPECT_EQ(playing, c.upgrade);
    }
}

TEST_F(TourneyDialogs, TurningThePageShowsItsLevelsAndCancelsAnUpgrade)
{
    // Level 4 at 100 is bronze, which makes the second page's cup BRONZE.
    SetRecords({50, 55, 59, 100});
    user->SetLevel(2, GAME_MODE_TOURNEY, 0);
    user->_trn_last_time = 80.0f;
    const auto dialog = Open();
    dialog->PlayUpgradeEffects();
    const auto levels = dialog->GetChild<ovra::CGuiPageControl>("ID_LEVELS");

    Click(*dialog, *dialog->GetChild("ID_PREV_PAGE")); // wraps to the last page
    EXPECT_EQ(levels->GetCurrentIndex(), 1u);
    // Turning the page stops the pending gold effect.
    EXPECT_FALSE(dialog->GetChild<ovra::CGuiEmitter>("ID_MEDAL_GOLD_UPGRADING")->IsActive());
    EXPECT_EQ(Medals(*dialog, 0), "B");
    EXPECT_EQ(Cup(*dialog), "BRONZE");
    Advance(*dialog, 2000);
    // The cup change still pending from the first page is dropped, so the second page's cup does
    // not change with time.
    EXPECT_EQ(Cup(*dialog), "BRONZE");

    Click(*dialog, *dialog->GetChild("ID_NEXT_PAGE")); // wraps to the first page
    EXPECT_EQ(levels->GetCurrentIndex(), 0u);
    // Back on the first page, the upgraded medal and gold cup show at once.
    EXPECT_EQ(Cup(*dialog), "GOLD");
    EXPECT_EQ(Medals(*dialog, 1), "G");
    // Turning pages never closes the dialog with a result.
    EXPECT_EQ(dialog->_result, 0);
}

TEST_F(TourneyDialogs, ClickingAnOpenLevelChoosesItWithThePlayersRecord)
{
    user->_trn_max_avail_level = 2;
    SetRecords({-1, 70});
    const auto dialog = Open();
    const auto& page = *dialog->GetChild<ovra::CGuiPageControl>("ID_LEVELS")->GetCurrentPage();

    // Level 3 is closed, so its glyph is disabled.
    Click(*dialog, *page.GetChild("TOURNEY_LEVEL_0_02")); // closed: disabled
    EXPECT_EQ(dialog->_result, 0);
    // Even a click passed straight to OnControlClick for the lock area chooses nothing.
    dialog->OnControlClick(static_cast<ovra::CGuiControl*>(dialog->GetChild("TOURNEY_LEVEL_02").get()));
    EXPECT_EQ(dialog->_result, 0);

    Click(*dialog, *page.GetChild("TOURNEY_LEVEL_0_01"));
    EXPECT_EQ(dialog->_result, CTourneyDialog::RESULT_LEVEL_CHOSEN);
    EXPECT_EQ(dialog->GetChosenLevel(), 2);
    // The chosen best time is the player's own record on that level, and -1 when the player has
    // none.
    EXPECT_FLOAT_EQ(dialog->GetChosenBestTime(), 70.0f);
    dialog->_result = 0;
    Click(*dialog, *page.GetChild("TOURNEY_LEVEL_0_00"));
    EXPECT_EQ(dialog->GetChosenLevel(), 1);
    EXPECT_FLOAT_EQ(dialog->GetChosenBestTime(), -1.0f);

    Click(*dialog, *dialog->GetChild("ID_BACK"));
    EXPECT_EQ(dialog->_result, CTourneyDialog::RESULT_BACK);
    // Backing out clears the chosen level to -1.
    EXPECT_EQ(dialog->GetChosenLevel(), -1);
}

TEST_F(TourneyDialogs, LeavingALevelTurnsItsPanelsFadeBack)
{
    SetRecords({50});
    const auto dialog = Open();
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_SELECT_LEVEL"), "ID_TEXT"), 255);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_STAT_00"), "ID_BEST_TIME"), 0);

    Hover(*dialog, "TOURNEY_LEVEL_0_00");
    // After 400 ms the panel has faded in to 0.4 × 255 = 102, and the select text has faded out to
    // 255 − 0.4 × 510 = 51.
    Advance(*dialog, 400); // in at 255 a second, out at 510 a second
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_STAT_00"), "ID_BEST_TIME"), 102);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_SELECT_LEVEL"), "ID_TEXT"), 51);

    // Left half way: both fades turn back from where they are, at the appearing speed.
    Frame(*dialog, 0.0f, 1000, 1000);
    Advance(*dialog, 200);
    // After 200 ms at 255 a second, the panel falls 102 − 51 = 51 and the text rises 51 + 51 =
    // 102.
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_STAT_00"), "ID_BEST_TIME"), 51);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_SELECT_LEVEL"), "ID_TEXT"), 102);
    Advance(*dialog, 1000);
    // Fades stop at the ends of the 0 to 255 range.
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_STAT_00"), "ID_BEST_TIME"), 0);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_SELECT_LEVEL"), "ID_TEXT"), 255);

    // Entered again once settled: a fresh fade from nothing.
    Hover(*dialog, "TOURNEY_LEVEL_0_00");
    Advance(*dialog, 200);
    // 0.2 × 255 = 51, counted from 0, not from where the last fade left off.
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_STAT_00"), "ID_BEST_TIME"), 51);
}

TEST_F(TourneyDialogs, ThePanelOfALevelTellsTheRecordsOnIt)
{
    user->_trn_max_avail_level = 3;
    CHiscores::TourneyTables others;
    others[2].push_back({{}, "Bob", 61.0f});
    // Level 2 then holds Bob at 61 ahead of Ann at 65.
    SetRecords({50, 65}, others);
    const auto dialog = Open();
    const auto shown = [&](const char* panel, const char* id) {
        return Panel(*dialog, panel).GetChild(id)->IsVisible();
    };

    Hover(*dialog, "TOURNEY_LEVEL_0_00"); // the player holds the record
    EXPECT_TRUE(shown("ID_LEVEL_STAT_00", "ID_YOU_ARE_WINNER"));
    EXPECT_FALSE(shown("ID_LEVEL_STAT_00", "ID_YOUR_BEST_TIME"));
    // 50 seconds is formatted as 0 minutes and 50 seconds through "%d:%02d".
    EXPECT_EQ(Text(Panel(*dialog, "ID_LEVEL_STAT_00"), "ID_BEST_TIME"), "0:50");
    EXPECT_EQ(Text(Panel(*dialog, "ID_LEVEL_STAT_00"), "ID_BEST_PLAYER_NAME"), "Ann");
    EXPECT_FALSE(shown("ID_LEVEL_STAT_00", "ID_NO_PLAYER_NAME"));

    Hover(*dialog, "TOURNEY_LEVEL_0_01"); // second behind Bob
    EXPECT_FALSE(shown("ID_LEVEL_STAT_01", "ID_YOU_ARE_WINNER"));
    // 65 seconds is 1:05 and Bob's 61 is 1:01.
    EXPECT_EQ(Text(Panel(*dialog, "ID_LEVEL_STAT_01"), "ID_YOUR_BEST_TIME"), "1:05");
    EXPECT_EQ(Text(Panel(*dialog, "ID_LEVEL_STAT_01"), "ID_BEST_TIME"), "1:01");
    EXPECT_EQ(Text(Panel(*dialog, "ID_LEVEL_STAT_01"), "ID_BEST_PLAYER_NAME"), "Bob");

    Hover(*dialog, "TOURNEY_LEVEL_0_02"); // no records at all
    // A missing record shows the gm_trn_time_empty text.
    EXPECT_EQ(Text(Panel(*dialog, "ID_LEVEL_STAT_02"), "ID_YOUR_BEST_TIME"), "--:--");
    EXPECT_EQ(Text(Panel(*dialog, "ID_LEVEL_STAT_02"), "ID_BEST_TIME"), "--:--");
    EXPECT_FALSE(shown("ID_LEVEL_STAT_02", "ID_BEST_PLAYER_NAME"));
    EXPECT_TRUE(shown("ID_LEVEL_STAT_02", "ID_NO_PLAYER_NAME"));
}

TEST_F(TourneyDialogs, PointingAtALockedLevelFadesInTheNotAvailablePanel)
{
    user->_trn_max_avail_level = 2;
    const auto dialog = Open();
    Hover(*dialog, "TOURNEY_LEVEL_02");
    Advance(*dialog, 2000);
    // Pointing at the lock of closed level 3 fades in the not-available panel instead of the
    // level's own panel, which stays hidden.
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_NOT_AVAILABLE"), "ID_TEXT"), 255);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_SELECT_LEVEL"), "ID_TEXT"), 0);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_STAT_02"), "ID_BEST_TIME"), 0);
    EXPECT_FALSE(Panel(*dialog, "ID_LEVEL_STAT_02").GetChild("ID_BEST_TIME")->IsVisible());

    Frame(*dialog, 0.0f, 1000, 1000);
    Advance(*dialog, 2000);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_LEVEL_NOT_AVAILABLE"), "ID_TEXT"), 0);
    EXPECT_EQ(Alpha(Panel(*dialog, "ID_SELECT_LEVEL"), "ID_TEXT"), 255);
}

TEST_F(TourneyDialogs, TheRankingShowsAsManyPlayersAsItHasRows)
{
    CHiscores::TourneyTables others;
    // Medals are counted per player across levels. Bob's 70 on level 1 is silver and his 50 on
    // level 2 is gold.
    others[1] = {{{}, "Bob", 70.0f}, {{}, "Cid", 100.0f}};
    others[2] = {{{}, "Bob", 50.0f}};
    SetRecords({50, 80, 110}, others);
    const auto dialog = Open();
    const ovra::CGuiDialog& table = Panel(*dialog, "ID_RECORDS_TABLE");
    // Ann: gold, silver, bronze; Bob: gold, silver; Cid: bronze.
    EXPECT_EQ(Text(table, "ID_NAME_00"), "Ann");
    // Ann's 50, 80 and 110 give one gold, one silver and one bronze.
    EXPECT_EQ(Text(table, "ID_GOLD_00") + Text(table, "ID_SILVER_00") + Text(table, "ID_BRONZE_00"),
              "111");
    EXPECT_EQ(Text(table, "ID_NAME_01"), "Bob");
    EXPECT_EQ(Text(table, "ID_GOLD_01"), "1");

    // The player is listed before a first record, after the rivals who have one; ranked below
    // the table's rows, the player takes its last row.
    const struct Case {
        CHiscores::TourneyTables tables;
        std::vector<std::string> rows; // empty: the row is hidden
    } cases[] = {
        {{}, {"Ann", ""}},
        {{{1, {{{}, "Cid", 100.0f}}}}, {"Cid", "Ann"}},
        {{{1, {{{}, "Bob", 70.0f}, {{}, "Cid", 100.0f}}}}, {"Bob", "Ann"}},
    };
    for (const Case& c : cases) {
        // Setting the tables directly replaces Ann's records, so in these cases the player has
        // none.
        hiscores_holder.Get()->SetTourneyTables(c.tables);
        const auto shown = Open();
        const ovra::CGuiDialog& rows = Panel(*shown, "ID_RECORDS_TABLE");
        for (size_t row = 0; row < c.rows.size(); ++row) {
            const std::string name = "ID_NAME_0" + std::to_string(row);
            SCOPED_TRACE(name + " of " + std::to_string(c.tables.size()) + " tables");
            // Name and gold labels show together, only on rows that hold a player.
            EXPECT_EQ(rows.GetChild(name)->IsVisible(), !c.rows[row].empty());
            EXPECT_EQ(rows.GetChild("ID_GOLD_0" + std::to_string(row))->IsVisible(),
                      !c.rows[row].empty());
            if (!c.rows[row].empty()) {
                EXPECT_EQ(Text(rows, name), c.rows[row]);
            }
        }
    }
}

// The time formats come from the locale's data: served the minutes and seconds only.
TEST_F(TourneyDialogs, TimeTextsServeTheLocaleFormatTwoIntegersAtMost)
{
    struct Case {
        const char* format;
        float time;
        const char* expected;
    };
    // Only two integers, minutes and seconds, are passed to the format. 59.9 truncates to 0:59,
    // and 3600 shows as 60:00. A %s takes the minutes as text, and conversions past the first two
    // are left as literal text. A negative time uses the empty text.
    const Case cases[] = {
        {"%d:%02d", 65.0f, "1:05"},        {"%d:%02d", 59.9f, "0:59"},
        {"%d:%02d", 3600.0f, "60:00"},     {"%s%n", 65.0f, "1%n"},
        {"%d:%d:%s%p", 125.0f, "2:5:%s%p"}, {"%d:%02d", -1.0f, "--:--"},
    };
    const ovra::STextStyle style = ovra::test::TestFontLocale::FontStyle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case gets a fresh locale that shares the test font and is installed as the engine's
        // locale before formatting.
        ovra::core::ref_ptr<ovra::CLocale> locale(new ovra::CLocale());
        locale->SetFont(0, font_locale->locale().GetFont(0));
        locale->AddString({"gm_trn_time_value", c.format, style});
        locale->AddString({"gm_trn_time_empty", "--:--", style});
        ovra::engine::locale->SetLocale(locale);
        EXPECT_EQ(TourneyTimeText(c.time), c.expected);
    }
    ovra::core::ref_ptr<ovra::CLocale> locale(new ovra::CLocale());
    locale->SetFont(0, font_locale->locale().GetFont(0));
    locale->AddString({"gm_trn_time_empty", "%s%n", style});
    ovra::engine::locale->SetLocale(locale);
    // The empty text is returned as written, and its conversions are not formatted.
    EXPECT_EQ(TourneyTimeText(-1.0f), "%s%n");
}

// The start-level dialog: six of the seven latching bonus buttons, at most one down.
std::string StartLevelXml()
{
    // Latching bonus buttons in one row, with OK and Back in another.
    return "<TourneyStartLevelDialog>" +
           ButtonRow({"ID_HAMMER", "ID_BOMB", "ID_FIREBALL", "ID_LIGHTNING",
                                      "ID_SUPERBOMB", "ID_MIXER"},
                                     "latch") +
           ButtonRow({"ID_OK", "ID_BACK"}, "plain", 200) +
           "</TourneyStartLevelDialog>";
}

TEST_F(TourneyDialogs, AtMostOneBonusIsTakenIntoTheLevel)
{
    const auto dialog = Make<CTourneyStartLevelDialog>(StartLevelXml());
    // With no bonus available, PrepareButtons returns false.
    EXPECT_FALSE(dialog->PrepareButtons()); // no bonus ever available: the menu skips it
    user->SetMode(GAME_MODE_ADVENTURE, 0);
    // 10, 11 and 16 are the bonuses of the hammer, the bomb and the mixer, as the clicks below
    // show. The fireball stays unavailable and disabled.
    for (int bonus : {10, 11, 16})
        user->SetResourceAvailable(bonus);
    ASSERT_TRUE(dialog->PrepareButtons());
    EXPECT_FALSE(dialog->GetChild("ID_FIREBALL")->IsEnabled());
    EXPECT_TRUE(dialog->GetChild("ID_MIXER")->IsEnabled());
    dialog->ShowNow();
    const auto button = [&](const char* id) { return dialog->GetChild<ovra::AGuiBaseButton>(id); };

    Click(*dialog, *button("ID_HAMMER"));
    EXPECT_EQ(dialog->GetSelectedBonus(), 10);
    // Choosing another bonus releases the one already down, so at most one is selected.
    Click(*dialog, *button("ID_MIXER"));
    EXPECT_EQ(dialog->GetSelectedBonus(), 16);
    EXPECT_FALSE(button("ID_HAMMER")->IsPressed());
    EXPECT_TRUE(button("ID_MIXER")->IsPressed());
    Click(*dialog, *button("ID_FIREBALL")); // disabled: takes no click
    EXPECT_EQ(dialog->GetSelectedBonus(), 16);
    // Clicking the button that is down releases it, and the selection becomes 0.
    Click(*dialog, *button("ID_MIXER")); // again: nothing selected
    EXPECT_EQ(dialog->GetSelectedBonus(), 0);
    EXPECT_FALSE(button("ID_MIXER")->IsPressed());

    Click(*dialog, *button("ID_BOMB"));
    Click(*dialog, *button("ID_OK"));
    EXPECT_EQ(dialog->_result, CTourneyStartLevelDialog::RESULT_START);
    EXPECT_EQ(dialog->GetSelectedBonus(), 11);

    // Back, then chosen again: every button released and nothing selected.
    Click(*dialog, *button("ID_BACK"));
    EXPECT_EQ(dialog->_result, CTourneyStartLevelDialog::RESULT_BACK);
    dialog->HideNow();
    // Preparing the buttons again resets every latch and the selection.
    ASSERT_TRUE(dialog->PrepareButtons());
    dialog->ShowNow();
    EXPECT_FALSE(button("ID_BOMB")->IsPressed());
    EXPECT_EQ(dialog->GetSelectedBonus(), 0);
}

} // namespace
