/*
 * Builds the small dialogs of the tourney, blitz and extras flows from inline XML for the profile
 * "Ann" and drives them as a player would: clicks on buttons or points, showing and hiding,
 * frames, and changes to the user's mode and the hiscores. SetUp prepares everything the dialogs
 * read before any of them exists. Each test then builds its dialog through Make and reads the
 * outcome from the dialog's `_result` field or its labels, pages, winders and emitters. A test
 * that clicks resets `_result` to 0 before its next click.
 */
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/blitz_dialogs.h"
#include "Scenes/Game/extras_dialogs.h"
#include "Scenes/Game/tourney_end_dialogs.h"
#include "User/game_mode.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game_controls.h"

#include "game/menu_dialog_fixture.h"
#include "game/test_particle_effects.h"

#include "engine/controls.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/winder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The small dialogs of the tourney, blitz and extras flows, for the player "Ann".
class ModeDialogs : public MenuDialogTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first; the effects, control types, user and hiscores below are
        // added on top of it.
        MenuDialogTest::SetUp();
        // Loaded before any dialog with an EMITTER control is built from its XML.
        LoadEffects(ovra::test::kTestParticleEffects);
        RegisterGameControls(*ovra::engine::controls.get());
        MakeUser();
        user_profiles_holder.Create(0u, "profiles.xml", nullptr, nullptr);
        // The profile name is what the extras dialog later shows as the holder of a best time.
        user_profiles_holder.Get()->AddUser("Ann", false);
        user_profiles_holder.Get()->SetCurUser("Ann");
        // Kept so the tests can change the current user's mode, levels and runs directly.
        user = user_holder.Get();
        // Created with no adventure time, which is why the extras test first sees "None".
        hiscores_holder.Create("hiscores.xml", nullptr, nullptr);
        // Minutes and two-digit seconds: 65 seconds prints as "1:05", 0 as "0:00".
        font_locale->locale().AddString(
            ovra::SLabelText{"time", "%d:%02d", ovra::test::TestFontLocale::FontStyle()});
    }

    template <class Dialog>
    boost::shared_ptr<Dialog> Make(const std::string& xml)
    {
        // Parses the XML with Element and constructs the dialog type from it; every dialog in
        // these tests is made this way.
        return boost::make_shared<Dialog>(Element(xml));
    }

    // Null until SetUp has made the user.
    CUser* user = nullptr;
};

// One plain button per id on the row at top 300, 40 apart: {"ID_MENU", "ID_PLAY"} gives lefts 0
// and 40, so each id is a separate button.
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

// Its page ids are cup ids, and ID_OTHER is a second button that should leave the result alone.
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

// The labels, winders and OK button all sit inside page P of ID_BOX, so the test looks them up on
// that page.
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
    // The type is passed as a `std::type_identity` tag so one generic lambda can build any dialog
    // type; ID_OTHER is added to each list, and the ids are captured by value so the factory
    // outlives this call.
    const auto plain = [&](auto tag, std::vector<std::string> ids) {
        using Dialog = typename decltype(tag)::type;
        ids.push_back("ID_OTHER");
        return [this, ids] {
            return boost::shared_ptr<ovra::CGuiDialog>(
                Make<Dialog>("<Dialog id=\"D\">" + Buttons(ids) + "</Dialog>"));
        };
    };
    // The results each button should set; the last two dialogs come from their own XML.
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
            // Each case builds its dialog once, so both answers in a case are checked on the same
            // dialog.
            EXPECT_EQ(result, dialog->_result) << dialog->GetId() << " " << id;
            // Only dialogs that have ID_OTHER get the extra click; the restart dialog has none.
            if (dialog->FindChild("ID_OTHER")) {
                PanelSceneTest::Click(*dialog, "ID_OTHER");
                EXPECT_EQ(result, dialog->_result) << "another control changes nothing";
            }
            // Cleared so the next button's result cannot be mistaken for this one.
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
        // ShowCup picks the page whose id equals the cup's id; silver goes first so the second
        // showing has to switch pages.
        dialog->ShowCup(won);
        EXPECT_EQ(cup, dialog->GetChild<ovra::CGuiPageControl>("ID_CUPS")->GetCurrentPage()->GetId());
        // The effect is checked only after a frame.
        Frame(*dialog);
        EXPECT_TRUE(effect->IsActive()) << cup;
        effect->Stop();
        // A second frame after stopping checks that the effect is not restarted within the same
        // showing.
        Frame(*dialog);
        EXPECT_FALSE(effect->IsActive()) << cup << ": started again in the same showing";
        // Hidden so the next ShowCup is a new showing.
        dialog->HideNow();
    }
}

// Page 1 tells that a restart goes back to the first level, page 0 to the cup's level.
TEST_F(ModeDialogs, RestartDialogTellsWhereTheRunRestarts)
{
    // The dialog reads the run of the mode's difficulty, so the start level is set on the hard
    // run.
    user->SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_HARD);
    const auto dialog = Make<CBlitzRestartDialog>(kRestartDialog);
    for (const auto& [start_level, page] :
         std::vector<std::pair<unsigned, const char*>>{{1, "TO_FIRST"}, {6, "TO_CUP"}, {1, "TO_FIRST"}}) {
        // A start level of 1 should give TO_FIRST, 6 should give TO_CUP; returning to 1 checks
        // that the page switches back.
        user->_blitz[BLITZ_DIFFICULTY_HARD].start_level = start_level;
        // The page is checked after a fresh showing.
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
    // A release while hidden must leave the result at 0.
    dialog->OnLeftUp();
    EXPECT_EQ(0, dialog->_result) << "hidden";
    dialog->ShowNow();
    // A point inside the image placed at (100, 100).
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
    // One frame after the level advances, the label follows from "1" to "2".
    user->NextLevel(0, 0);
    Frame(*panel);
    EXPECT_EQ("2", LabelText(*panel, "ID_LEVEL"));
}

// The adventure's best time of the level's number, to the nearest second; "None" without one.
TEST_F(ModeDialogs, ExtrasLevelCompleteShowsTheBestTimeAndThisPlay)
{
    user->SetMode(GAME_MODE_EXTRAS, 0);
    user->StartExtras();
    // Level 2 is the level number whose adventure time is set below.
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

    // 64.6 s is rounded to 65 s and shows as "1:05".
    hiscores_holder.Get()->SetAdventureTime(2, 64.6f);
    // Hidden first so the second call is a fresh showing that reads the new best time.
    dialog->HideNow();
    dialog->ShowWithStatistics(&statistics);
    EXPECT_EQ("1:05 Ann", LabelText(box, "ID_BEST_TIME_S") + " " + LabelText(box, "ID_BEST_TIME_NAME_S"));
    // (10, 310) falls on ID_OK at (0, 300) inside the page.
    Click(*dialog, 10, 310);
    EXPECT_EQ(CExtrasLevelCompleteDialog::RESULT_OK, dialog->_result) << "its button is in the page";
}

} // namespace
