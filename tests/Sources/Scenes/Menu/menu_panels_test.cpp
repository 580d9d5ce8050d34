/*
 * Exercises the menu's top and bottom panels, each built from dialog text written inline here,
 * through a fixture that loads test particle effects and makes a current player, Ann, in fresh
 * profiles. Tests change the player's flags and then refresh or re-show a panel, since the panels
 * read those flags when shown or refreshed. Time passes only through Frame calls with explicit
 * seconds, so each delay and fade is traced step by step. Pixels drawn with DrawFrame check which
 * control lies on top. One standalone test checks how delays in seconds become whole milliseconds.
 */
#include "menu_dialog_fixture.h"

#include "Scenes/Common/timer_durations.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game/test_particle_effects.h"
#include "game_controls.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "engine/values.h"
#include "gui/controls/base_button.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Returns the top panel's text with the flying sprite's attributes spliced in, so each test
// chooses the flight. The trophy back image, the trophy button and the flight's end point all sit
// at 300, 350, so one pixel there shows which is drawn last.
std::string TopPanel(const std::string& sprite_attributes)
{
    return R"(<Dialog id="TopMenuPanel">
  <Settings>
    <TrophyButtonAppear button_delay="0.5">
      <Sprite alias="gold" )" +
           sprite_attributes + R"(/>
      <Emitter alias="spark" offset="300, 350"/>
      <Emitter alias="dot" offset="310, 350" delay="0.2"/>
    </TrophyButtonAppear>
  </Settings>
  <Control type="LABEL" id="ID_WELCOME" string="welcome" left="10" top="10"/>
  <Control type="IMAGE" id="ID_TROPHY_ROOM_BACK" sprite="grey" left="300" top="350"/>
  <Control type="BUTTON" id="ID_TROPHY_ROOM" kind="plain" left="300" top="350"/>
  <Control type="IMAGE" id="ID_BEST_CITY" sprite="green" left="400" top="350"/>
  <Control type="BUTTON" id="ID_CHANGE_USER" kind="plain" left="440" top="10"/>
  <Control type="BUTTON" id="ID_EXTRAS" kind="plain" left="480" top="10"/>
  <Control type="BUTTON" id="ID_INTRO" kind="plain" left="520" top="10"/>
  <Control type="LABEL" id="ID_VERSION" string="version" left="600" top="10"/>
</Dialog>)";
}

// From (100, 300) to (300, 350) in 0.1 s. At 0.05 s the sprite is halfway, at x 200 and y 325, and
// at 0.1 s it lands on the trophy button.
const std::string kFlight = R"(start_offset="100, 300" end_offset="300, 350" move_time="0.1")";

// The mode buttons at y 500, their lock images over them; more games and its picture.
const char* const kBottomPanel = R"(<Dialog id="BottomMenuPanel">
  <Settings><UnlockButtons disappear_time="0.2" delay="1.5" tourney_sound="" blitz_sound=""/></Settings>
  <Control type="BUTTON" id="ID_PLAY" kind="plain" left="100" top="500"/>
  <Control type="BUTTON" id="ID_TOURNEY" kind="plain" left="200" top="500"/>
  <Control type="IMAGE" id="ID_TOURNEY_LOCK_IMG" sprite="red" left="200" top="540"/>
  <Control type="EMITTER" id="ID_TOURNEY_UNLOCK_EMITTER" emitter="spark" left="200" top="500"/>
  <Control type="BUTTON" id="ID_BLITZ" kind="plain" left="300" top="500"/>
  <Control type="IMAGE" id="ID_BLITZ_LOCK_IMG" sprite="red" left="300" top="540"/>
  <Control type="EMITTER" id="ID_BLITZ_UNLOCK_EMITTER" emitter="spark" left="300" top="500"/>
  <Control type="BUTTON" id="ID_OPTIONS" kind="plain" left="400" top="500"/>
  <Control type="BUTTON" id="ID_HELP" kind="plain" left="440" top="500"/>
  <Control type="BUTTON" id="ID_MORE_GAMES" kind="plain" left="480" top="500"/>
  <Control type="IMAGE" id="ID_MORE_GAMES_IMG" sprite="gold" left="480" top="540"/>
  <Control type="BUTTON" id="ID_EXIT" kind="plain" left="520" top="500"/>
  <Hint control_id="ID_TOURNEY_LOCK_IMG">
    <Control type="LABEL" id="ID_HINT" string="progress" left="200" top="580"/>
  </Hint>
</Dialog>)";

// Panel tests that need a current player and the particle effects that the panels' emitters and
// flying sprite use.
class MenuPanels : public MenuDialogTest {
protected:
    void SetUp() override
    {
        MenuDialogTest::SetUp();
        LoadEffects(ovra::test::kTestParticleEffects);
        user = &MakeUser();
        // Ann is added and made current, so the greeting can read "Hello Ann".
        profiles = user_profiles_holder.Create(0u, "profiles.xml", nullptr, nullptr);
        profiles->AddUser("Ann", false);
        profiles->SetCurUser("Ann");
    }

    // Calls the panel's click handler directly with the found control, with no pointer and no hit
    // testing. The id must exist in the panel text.
    static void ClickControl(ovra::CGuiDialog& panel, const std::string& id)
    {
        panel.OnControlClick(static_cast<ovra::CGuiControl*>(panel.FindChild(id).get()));
    }
    // Dereferences the found child, so it only takes ids that exist in the panel text.
    static bool Visible(const ovra::CGuiDialog& panel, const std::string& id)
    {
        return panel.FindChild(id)->IsVisible();
    }

    // Set in SetUp. Tests write the player's flags here before refreshing or re-showing a panel.
    CUser* user = nullptr;
    CUserProfiles* profiles = nullptr;
};

TEST_F(MenuPanels, TopPanelGreetsThePlayerAndShowsTheButtonsThePlayerHasEarned)
{
    // The version value must exist before the panel is built for the panel to show it.
    ovra::engine::values->CreateValue("game_version", ovra::core::variant("1.2"));
    const auto panel = boost::make_shared<CTopMenuPanel>(Element(TopPanel(kFlight)));
    panel->UpdateUserInfo();
    EXPECT_EQ(LabelText(*panel, "ID_WELCOME"), "Hello Ann");
    EXPECT_EQ(LabelText(*panel, "ID_VERSION"), "v1.2");
    for (const char* id : {"ID_TROPHY_ROOM_BACK", "ID_TROPHY_ROOM", "ID_BEST_CITY"})
        EXPECT_FALSE(Visible(*panel, id)) << id;

    // The trophy controls need both the shown flag and a best city with at least one construction.
    // HideNow and ShowNow make the panel read them again.
    user->_was_menu_trophy_button_shown = true;
    user->_best_city.constructions["tower"] = {};
    panel->HideNow();
    panel->ShowNow();
    for (const char* id : {"ID_TROPHY_ROOM_BACK", "ID_TROPHY_ROOM", "ID_BEST_CITY"})
        EXPECT_TRUE(Visible(*panel, id)) << id;

    Frame(*panel);
    DrawFrame([&] { panel->IRenderableRender(); });
    // The greeting's box must hold more than 40 lit pixels, so some text was really drawn.
    EXPECT_GT(CountLit({{10, 10, 120, 40}}).inside, 40) << "the greeting";
    // Eight pixels into each image, the grey trophy back and the green best city show their
    // sprites' colours.
    EXPECT_EQ(FrameRgb(308, 358), kGrey);
    EXPECT_EQ(FrameRgb(408, 358), kGreen);
}

// A build without a version, or with an empty one, shows no version line, also after the
// panel has been hidden and shown again.
TEST_F(MenuPanels, TopPanelShowsNoVersionLineWithoutAVersion)
{
    // The first pass never creates the value. The second creates it empty. Both must leave the
    // line hidden.
    for (const bool empty_value : {false, true}) {
        SCOPED_TRACE(empty_value ? "empty version" : "no version");
        if (empty_value)
            ovra::engine::values->CreateValue("game_version", ovra::core::variant(""));
        const auto panel = boost::make_shared<CTopMenuPanel>(Element(TopPanel(kFlight)));
        EXPECT_FALSE(Visible(*panel, "ID_VERSION"));
        panel->HideNow();
        panel->ShowNow();
        EXPECT_FALSE(Visible(*panel, "ID_VERSION"));
    }
}

// Each panel numbers its buttons' results from 4 upward in its own order. A label, the intro
// button and a lock image give 0.
TEST_F(MenuPanels, PanelClicksGiveTheirResults)
{
    const auto top = boost::make_shared<CTopMenuPanel>(Element(TopPanel(kFlight)));
    const auto bottom = boost::make_shared<CBottomMenuPanel>(Element(kBottomPanel));
    const struct {
        ovra::CGuiDialog* panel;
        const char* id;
        int result;
    } cases[] = {
        {top.get(), "ID_BEST_CITY", 4},   {top.get(), "ID_CHANGE_USER", 5},
        {top.get(), "ID_TROPHY_ROOM", 6}, {top.get(), "ID_EXTRAS", 7},
        {top.get(), "ID_WELCOME", 0},     {top.get(), "ID_INTRO", 0},
        {bottom.get(), "ID_PLAY", 4},     {bottom.get(), "ID_TOURNEY", 5},
        {bottom.get(), "ID_BLITZ", 6},    {bottom.get(), "ID_OPTIONS", 7},
        {bottom.get(), "ID_HELP", 8},     {bottom.get(), "ID_MORE_GAMES", 9},
        {bottom.get(), "ID_EXIT", 10},    {bottom.get(), "ID_TOURNEY_LOCK_IMG", 0},
    };
    for (const auto& c : cases) {
        // Reset before each click, so a control that sets nothing reads 0 rather than the previous
        // result.
        c.panel->_result = 0;
        ClickControl(*c.panel, c.id);
        EXPECT_EQ(c.panel->_result, c.result) << c.id;
    }
    EXPECT_TRUE(top->GetFlyingSprite()) << "ID_INTRO starts the trophy button's flight";
}

// After 0.1 s the sprite has landed. The button then waits its 0.5 s button_delay: 0.45 s later it
// is still hidden, and 0.05 s more ends the flight and shows it.
TEST_F(MenuPanels, TrophyButtonFliesLandsAndComesBackAfterTheButtonDelay)
{
    user->_was_menu_trophy_button_shown = true;
    const auto panel = boost::make_shared<CTopMenuPanel>(Element(TopPanel(kFlight)));
    // Appearing hides the trophy button first; the flight shows it again at its end.
    panel->AppearTrophyButton();
    EXPECT_FALSE(Visible(*panel, "ID_TROPHY_ROOM"));
    Frame(*panel, 0.05f);
    const auto& sprite = panel->GetFlyingSprite();
    ASSERT_TRUE(sprite);
    // 200 across and 50 down in 0.1 s: 2000 units a second along the longer axis.
    EXPECT_FLOAT_EQ(sprite->GetX(), 200.0f);
    EXPECT_FLOAT_EQ(sprite->GetY(), 325.0f);
    EXPECT_FALSE(panel->HasLandingEmitters());
    Frame(*panel, 0.05f);
    EXPECT_FLOAT_EQ(sprite->GetX(), 300.0f);
    EXPECT_TRUE(panel->HasLandingEmitters()) << "the burst of the landing";

    DrawFrame([&] { panel->IRenderableRender(); });
    // At the landing point the gold sprite covers the grey back image drawn at the same place.
    EXPECT_EQ(FrameRgb(308, 358), kGold) << "the sprite lies over the panel's controls";

    Frame(*panel, 0.45f);
    EXPECT_TRUE(panel->GetFlyingSprite()) << "still 50 ms to wait";
    EXPECT_FALSE(Visible(*panel, "ID_TROPHY_ROOM"));
    Frame(*panel, 0.05f);
    EXPECT_FALSE(panel->GetFlyingSprite());
    EXPECT_TRUE(Visible(*panel, "ID_TROPHY_ROOM"));
    EXPECT_TRUE(Visible(*panel, "ID_TROPHY_ROOM_BACK"));
}

// A flight of no time or no length lands in the first update; neither leaves the sprite off
// its end point (a time of 0 would divide by zero).
TEST_F(MenuPanels, AFlightOfNoTimeOrNoLengthLandsAtItsEndAtOnce)
{
    // A zero time, a negative time, and a flight whose start and end are the same point.
    for (const std::string& attributes :
         {std::string(R"(start_offset="100, 300" end_offset="300, 350" move_time="0")"),
          std::string(R"(start_offset="100, 300" end_offset="300, 350" move_time="-1")"),
          std::string(R"(start_offset="300, 350" end_offset="300, 350" move_time="0.1")")}) {
        const auto panel = boost::make_shared<CTopMenuPanel>(Element(TopPanel(attributes)));
        panel->AppearTrophyButton();
        Frame(*panel, 0.01f);
        ASSERT_TRUE(panel->GetFlyingSprite()) << attributes;
        EXPECT_EQ(panel->GetFlyingSprite()->GetX(), 300.0f) << attributes;
        EXPECT_EQ(panel->GetFlyingSprite()->GetY(), 350.0f) << attributes;
        EXPECT_TRUE(panel->HasLandingEmitters()) << attributes;
    }
}

// MillisecondsCut truncates and MillisecondsRounded rounds. 0.6 ms cuts to 0 but rounds to 1,
// while 0.5 ms gives 0 in both. A negative or NaN value gives 0, and 1e10 s is held at 2147483647.
TEST(MenuPanelDelays, DelaysFromDataBecomeWholeMilliseconds)
{
    const struct {
        float seconds;
        uint32_t cut, rounded;
    } cases[] = {
        {1.5f, 1500, 1500},     {0.0005f, 0, 0},  {0.0004f, 0, 0},
        {0.0006f, 0, 1},        {-2.0f, 0, 0},    {std::nanf(""), 0, 0},
        {1e10f, 2147483647u, 2147483647u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MillisecondsCut(c.seconds), c.cut) << c.seconds;
        EXPECT_EQ(MillisecondsRounded(c.seconds), c.rounded) << c.seconds;
    }
}

// Without the shown flags both mode buttons are disabled in state 3 with their locks visible. With
// them, the buttons are enabled in state 0 and the locks are hidden. More games stays hidden
// unless for_quor_site is set.
TEST_F(MenuPanels, ModeButtonsFollowThePlayersFlags)
{
    const auto panel = boost::make_shared<CBottomMenuPanel>(Element(kBottomPanel));
    const auto state = [&](const char* id) {
        const auto button = panel->GetChild<ovra::AGuiBaseButton>(id);
        return std::make_pair(button->IsEnabled(), button->GetState());
    };
    panel->Refresh();
    for (const char* id : {"ID_TOURNEY", "ID_BLITZ"})
        EXPECT_EQ(state(id), std::make_pair(false, 3)) << id;
    for (const char* id : {"ID_TOURNEY_LOCK_IMG", "ID_BLITZ_LOCK_IMG"})
        EXPECT_TRUE(Visible(*panel, id)) << id;
    EXPECT_FALSE(Visible(*panel, "ID_MORE_GAMES")) << "switched off by for_quor_site";
    EXPECT_FALSE(Visible(*panel, "ID_MORE_GAMES_IMG"));

    user->_was_menu_tourney_button_shown = true;
    user->_was_menu_blitz_button_shown = true;
    panel->Refresh();
    for (const char* id : {"ID_TOURNEY", "ID_BLITZ"})
        EXPECT_EQ(state(id), std::make_pair(true, 0)) << id;
    for (const char* id : {"ID_TOURNEY_LOCK_IMG", "ID_BLITZ_LOCK_IMG"})
        EXPECT_FALSE(Visible(*panel, id)) << id;
}

TEST_F(MenuPanels, ALockedModeButtonAnswersOnlyAfterItsUnlock)
{
    // Set before the panel is built, so more games shows.
    ovra::engine::values->CreateValue("for_quor_site", ovra::core::variant(1));
    const auto panel = boost::make_shared<CBottomMenuPanel>(Element(kBottomPanel));
    EXPECT_TRUE(Visible(*panel, "ID_MORE_GAMES"));
    panel->Refresh();
    // The point 210, 510 lies on the tourney button, which starts at 200, 500.
    Click(*panel, 210, 510);
    EXPECT_EQ(panel->_result, 0) << "locked";

    user->_was_menu_tourney_button_shown = true; // as the menu sets it when it starts
    panel->StartTourneyUnlock();
    // The unlock waits for the 1.5 s delay, so 1.45 s leaves the button disabled and 0.05 s more
    // enables it.
    Frame(*panel, 1.45f);
    EXPECT_FALSE(panel->GetChild("ID_TOURNEY")->IsEnabled()) << "waiting 1.5 s";
    Frame(*panel, 0.05f);
    EXPECT_TRUE(panel->GetChild("ID_TOURNEY")->IsEnabled());
    EXPECT_TRUE(Visible(*panel, "ID_TOURNEY_UNLOCK_EMITTER"));
    EXPECT_TRUE(Visible(*panel, "ID_TOURNEY_LOCK_IMG")) << "fading";
    Frame(*panel, 0.05f); // the fade runs from the frame of the unlock on
    // By now 0.1 s of the 0.2 s fade has run, counting the unlocking frame, so the lock is about
    // half transparent.
    EXPECT_NEAR(panel->GetChild<ovra::CGuiImage>("ID_TOURNEY_LOCK_IMG")->GetSprite()->GetTransparency(),
                0.5f, 0.01f);
    // These two frames carry the fade past its 0.2 s, after which the lock image is hidden.
    Frame(*panel, 0.15f);
    Frame(*panel, 0.05f);
    EXPECT_FALSE(Visible(*panel, "ID_TOURNEY_LOCK_IMG")) << "faded away";
    // Each unlock opens only its own button; blitz stays locked.
    EXPECT_FALSE(panel->GetChild("ID_BLITZ")->IsEnabled());

    Click(*panel, 210, 510);
    EXPECT_EQ(panel->_result, CBottomMenuPanel::RESULT_TOURNEY);
}

// An unlock delay under half a millisecond is no wait, and a fade of no time ends at once.
TEST_F(MenuPanels, AnUnlockOfNoDelayAndNoFadeTimeOpensTheButtonInTheNextFrames)
{
    std::string panel_text = kBottomPanel;
    const std::string timing = R"(disappear_time="0.2" delay="1.5")";
    // 0.0005 s rounds to 0 ms, as the delay test shows, so there is no wait; the zero
    // disappear_time makes the fade instant.
    panel_text.replace(panel_text.find(timing), timing.size(),
                       R"(disappear_time="0" delay="0.0005")");
    const auto panel = boost::make_shared<CBottomMenuPanel>(Element(panel_text));
    panel->Refresh();
    panel->StartBlitzUnlock();
    // One zero-length frame is enough to unlock. The lock is then fully transparent, and the next
    // frame hides it.
    Frame(*panel, 0.0f);
    EXPECT_TRUE(panel->GetChild("ID_BLITZ")->IsEnabled());
    const float transparency =
        panel->GetChild<ovra::CGuiImage>("ID_BLITZ_LOCK_IMG")->GetSprite()->GetTransparency();
    EXPECT_EQ(transparency, 1.0f);
    Frame(*panel, 0.0f);
    EXPECT_FALSE(Visible(*panel, "ID_BLITZ_LOCK_IMG"));
}

TEST_F(MenuPanels, TheTourneyLockHintTellsTheAdventureScoreAndTheLevelsWonInAnyMode)
{
    // The hint label's format takes two numbers: the adventure score, then the levels counted by
    // the event that opens the tourney.
    font_locale->locale().AddString(
        ovra::SLabelText{"progress", "%d, %d of 10", ovra::test::TestFontLocale::FontStyle()});
    CUserEventDepot& events = *user_event_depot_holder.Create(Element(
        R"(<UserEvents><UserEvent id="open" lifespan="profile" available_by_default="1">
             <If type="IF_PLAYER_COMPLETE_LEVELS" amount="10"/>
             <Then type="THEN_GAME_MODE_AVAILABLE" id="tourney"/></UserEvent></UserEvents>)"));
    // Seven of the ten completed levels the event's condition asks for.
    events.FindEvent("open")->if_counter = 7;
    // The score is added in adventure mode, then the player is switched to blitz difficulty 2.
    // Reading the hint must leave that mode and difficulty as they were.
    user->SetMode(GAME_MODE_ADVENTURE, 0);
    user->AddCounter(COUNTER_SCORE, 1234);
    user->SetMode(GAME_MODE_BLITZ, 2);
    const auto panel = boost::make_shared<CBottomMenuPanel>(Element(kBottomPanel));
    panel->GetHinter().ShowHint("ID_TOURNEY_LOCK_IMG");
    ASSERT_TRUE(panel->GetHinter().GetHint());
    EXPECT_EQ(LabelText(*panel->GetHinter().GetHint(), "ID_HINT"), "1234, 7 of 10");
    // The event depot created here is destroyed before the checks on the player, so it does not
    // outlive this test.
    user_event_depot_holder.Destroy();
    EXPECT_EQ(user->_game_mode, GAME_MODE_BLITZ);
    EXPECT_EQ(user->_blz_difficulty, 2);
}

// A locked button takes no hover: the area laid over it while it is locked tells the lock's
// hint when the pointer rests on the button, and goes with the lock.
TEST_F(MenuPanels, RestingOnALockedModeButtonTellsWhatOpensIt)
{
    // The game's control types are registered before this panel text is parsed.
    RegisterGameControls(*ovra::engine::controls.get());
    std::string panel_text = kBottomPanel;
    const std::string button =
        R"(<Control type="BUTTON" id="ID_BLITZ" kind="plain" left="300" top="500"/>)";
    // Adds a 24 by 24 area right after the blitz button, covering it, and a hint for that area
    // before the dialog's end.
    panel_text.replace(
        panel_text.find(button), button.size(),
        button +
            R"(<Control type="AREA" id="ID_BLITZ_LOCK_AREA" left="300" top="500" width="24" height="24"/>)");
    panel_text.replace(
        panel_text.find("</Dialog>"), 9,
        R"(<Hint control_id="ID_BLITZ_LOCK_AREA"><Control type="LABEL" id="ID_HINT" string="name" left="300" top="580"/></Hint></Dialog>)");
    const auto panel = boost::make_shared<CBottomMenuPanel>(Element(panel_text));
    panel->Refresh();
    // The pointer rests on the locked blitz button for 16 frames, long enough for the area's hint
    // to appear.
    input->MoveTo(310, 510);
    for (int frame = 0; frame < 16; ++frame)
        Frame(*panel);
    ASSERT_TRUE(panel->GetHinter().GetHint()) << "no hint over the locked button";
    EXPECT_TRUE(panel->GetHinter().GetHint()->FindChild("ID_HINT"));

    // Once the flag is set and the panel refreshed, the area is hidden, so the click at the same
    // point reaches the now open button.
    user->_was_menu_blitz_button_shown = true;
    panel->Refresh();
    EXPECT_FALSE(Visible(*panel, "ID_BLITZ_LOCK_AREA"));
    Click(*panel, 310, 510);
    EXPECT_EQ(panel->_result, CBottomMenuPanel::RESULT_BLITZ);
}

} // namespace
