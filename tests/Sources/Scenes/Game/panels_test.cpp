/*
 * Builds the game's time, bonus and top panels from XML through the PanelSceneTest fixture and
 * checks their behaviour and drawing. The kinds in kPanelKinds give every control a solid colour,
 * so FrameRgb at a chosen pixel tells which control, look or state was drawn there. The bonus
 * panel talks to the scene through FieldStandIn: the tests set its fields, and its calls list
 * records what the panel asked for. Step shows a panel the first time and afterwards only advances
 * it. The user made in SetUp holds the counters, modes and flags the panels read.
 */
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/GameField/level_play_statistics.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/bonus_panel_host.h"
#include "Scenes/Game/time_game_panel.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game/test_particle_effects.h"

#include "game/offline_media.h"
#include "game/panel_scene_fixture.h"
#include "test_rgb.h"
#include "test_sounds.h"

#include "engine/values.h"
#include "gui/controls/image.h"
#include "gui/controls/progress_bar.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every kind the test panels use; each draws a solid colour, so a pixel's colour tells what covers
// it. The resource indicator's states 0 to 3 draw green, red, blue and gold.
const char* const kPanelKinds = R"(
  <Panels><Panel kind="plate" texture="blue">
    <Glass tex_rect="0, 0, 4, 4" margins="0, 0, 0, 0"/></Panel></Panels>
  <Buttons><Button kind="plain" width="24" height="24"/></Buttons>
  <ProgressBars>
    <ProgressBar kind="time" type="LINEAR"><Discretes><Discrete sprite="blue"/></Discretes></ProgressBar>
    <ProgressBar kind="charge" type="LINEAR"><Discretes><Discrete sprite="green"/></Discretes></ProgressBar>
  </ProgressBars>
  <Indicators>
    <Indicator kind="charge"><State index="0" visible_when_zero="1">
      <ProgressBar kind="charge" offset="0,0" width="40" height="8"/></State></Indicator>
    <Indicator kind="resource">
      <State index="0" visible_when_zero="1"><Icon sprite="green"/></State>
      <State index="1" visible_when_zero="1"><Icon sprite="red"/></State>
      <State index="2" visible_when_zero="1"><Icon sprite="blue"/></State>
      <State index="3" visible_when_zero="1"><Icon sprite="gold"/></State></Indicator>
  </Indicators>)";

// The time panel: both layouts, the bars 200 wide.
const char* const kTimePanel = R"(<Dialog id="TimePanel">
  <Settings time_left_hint_offset="5, -10"/>
  <Control type="PAGECONTROL" id="ID_PAGES" left="0" top="0">
    <Page id="ADV_AND_TRN">
      <Control type="PROGRESSBAR" id="ID_TIME_LEFT" kind="time" left="20" top="400" width="200" height="10"/>
      <Control type="PROGRESSBAR" id="ID_TIME_LEFT_1" kind="time" left="20" top="420" width="200" height="10"/>
      <Control type="EMITTER" id="ID_BNS_TIME_WATER" emitter="dot" left="40" top="450"/>
    </Page>
    <Page id="BLITZ">
      <Control type="PROGRESSBAR" id="ID_TIME_LEFT" kind="time" left="300" top="400" width="200" height="10"/>
      <Control type="PROGRESSBAR" id="ID_TIME_LEFT_1" kind="time" left="300" top="420" width="200" height="10"/>
      <Control type="EMITTER" id="ID_BNS_TIME_WATER" emitter="dot" left="320" top="450"/>
    </Page>
  </Control>
  <Control type="BUTTON" id="ID_HELP" kind="plain" left="600" top="400"/>
  <Control type="BUTTON" id="ID_MENU" kind="plain" left="640" top="400"/>
</Dialog>)";

// Builds the five controls of one slot at x left: a grey back image, a charge indicator at y 240,
// a button, a gold highlight, and a ring emitter at y 280. The back, button and highlight all sit
// at y 200. Ids end in the slot number with a zero in front, so slot 2 gives ID_BTN_02, and the
// indicator reads the game value that CUser names for 9 + slot.
std::string BonusSlot(int slot, int left)
{
    const std::string n = "0" + std::to_string(slot);
    const std::string at = "left=\"" + std::to_string(left) + "\" top=\"200\"";
    return "<Control type=\"IMAGE\" id=\"ID_BACK_" + n + "\" sprite=\"grey\" " + at + "/>" +
           "<Control type=\"INDICATOR\" id=\"ID_PROGRESS_" + n + "\" kind=\"charge\" value=\"" +
           CUser::GetGameValueName(9 + slot) + "\" left=\"" + std::to_string(left) +
           "\" top=\"240\"/>" + "<Control type=\"BUTTON\" id=\"ID_BTN_" + n +
           "\" kind=\"plain\" " + at + "/>" + "<Control type=\"IMAGE\" id=\"ID_HIGHLIGHT_" + n +
           "\" sprite=\"gold\" " + at + "/>" + "<Control type=\"EMITTER\" id=\"ID_RING_" + n +
           "\" emitter=\"spark\" left=\"" + std::to_string(left) + "\" top=\"280\"/>";
}

// Slots 1 to 4 of the bonus panel, 60 pixels apart from x 20.
std::string BonusPanel(const std::string& attributes)
{
    // The attributes go into the Dialog tag, as bonus_ready_blink_period does in the blink tests;
    // the four slots sit at x 20, 80, 140 and 200.
    std::string text = "<Dialog id=\"BonusPanel\" " + attributes + ">";
    for (int slot = 1; slot <= 4; ++slot)
        text += BonusSlot(slot, 20 + 60 * (slot - 1));
    return text + "</Dialog>";
}

// The danger settings shorten the period from 2 s at 30 s left to 0.5 s at 10 s left. The four
// resource indicators sit 100 apart, starting at x 100.
const char* const kTopPanel = R"(<Dialog id="GameTopPanel">
  <Settings>
    <Danger start_time="30" end_time="10" start_period="2" end_period="0.5" delay_before_sound="0.2"/>
    <NoResourceBlink period="0.5" count="2"/>
    <SmallFontResourceStartValue value="1000"/>
  </Settings>
  <Control type="IMAGE" id="ID_BACK_IMG_GAME" sprite="grey" left="0" top="0"/>
  <Control type="IMAGE" id="ID_BACK_IMG_SHOP" sprite="red" left="0" top="0"/>
  <Control type="INDICATOR" id="ID_RESOURCE_1" kind="resource" value="GV_RESOURCE_1" left="100" top="40"/>
  <Control type="INDICATOR" id="ID_RESOURCE_2" kind="resource" value="GV_RESOURCE_2" left="200" top="40"/>
  <Control type="INDICATOR" id="ID_RESOURCE_3" kind="resource" value="GV_RESOURCE_3" left="300" top="40"/>
  <Control type="INDICATOR" id="ID_RESOURCE_4" kind="resource" value="GV_RESOURCE_4" left="400" top="40"/>
  <Control type="IMAGE" id="ID_LIFE_DANGER" sprite="red" left="500" top="40"/>
  <Control type="EMITTER" id="ID_ADD_LIFE" emitter="spark" left="520" top="40"/>
  <Control type="BUTTON" id="ID_TROPHY_ROOM" kind="plain" left="560" top="40"/>
  <Control type="IMAGE" id="ID_TROPHY_ROOM_NA" sprite="grey" left="560" top="80"/>
  <Control type="EMITTER" id="ID_TROPHY_ROOM_GLARE" emitter="spark" left="560" top="40"/>
  <Control type="BUTTON" id="ID_MENU" kind="plain" left="700" top="40"/>
  <Control type="BUTTON" id="ID_SHOW_CITY" kind="plain" left="740" top="40"/>
</Dialog>)";

const char* const kEffects = ovra::test::kTestParticleEffects;

// The scene around the bonus panel: the field's selection and statistics, the flying chips.
struct FieldStandIn : IBonusPanelHost {
    int GetSelectedBonus() const override { return selected; }
    void SelectBonus(int bonus, const ovra::core::point&) override
    {
        calls.push_back("select " + std::to_string(bonus));
        selected = bonus;
    }
    void UnselectBonus(bool fly_back) override
    {
        calls.push_back(fly_back ? "unselect flying back" : "unselect");
        selected = -1;
    }
    bool IsLevelEnding() const override { return ending; }
    LevelPlayStatistics& GetFieldStatistics() override { return statistics; }
    bool HasFlyingChips(int counter) const override { return counter == flying_counter; }
    int GetFlyingAmount(int counter) const override
    {
        return counter == flying_counter ? flying_amount : 0;
    }

    int selected = -1;
    bool ending = false;
    LevelPlayStatistics statistics;
    int flying_counter = -1;
    // Zero by default, so chips flying to a counter carry nothing unless a test sets an amount.
    int flying_amount = 0;
    std::vector<std::string> calls;
};

class Panels : public PanelSceneTest {
protected:
    void SetUp() override
    {
        PanelSceneTest::SetUp();
        AddColourSprites(16);
        LoadKinds(kPanelKinds);
        LoadEffects(kEffects);
        // Every test starts with the user in adventure mode 0; tests that need another mode switch
        // to it themselves.
        user = &MakeUser();
        user->SetMode(GAME_MODE_ADVENTURE, 0);
    }

    // Brings the bonus counter to its upper limit, available in the mode.
    void ChargeBonus(int bonus)
    {
        user->SetResourceAvailable(COUNTER_FIRST_BONUS + bonus);
        user->AddCounter(COUNTER_FIRST_BONUS + bonus, 1000);
    }

    // One frame of the panel: shown at once the first time.
    static void Step(ovra::CGuiDialog& panel, float dt)
    {
        // Calls ShowNow only the first time, so later calls advance the panel without restarting
        // its showing.
        if (panel.GetShowState() == ovra::WIDGET_HIDDEN)
            panel.ShowNow();
        panel.IUpdatableUpdate(dt);
    }

    CUser* user = nullptr;
    FieldStandIn field;
};

TEST_F(Panels, BonusBecomingReadyIsAnnouncedOnce)
{
    const auto panel = boost::make_shared<CBonusGamePanel>(Element(BonusPanel("")), field);
    // The bonus is available but empty, so the first frame must record no gain.
    user->SetResourceAvailable(COUNTER_FIRST_BONUS + 1);
    field.statistics.time = 12.5f;
    Step(*panel, 0.1f);
    EXPECT_TRUE(field.statistics.bonus_gains.empty());

    ChargeBonus(1);
    // Three frames with the bonus full still record a single gain, stamped with the statistics'
    // time of 12.5 at that moment.
    for (int frame = 0; frame < 3; ++frame)
        Step(*panel, 0.1f);
    ASSERT_EQ(field.statistics.bonus_gains.size(), 1u);
    EXPECT_EQ(field.statistics.bonus_gains[0].bonus_type, COUNTER_FIRST_BONUS + 1);
    EXPECT_FLOAT_EQ(field.statistics.bonus_gains[0].time, 12.5f);
    EXPECT_TRUE(panel->FindChild("ID_RING_02")->IsVisible());
    EXPECT_TRUE(panel->FindChild("ID_BTN_02")->IsVisible());
    EXPECT_FALSE(panel->FindChild("ID_PROGRESS_02")->IsVisible());

    // Used, then full again: announced again.
    user->ResetBonusCharge(1);
    // The panel is told which slot changed. After the next frame the ring is gone, and the
    // following full charge counts as a new gain.
    panel->SetChangedBonus(1);
    Step(*panel, 0.1f);
    EXPECT_FALSE(panel->FindChild("ID_RING_02")->IsVisible());
    ChargeBonus(1);
    Step(*panel, 0.1f);
    EXPECT_EQ(field.statistics.bonus_gains.size(), 2u);
}

TEST_F(Panels, BonusAlreadyFullWhenShownOrReachedByAnEmptyFlightIsNotAnnounced)
{
    // Charged before the panel exists, so the panel first sees this bonus already full: it shows
    // no ring and records no gain.
    ChargeBonus(0);
    const auto panel = boost::make_shared<CBonusGamePanel>(Element(BonusPanel("")), field);
    Step(*panel, 0.1f);
    Step(*panel, 0.1f);
    EXPECT_TRUE(field.statistics.bonus_gains.empty());
    EXPECT_FALSE(panel->FindChild("ID_RING_01")->IsVisible());

    // Chips flying to slot 3's counter keep its button hidden even though the counter is full,
    // while flying_amount stays 0. Once nothing flies the button appears, but still no gain is
    // recorded.
    field.flying_counter = COUNTER_FIRST_BONUS + 2;
    ChargeBonus(2);
    Step(*panel, 0.1f); // the chips carry nothing: the button stays hidden
    EXPECT_FALSE(panel->FindChild("ID_BTN_03")->IsVisible());
    field.flying_counter = -1;
    Step(*panel, 0.1f);
    EXPECT_TRUE(panel->FindChild("ID_BTN_03")->IsVisible());
    EXPECT_TRUE(field.statistics.bonus_gains.empty());
}

// The plate under the slots frames only the slots the player has: with none it is gone, with
// slots 1 and 2 it ends its margin past the second (each slot 40 wide with its bar, 60 apart
// from x 20, down to y 248), with slot 4 as well it is whole.
TEST_F(Panels, TheBonusPlateReachesTheLastAvailableSlot)
{
    std::string text = BonusPanel("");
    // The plate becomes the dialog's first control, spanning x 10 to 250 and y 190 to 260.
    text.insert(text.find('>') + 1, R"(<Control type="PANEL" id="ID_PLATE" kind="plate" )"
                                    R"(left="10" top="190" width="240" height="70"/>)");
    const auto panel = boost::make_shared<CBonusGamePanel>(Element(text), field);
    const struct {
        std::vector<int> made_available;
        int right; // the plate's, or 0 without one
    } cases[] = {{{}, 0}, {{0, 1}, 130}, {{3}, 250}};
    for (const auto& c : cases) {
        for (const int bonus : c.made_available)
            user->SetResourceAvailable(COUNTER_FIRST_BONUS + bonus);
        Step(*panel, 0.1f);
        DrawFrame([&] { panel->IRenderableRender(); });
        const std::string what = "up to " + std::to_string(c.right);
        // Row 255 lies below the indicators, which end at 248, so only the plate can be blue
        // there; x 12 is just inside the plate's left edge.
        EXPECT_EQ(FrameRgb(12, 255), c.right ? kBlue : kBlack) << what;
        if (c.right) {
            EXPECT_EQ(FrameRgb(c.right - 2, 255), kBlue) << what;
            // Row 261 is just below the plate's bottom at 260.
            EXPECT_EQ(FrameRgb(c.right - 2, 261), kBlack) << what;
        }
        EXPECT_EQ(FrameRgb(c.right + 2, 255), kBlack) << what;
    }
}

TEST_F(Panels, BonusClicksSelectAndDropTheSelection)
{
    const auto panel = boost::make_shared<CBonusGamePanel>(Element(BonusPanel("")), field);
    const auto click = [&](const char* id) {
        panel->OnControlClick(static_cast<ovra::CGuiControl*>(panel->FindChild(id).get()));
        // Returns the calls this click caused and empties the list for the next click.
        return std::exchange(field.calls, {});
    };
    using calls = std::vector<std::string>;
    // Slot n's controls act on bonus n - 1, so ID_BTN_01 selects bonus 0.
    EXPECT_EQ(click("ID_BTN_01"), calls{"select 0"});
    // Clicking another button while a bonus is selected first sends the selection back, then
    // selects the new bonus.
    EXPECT_EQ(click("ID_BTN_03"), (calls{"unselect flying back", "select 2"}));
    EXPECT_EQ(click("ID_BACK_01"), calls{}); // not the selected one
    EXPECT_EQ(click("ID_BACK_03"), calls{"unselect flying back"});
    field.ending = true;
    // While the level is ending, a click changes nothing.
    EXPECT_EQ(click("ID_BTN_01"), calls{});
}

TEST_F(Panels, BonusBlinkFollowsItsPeriodAndAPeriodOfZeroHoldsTheHighlight)
{
    const struct {
        const char* attributes;
        float alpha_after_one_second, alpha_after_two;
    } cases[] = {
        {"", 127.5f, 255.0f},
        {"bonus_ready_blink_period=\"1\"", 255.0f, 0.0f},
        {"bonus_ready_blink_period=\"0\"", 255.0f, 255.0f},
    };
    for (const auto& c : cases) {
        const auto panel = boost::make_shared<CBonusGamePanel>(Element(BonusPanel(c.attributes)), field);
        // A first step of zero time shows the panel, so the four steps of 0.25 that follow measure
        // exactly one second, and the next four a second more.
        Step(*panel, 0.0f);
        for (int i = 0; i < 4; ++i)
            Step(*panel, 0.25f);
        EXPECT_FLOAT_EQ(panel->GetBlink().current, c.alpha_after_one_second) << c.attributes;
        for (int i = 0; i < 4; ++i)
            Step(*panel, 0.25f);
        EXPECT_FLOAT_EQ(panel->GetBlink().current, c.alpha_after_two) << c.attributes;
    }
}

TEST_F(Panels, BonusCheatKeyChargesAQuarterAndServesTheFirstKeyOnly)
{
    const auto panel = boost::make_shared<CBonusGamePanel>(Element(BonusPanel("")), field);
    Step(*panel, 0.0f);
    input->SetKey(5, true); // key 4: the time bonus
    input->SetKey(2, true); // key 1
    // Both keys are held at once; only key 1 is served, and its bonus gets 50 and becomes
    // available.
    panel->OnNotify(1, {}, {});
    EXPECT_EQ(user->GetCounter(COUNTER_FIRST_BONUS + 0), 50);
    EXPECT_TRUE(user->IsResourceAvailable(COUNTER_FIRST_BONUS + 0));
    EXPECT_EQ(user->GetCounter(COUNTER_FIRST_BONUS + 3), 0);
    // Releasing both keys over two frames and then pressing key 4 alone lets key 4 be served on
    // the next notification.
    input->NextFrame();
    input->SetKey(2, false);
    input->SetKey(5, false);
    input->NextFrame();
    input->SetKey(5, true);
    panel->OnNotify(1, {}, {});
    EXPECT_EQ(user->GetCounter(COUNTER_FIRST_BONUS + 3), 50);
}

TEST_F(Panels, TimePanelFillsBothLayoutsAndShowsTheModesOwn)
{
    const auto panel = boost::make_shared<CTimeGamePanel>(Element(kTimePanel));
    panel->SetTimeFill(0.5f, false);
    user->SetMode(GAME_MODE_BLITZ, 1);
    panel->ShowNow();
    EXPECT_FLOAT_EQ(panel->GetTimeWaterPosition().x, 320.0f);
    user->SetMode(GAME_MODE_ADVENTURE, 0);
    // The layout follows the mode at show time, so after the mode change the panel is hidden and
    // shown again; the emitter then sits at x 40 on the adventure page instead of 320.
    panel->HideNow();
    panel->ShowNow();
    EXPECT_FLOAT_EQ(panel->GetTimeWaterPosition().x, 40.0f);
    // The hint point is ID_TIME_LEFT's corner at 20, 400, moved by time_left_hint_offset of 5 and
    // -10. That gives a rect of zero size at 25, 390.
    const ovra::core::rect hint = panel->GetTimeLeftHintPoint();
    EXPECT_EQ(std::vector<float>({hint.left, hint.top, hint.right, hint.bottom}),
              std::vector<float>({25.0f, 390.0f, 25.0f, 390.0f}));

    panel->OnControlClick(static_cast<ovra::CGuiControl*>(panel->FindChild("ID_MENU").get()));
    EXPECT_EQ(panel->_result, CTimeGamePanel::RESULT_MENU);
    panel->OnControlClick(static_cast<ovra::CGuiControl*>(panel->FindChild("ID_HELP").get()));
    EXPECT_EQ(panel->_result, CTimeGamePanel::RESULT_HELP);

    // The time water is active only between StartTimeWater and StopTimeWater.
    EXPECT_FALSE(panel->IsTimeWaterActive());
    panel->StartTimeWater();
    EXPECT_TRUE(panel->IsTimeWaterActive());
    panel->StopTimeWater();
    EXPECT_FALSE(panel->IsTimeWaterActive());
}

TEST_F(Panels, TopPanelDangerPeriodQuickensAsTheTimeRunsOut)
{
    const auto panel = boost::make_shared<CGameTopPanel>(Element(kTopPanel));
    const struct {
        float time_left;
        uint32_t period;
    } cases[] = {{31.0f, 0}, {30.0f, 2000}, {20.0f, 1250}, {10.0f, 500}, {3.0f, 500}};
    for (const auto& c : cases) {
        // Stopped before each case so that no case carries state over from the one before.
        panel->StopDanger();
        panel->UpdateDanger(c.time_left);
        EXPECT_EQ(panel->GetDangerPeriod(), c.period) << c.time_left;
    }
    // Without a stop, moving above the start time ends the danger on its own.
    panel->UpdateDanger(40.0f);
    EXPECT_EQ(panel->GetDangerPeriod(), 0u);
}

// A life won by score is heard: the adventure's sound for it, with the panel's spark.
TEST_F(Panels, TopPanelPlaysTheSoundOfALifeWonByScore)
{
    OfflineMedia media;
    media.LoadSounds({{"life_up", 0.5f}, {"life_down", 0.5f}});
    // The adventure depot is rebuilt so that a life costs 1000 points and is announced with
    // life_up.
    DestroyAdventureDepot();
    CreateAdventureDepot(
        Element("<Adventure><Lives score_per_life='1000' add_life_sound='life_up' "
                "lose_life_sound='life_down'/></Adventure>"));
    const auto panel = boost::make_shared<CGameTopPanel>(Element(kTopPanel));
    // One short frame shows the panel before the score changes.
    Step(*panel, 0.05f);
    const int lives = user->GetCounter(COUNTER_LIVES);
    user->AddCounter(COUNTER_SCORE, 900);
    media.Update();
    // A tenth of a second of rendered sound has a peak of zero: 900 points win no life.
    EXPECT_EQ(test_sounds::Peak(media.Render(OfflineMedia::rate / 10), 0), 0.0f) << "no life yet";
    // 200 more points take the score past 1000, so a life is added at once, before any media
    // update; the next render must carry the sound above 0.5.
    user->AddCounter(COUNTER_SCORE, 200);
    EXPECT_EQ(user->GetCounter(COUNTER_LIVES), lives + 1);
    media.Update();
    EXPECT_GT(test_sounds::Peak(media.Render(OfflineMedia::rate / 10), 0), 0.5f) << "silent";
    EXPECT_TRUE(panel->GetChild("ID_ADD_LIFE")->IsVisible()) << "no spark";
}

TEST_F(Panels, TopPanelSmallFontAndBlinkChangeOnlyTheirFlags)
{
    const auto panel = boost::make_shared<CGameTopPanel>(Element(kTopPanel));
    panel->ShowNow();
    // Counter 1 reaches the SmallFontResourceStartValue of 1000; one update then sets the flags
    // compared below.
    user->AddCounter(1, 1000); // at the threshold
    panel->IUpdatableUpdate(0.0f);
    EXPECT_EQ(std::vector<int>({user->GetResourceFlags(1), user->GetResourceFlags(2),
                                user->GetResourceFlags(3), user->GetResourceFlags(4)}),
              std::vector<int>({2, 2, 2, 0}));

    user->SetResourceFlags(3, 3);
    // Blinking sets bit 0 on the first counter's flags, turning 2 into 3.
    panel->StartResourceBlink({true, false}); // the third keeps its highlight
    const auto flags = [&] {
        return std::vector<int>({user->GetResourceFlags(1), user->GetResourceFlags(2),
                                 user->GetResourceFlags(3)});
    };
    EXPECT_EQ(flags(), std::vector<int>({3, 2, 3}));
    std::vector<int> first;
    for (int step = 1; step <= 5; ++step) {
        // Each step moves both the loop's clock and the panel by 250 ms, half of the 0.5 s blink
        // period. Bit 0 therefore toggles each step until the 2 blinks are done, and then stays
        // on.
        loop.SetTime(250 * step);
        panel->IUpdatableUpdate(0.25f);
        first.push_back(user->GetResourceFlags(1) & 1);
    }
    EXPECT_EQ(first, std::vector<int>({0, 1, 0, 1, 1})); // two blinks, then on
    panel->StopResourceBlink();
    // Stopping returns the first counter to 2 and leaves the third counter's own 3 alone.
    EXPECT_EQ(flags(), std::vector<int>({2, 2, 3}));
}

TEST_F(Panels, TopPanelResultsLayoutsAndResourcePositions)
{
    const auto panel = boost::make_shared<CGameTopPanel>(Element(kTopPanel));
    panel->SetGameLayout();
    EXPECT_FALSE(panel->FindChild("ID_MENU")->IsVisible());
    EXPECT_TRUE(panel->FindChild("ID_SHOW_CITY")->IsVisible());
    panel->SetShopLayout();
    EXPECT_TRUE(panel->FindChild("ID_MENU")->IsVisible());
    EXPECT_FALSE(panel->FindChild("ID_BACK_IMG_GAME")->IsVisible());
    for (const auto& [id, result] : std::vector<std::pair<std::string, int>>{
             {"ID_MENU", 4}, {"ID_SHOW_CITY", 5}, {"ID_TROPHY_ROOM", 6}}) {
        panel->OnControlClick(static_cast<ovra::CGuiControl*>(panel->FindChild(id).get()));
        EXPECT_EQ(panel->_result, result) << id;
    }
    // Each resource's position has the x of its indicator, 100 times its number.
    for (int resource = 1; resource <= 4; ++resource)
        EXPECT_FLOAT_EQ(panel->GetResourcePosition(resource).x, 100.0f * resource) << resource;
}

TEST_F(Panels, ResourceCheatAddsToTheFirstFourCountersOnItsKeyOnly)
{
    // Nothing is added while key 11 is up.
    EXPECT_FALSE(ApplyResourceCheat());
    input->SetKey(11, true);
    EXPECT_TRUE(ApplyResourceCheat());
    EXPECT_EQ(std::vector<int>({user->GetCounter(1), user->GetCounter(2), user->GetCounter(3),
                                user->GetCounter(4), user->GetCounter(5)}),
              std::vector<int>({5000, 5000, 5000, 5000, 0}));
}

} // namespace

namespace {

TEST_F(Panels, SceneShowsTheClockAtHalfTheReadyBonusesAndTheCounters)
{
    const auto time_panel = boost::make_shared<CTimeGamePanel>(Element(kTimePanel));
    const auto bonus_panel = boost::make_shared<CBonusGamePanel>(
        Element(BonusPanel("bonus_ready_blink_period=\"1\"")), field);
    const auto top_panel = boost::make_shared<CGameTopPanel>(Element(kTopPanel));
    // Slots 1 and 4 are full, slot 2 is available but empty, and slot 3 stays unavailable.
    ChargeBonus(0);
    ChargeBonus(3);
    user->SetResourceAvailable(COUNTER_FIRST_BONUS + 1); // charging
    top_panel->SetGameLayout();
    time_panel->SetTimeFill(0.5f, false);
    // A zero step shows each panel; four steps of 0.25 then make one second, which with a blink
    // period of 1 leaves the highlight at full alpha.
    for (int frame = 0; frame <= 4; ++frame) { // the blink at its full light
        for (ovra::CGuiDialog* panel :
             std::vector<ovra::CGuiDialog*>{time_panel.get(), bonus_panel.get(), top_panel.get()})
            Step(*panel, frame == 0 ? 0.0f : 0.25f);
    }
    top_panel->StartResourceBlink({false, true});
    loop.NextFrame(); // the counters read their looks once a frame
    top_panel->IUpdatableUpdate(0.0f);

    DrawFrame([&] {
        time_panel->IRenderableRender();
        bonus_panel->IRenderableRender();
        top_panel->IRenderableRender();
    });
    // The clock: half of each bar.
    for (int y : {405, 425}) {
        EXPECT_EQ(FrameRgb(30, y), kBlue) << y;
        EXPECT_EQ(FrameRgb(110, y), kBlue) << y;
        EXPECT_EQ(FrameRgb(130, y), kBlack) << y;
        EXPECT_EQ(FrameRgb(210, y), kBlack) << y;
    }
    // Slots 1 and 4 ready and lit; slot 2 charging, slot 3 not available.
    EXPECT_EQ(FrameRgb(28, 208), kGold);
    EXPECT_EQ(FrameRgb(208, 208), kGold);
    // Slot 2's button stays hidden while it charges, so its grey back shows at x 88; slot 3 at x
    // 148 draws nothing.
    EXPECT_EQ(FrameRgb(88, 208), kGrey);
    EXPECT_EQ(FrameRgb(148, 208), kBlack);
    // The counters: the second blinks in its highlight look.
    EXPECT_EQ(FrameRgb(108, 48), kGreen);
    EXPECT_EQ(FrameRgb(208, 48), kRed);
    EXPECT_EQ(FrameRgb(408, 48), kGreen);
    EXPECT_EQ(FrameRgb(8, 8), kGrey); // the game's background of the panel

    // A credited resource flies to its own counter.
    const ovra::core::point target = top_panel->GetResourcePosition(3);
    // Eight pixels in from resource 3's position lands on that counter, drawn green.
    EXPECT_EQ(FrameRgb(static_cast<int>(target.x) + 8, static_cast<int>(target.y) + 8), kGreen);
}

} // namespace

namespace {

// The game's own descriptions of the panels hold every control the panels require, of kinds
// the game's kinds script defines.
TEST_F(Panels, GameDataDescribesThePanels)
{
    // Kinds come from the game's own controls script, so every panel below must find its kinds
    // there.
    LoadKindsScript(GameDataFile("Settings/controls.xml"));
    const std::string game = GameDataFile("Settings/Scenes/Game/game.xml");
    const std::string common = GameDataFile("Settings/Scenes/Common/common_dialogs.xml");
    // A file that could not be read gives an empty text; the test stops here rather than build
    // panels from it.
    ASSERT_FALSE(game.empty());
    ASSERT_FALSE(common.empty());
    const ovra::CXmlNode game_root = Element(game);
    const auto time_panel = boost::make_shared<CTimeGamePanel>(game_root.SelectNode("Dialogs/TimePanel"));
    const auto bonus_panel =
        boost::make_shared<CBonusGamePanel>(game_root.SelectNode("Dialogs/BonusPanel"), field);
    const auto top_panel =
        boost::make_shared<CGameTopPanel>(Element(common).SelectNode("GameTopPanel"));
    // One frame shows each panel and updates it once before the checks.
    for (ovra::CGuiDialog* panel :
         std::vector<ovra::CGuiDialog*>{time_panel.get(), bonus_panel.get(), top_panel.get()})
        Step(*panel, 0.1f);
    // In the game's data each resource sits at its own indicator's left edge, which is 240 for the
    // second.
    for (int resource = 1; resource <= 4; ++resource)
        EXPECT_EQ(top_panel->GetResourcePosition(resource).x,
                  top_panel->FindChild("ID_RESOURCE_" + std::to_string(resource))->GetLeft());
    EXPECT_FLOAT_EQ(top_panel->GetResourcePosition(2).x, 240.0f);
    top_panel->UpdateDanger(5.0f);
    EXPECT_EQ(top_panel->GetDangerPeriod(), 500u);
    // Any log line that mentions a kind fails the test, with one failure per line.
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find("kind"), std::string::npos) << line.text;
}

} // namespace
