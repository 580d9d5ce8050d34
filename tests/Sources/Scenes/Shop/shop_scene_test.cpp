#include "buy_button_colors.h"

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Game/adventure_level_complete_dialog.h"
#include "Scenes/Game/game_scene.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/game_complete_dialog.h"
#include "Scenes/Shop/plan_build_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/UserEvents/city_depot.h"
#include "Scenes/UserEvents/hint_notification.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/game_mode.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "scene_ids.h"
#include "screen_fader.h"

#include "shop_scene_fixture.h"

#include "core/accessors.h"
#include "engine/media.h"
#include "engine/observers.h"
#include "engine/values.h"
#include "gui/controls/check_box.h"
#include "gui/controls/label_control.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/input.h"
#include "kernel/log.h"
#include "xml/xml_file.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string TitleOf(const ovra::AWidgetContainer& dialog)
{
    ovra::CLabel& label = dialog.GetChild<ovra::CGuiLabel>("ID_TITLE")->GetLabel();
    label.UpdateBounds();
    return label.GetFormattedText();
}

// How far the column's content moved from `before` to `after`, up positive: the shift that
// matches the most of the rows that changed (the background stands still, the credits move).
int MovedUpBy(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int most)
{
    const auto close = [](uint32_t a, uint32_t b) {
        for (int bits = 0; bits < 24; bits += 8)
            if (std::abs(static_cast<int>((a >> bits) & 0xFF) - static_cast<int>((b >> bits) & 0xFF)) > 12)
                return false;
        return true;
    };
    const int rows = static_cast<int>(before.size());
    int best_shift = 0, best_count = 0;
    for (int shift = -most; shift <= most; ++shift) {
        int count = 0;
        for (int y = std::max(0, shift); y < std::min(rows, rows + shift); ++y)
            if (!close(before[y], after[y]) && close(before[y], after[y - shift]))
                ++count;
        if (count > best_count)
            best_shift = shift, best_count = count;
    }
    return best_shift;
}

// The shop is built from the game's data at start-up without a complaint; entering it fades in
// with both panels over the city and starts the shop's music; the user events' tutorial for a
// first visit shows and, once closed, is freed in the user events.
TEST_F(ShopSceneRun, LoadsFromTheGamesDataAndOpensWithItsPanelsMusicAndFirstTutorial)
{
    ASSERT_NE(game->GetShopScene(), nullptr);
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING);
    EXPECT_EQ(step_complaints.at(16), 0) << Log();

    const int complaints = Complaints();
    game->SwitchScene(SCENE_SHOP, 0);
    Frame();
    EXPECT_TRUE(ovra::engine::media->IsMusicFading("shop_music")); // started afresh
    ASSERT_TRUE(InState(SHOP_STATE_HINT));
    EXPECT_TRUE(Shown(TopPanel()));
    EXPECT_TRUE(Shown(Panel()));
    EXPECT_EQ(Shop().GetBlackFader().GetAlpha(), 0);
    EXPECT_TRUE(ovra::engine::media->IsMusicPlaying("shop_music"));
    EXPECT_EQ(User()._adv_cur_scene, 1);
    ASSERT_EQ(Shop().GetHintQueue().size(), 0u); // freed once on screen
    CloseHint();
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING);
    EXPECT_EQ(Shop().GetHintDialog(), nullptr);
    for (unsigned slot = 0; slot < Events().GetHintSlotCount(); ++slot)
        EXPECT_EQ(Events().GetHint(slot).kind, UserEventHintData::EMPTY) << slot;
    EXPECT_EQ(Complaints(), complaints) << Log();
}

// Under the panel the city shows; of the two constructions whose plans the player holds, the
// first is affordable (the bright buy button) and the second is not (the dim one).
TEST_F(ShopSceneRun, ThePanelOverTheCityShowsOneSlotAffordableAndOneNot)
{
    AffordFirstOnly();
    Enter();
    CloseHint();
    const uint32_t sky = Drawn(900, 100);
    EXPECT_GT(sky & 0xFF, 0xC0u) << std::hex << sky;          // blue
    EXPECT_GT(sky & 0xFF, sky >> 16) << std::hex << sky;      // more blue than red
    ExpectAffordableThenTooDear(Drawn(first_buy_x, buy_y), Drawn(second_buy_x, buy_y));
}

// The pause, its help and the trophy room open over the shop, each in its own state where only
// its result is read; the help goes back to the pause, and every other way back ends in the
// shop itself.
TEST_F(ShopSceneRun, PauseHelpAndTrophyRoomOpenOverTheShopAndComeBackToIt)
{
    Enter();
    CloseHint();
    PressKey(ovra::KEY_ESCAPE);
    ASSERT_TRUE(InState(SHOP_STATE_PAUSE));
    EXPECT_TRUE(RunUntil([this] { return Shop().GetDimFader().GetAlpha() == 135; }));
    Answer(Panel(), CBottomShopPanel::RESULT_NEXT_LEVEL); // not read while the pause is open
    Answer(*Common().GetPauseDialog(), CPauseDialog::RESULT_HELP);
    ASSERT_TRUE(InState(SHOP_STATE_HELP));
    EXPECT_TRUE(Shown(*Common().GetHelpDialog()));
    EXPECT_FALSE(Common().GetPauseDialog()->IsVisible());
    PressKey(ovra::KEY_ESCAPE); // only the shop itself pauses
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_HELP);
    Answer(*Common().GetHelpDialog(), CHelpDialog::RESULT_BACK);
    ASSERT_TRUE(InState(SHOP_STATE_PAUSE));
    EXPECT_TRUE(Shown(*Common().GetPauseDialog()));
    EXPECT_FALSE(Common().GetHelpDialog()->IsVisible());
    EXPECT_EQ(TitleOf(*Common().GetPauseDialog()), "Menu") << "nothing is paused in the shop";
    Panel()._result = 0;
    Answer(*Common().GetPauseDialog(), CPauseDialog::RESULT_BACK);
    ASSERT_TRUE(InState(SHOP_STATE_SHOPPING));
    EXPECT_FALSE(Common().GetPauseDialog()->IsVisible());

    Answer(TopPanel(), CGameTopPanel::RESULT_TROPHY_ROOM);
    ASSERT_TRUE(InState(SHOP_STATE_TROPHY_ROOM));
    EXPECT_TRUE(Shown(*Common().GetTrophyRoomDialog()));
    EXPECT_FALSE(Panel().IsVisible());
    Answer(*Common().GetTrophyRoomDialog(), CTrophyRoomDialog::RESULT_BACK);
    ASSERT_TRUE(InState(SHOP_STATE_SHOPPING));
    EXPECT_TRUE(Shown(Panel()));
    EXPECT_TRUE(Shown(TopPanel()));
    EXPECT_EQ(Shop().GetBlackFader().GetAlpha(), 0);
}

// A plan button opens the plan dialog for its construction; a won plan is the player's once
// the dialog reports it, a dialog left without it gives nothing.
TEST_F(ShopSceneRun, ThePlanDialogOpensForItsConstructionAndAWonPlanIsGiven)
{
    Enter();
    CloseHint();
    for (const auto& [result, given] : {std::pair{CPlanBuildDialog::RESULT_BACK, false},
                                        std::pair{CPlanBuildDialog::RESULT_PLAN, true}}) {
        Answer(Panel(), CBottomShopPanel::RESULT_GET_PLAN + 1);
        ASSERT_TRUE(InState(SHOP_STATE_PLAN));
        EXPECT_TRUE(Shown(*Shop().GetPlanDialog()));
        EXPECT_EQ(Shop().GetPlanDialog()->GetConstructionId(), "e1_c2");
        Answer(*Shop().GetPlanDialog(), result);
        ASSERT_TRUE(InState(SHOP_STATE_SHOPPING));
        EXPECT_FALSE(Shop().GetPlanDialog()->IsVisible());
        EXPECT_EQ(User().HasConstructionPlan("e1_c2"), given) << result;
    }
}

// A click on the city (or a press on one of its constructions) takes the player to the city
// scene, a click on a panel does not; the shop's music plays on in the city.
TEST_F(ShopSceneRun, TheCityIsOneClickAwayAndItsMusicIsTheShops)
{
    Enter();
    CloseHint();
    ClickAt(300, 716); // the bottom panel
    Frames(2);
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING);

    input->MoveTo(900, 100); // the sky, as over a construction
    Frame();
    ovra::engine::observers->Notify(CCommonCity::construction_pressed, ovra::core::variant(0),
                                    ovra::core::variant(0));
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_CITY; }));
    EXPECT_FALSE(Shop().IsThemeActive());
    EXPECT_TRUE(ovra::engine::media->IsMusicPlaying("shop_music"));

    ClickAt(900, 100); // the sky
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_SHOP; }));
    ASSERT_TRUE(InState(SHOP_STATE_SHOPPING));
    EXPECT_TRUE(Shop().IsThemeActive());
    EXPECT_TRUE(Shown(Panel()));

    ClickAt(900, 100);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_CITY; }));
}

// The pause's way to the menu closes everything behind a black screen.
TEST_F(ShopSceneRun, ThePausesMenuButtonLeavesForTheMenu)
{
    Enter();
    CloseHint();
    Answer(TopPanel(), CGameTopPanel::RESULT_MENU);
    ASSERT_TRUE(InState(SHOP_STATE_PAUSE));
    Answer(*Common().GetPauseDialog(), CPauseDialog::RESULT_MENU);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_FALSE(TopPanel().IsVisible());
    EXPECT_FALSE(Common().GetPauseDialog()->IsVisible());
    EXPECT_FALSE(ovra::engine::media->IsMusicPlaying("shop_music") &&
                 !ovra::engine::media->IsMusicFading("shop_music"));
}

// The debug keys act only while the shop waits for the player: F9 gives the whole epoch for
// nothing, F7 shows the shop's end dialogs by turns.
TEST_F(ShopSceneRun, DebugKeysBuyTheEpochAndShowTheEndDialogsOnlyWhileShopping)
{
    Enter();
    CloseHint();
    PressKey(ovra::KEY_ESCAPE);
    ASSERT_TRUE(InState(SHOP_STATE_PAUSE));
    PressKey(ovra::KEY_F9);
    EXPECT_EQ(User().GetBoughtConstructionCount(), 0u);
    Answer(*Common().GetPauseDialog(), CPauseDialog::RESULT_BACK);
    ASSERT_TRUE(InState(SHOP_STATE_SHOPPING));

    PressKey(ovra::KEY_F7);
    EXPECT_TRUE(Shop().GetShopCompleteDialog()->IsVisible());
    EXPECT_FALSE(Shop().GetGameFailDialog()->IsVisible());
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetShopCompleteDialog()); }));
    PressKey(ovra::KEY_F7);
    EXPECT_TRUE(Shop().GetGameFailDialog()->IsVisible());
    EXPECT_FALSE(Shown(*Shop().GetShopCompleteDialog()));
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING); // neither dialog's answer is read

    PressKey(ovra::KEY_F9);
    for (const char* id : {"e1_c1", "e1_c2", "e1_c3", "e1_c4"}) {
        EXPECT_TRUE(User().IsConstructionBought(id)) << id;
        EXPECT_TRUE(User().HasConstructionPlan(id)) << id;
    }
}

// The end of the adventure's dialog as the shop builds it from its file, over the city: after
// the greetings' "ID_OK" the credits cross in and then scroll up the screen at their speed.
TEST_F(ShopSceneRun, TheCreditsScrollUpOverTheCity)
{
    Enter();
    CloseHint();
    const ovra::core::ref_ptr<ovra::CXmlFile> file(
        new ovra::CXmlFile("Settings/Scenes/Shop/shop.xml", false));
    auto credits = boost::make_shared<CGameCompleteDialog>(
        file->SelectNode("Shop/Dialogs/GameCompleteDialog"));
    credits->SetParent(&Shop());
    credits->Show();
    ASSERT_TRUE(RunUntil([&] { return Shown(*credits); }));
    Click(*credits, "ID_OK");
    ASSERT_TRUE(RunUntil([&] { return credits->GetStage() == 2 && !credits->IsCrossing(); }));
    // Columns through the lines of the credits, between the bands where they fade; the city's
    // own life behind them (smoke, waving flags) is put away so that only the credits move.
    dynamic_cast<CCommonCity*>(city_depot.operator->())->HideThreeWidgets();
    constexpr int top = 230, height = 320, frames = 20; // a second at 40 pixels a second
    for (const int x : {520, 560}) {
        const std::vector<uint32_t> before = DrawnColumn(x, top, height);
        Frames(frames);
        const std::vector<uint32_t> after = DrawnColumn(x, top, height);
        EXPECT_NEAR(MovedUpBy(before, after, 80), 40, 3) << x;
    }
    credits->RemoveFromParent();
}

// Rules of their own that queue hints for the shop, for any scene and for another scene when
// the shop is entered, and tutorials for the shop when a plan's puzzle is entered.
class ShopSceneHints : public ShopSceneRun {
protected:
    std::string UserEvents() const override
    {
        return R"(
  <UserEvent id="shop_hints" lifespan="game" available_by_default="1">
    <If type="IF_GAME_SHOP_ENTER"/>
    <Then type="THEN_SHOW_HINT" id="HINT_INFO" page="0" scene="Shop"/>
    <Then type="THEN_SHOW_HINT" id="HINT_INFO" page="1" scene="Game"/>
    <Then type="THEN_SHOW_TUTORIAL" id="HINT_CITY" page="0" scene=""/>
  </UserEvent>
  <UserEvent id="plan_tutorials" lifespan="game" available_by_default="1">
    <If type="IF_GAME_CONSTRUCTION_PUZZLE_ENTER"/>
    <Then type="THEN_SHOW_TUTORIAL" id="HINT_ARROW" page="0" scene="Shop"/>
    <Then type="THEN_SHOW_TUTORIAL" id="HINT_INFO" page="2" scene="Shop"/>
  </UserEvent>)";
    }
    boost::shared_ptr<ovra::CGuiDialogEx> HintDialog(int kind)
    {
        return Common().ShowHint(kind, 0, ovra::core::rect());
    }
};

// Hints show one at a time, oldest first, before any panel result is read; a hint for another
// scene is not the shop's; a hint for any scene is.
TEST_F(ShopSceneHints, HintsShowOneAtATimeOldestFirstAndBeforeThePanel)
{
    Enter();
    ASSERT_TRUE(InState(SHOP_STATE_HINT));
    EXPECT_EQ(Shop().GetHintDialog(), HintDialog(CCommonDialogs::HINT_INFO));
    ASSERT_EQ(Shop().GetHintQueue().size(), 1u); // the city tutorial; the game's is not ours
    Answer(Panel(), CBottomShopPanel::RESULT_NEXT_LEVEL);
    CloseHint();
    ASSERT_TRUE(InState(SHOP_STATE_HINT));
    EXPECT_EQ(Shop().GetHintDialog(), HintDialog(CCommonDialogs::HINT_CITY));
    EXPECT_EQ(Panel()._result, CBottomShopPanel::RESULT_NEXT_LEVEL);
    CloseHint();
    EXPECT_TRUE(Shop().GetHintQueue().empty());
    // The game's hint still waits in its slot for the game scene.
    EXPECT_EQ(Events().GetHint(1).kind, UserEventHintData::HINT);
    // Only now the panel's answer is read: the way to the next level.
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_GAME; }));
}

// An arrow tutorial closed with its skip box ticked switches off the tutorials not shown yet:
// the one queued after it is dropped without a dialog.
TEST_F(ShopSceneHints, SkippingATutorialDropsTheTutorialsStillQueued)
{
    Enter();
    CloseHint();
    CloseHint();
    Answer(Panel(), CBottomShopPanel::RESULT_GET_PLAN);
    ASSERT_TRUE(InState(SHOP_STATE_PLAN));
    EXPECT_EQ(Shop().GetHintQueue().size(), 2u); // waiting while the plan dialog is open
    Answer(*Shop().GetPlanDialog(), CPlanBuildDialog::RESULT_BACK);
    ASSERT_TRUE(InState(SHOP_STATE_HINT));
    const boost::shared_ptr<ovra::CGuiDialogEx> arrow = Shop().GetHintDialog();
    EXPECT_EQ(arrow, HintDialog(CCommonDialogs::HINT_ARROW));
    arrow->GetChild<ovra::CGuiCheckBox>("ID_SKIP")->SetChecked(true);
    CloseHint("ID_CONTINUE");
    ASSERT_TRUE(InState(SHOP_STATE_SHOPPING));
    Frames(2);
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING);
    EXPECT_TRUE(Shop().GetHintQueue().empty());
    EXPECT_EQ(Shop().GetHintDialog(), nullptr);
}

// A tutorial queued for the shop while it is on its way out is not lost: it shows on the next
// visit.
TEST_F(ShopSceneHints, ATutorialQueuedAsTheShopIsLeftShowsOnTheNextVisit)
{
    Enter();
    CloseHint();
    CloseHint();
    Answer(TopPanel(), CGameTopPanel::RESULT_CITY);
    Frame();
    ASSERT_EQ(Shop().GetState(), SHOP_STATE_STEP);
    Events().OnPuzzleEntered(); // two tutorials for the shop
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_CITY; }));
    EXPECT_EQ(Shop().GetHintQueue().size(), 2u);

    game->SwitchScene(SCENE_SHOP, 3);
    ASSERT_TRUE(InState(SHOP_STATE_HINT));
    EXPECT_EQ(Shop().GetHintDialog(), HintDialog(CCommonDialogs::HINT_ARROW));
}

// A shop file of its own: no plan help of its own, and a sound group to load.
class ShopSceneFile : public ShopSceneRun {
protected:
    void PrepareData() override
    {
        std::string shop = Read("Settings/Scenes/Shop/shop.xml").value_or("");
        const std::size_t begin = shop.find("<BuildPlanHelpDialog");
        const std::string end_tag = "</BuildPlanHelpDialog>";
        const std::size_t end = shop.find(end_tag);
        ASSERT_NE(begin, std::string::npos);
        shop.erase(begin, end + end_tag.size() - begin);
        shop.replace(shop.find("<Shop>"), 6, "<Shop sounds_group=\"0\">");
        WriteData("Settings/Scenes/Shop/shop.xml", shop);
    }
};

// Without its own plan help the construction help serves both roles; the sound group loads on
// the first entry only; loading the scene again keeps the one epochs depot and replaces the
// scene's widgets.
TEST_F(ShopSceneFile, OneHelpServesBothRolesAndTheSoundGroupLoadsOnce)
{
    EXPECT_EQ(Shop().GetPlanHelpDialog(), Shop().GetConstructionHelpDialog());
    EXPECT_EQ(Shop().GetSoundsGroup(), 0);
    Enter();
    EXPECT_EQ(Shop().GetSoundsGroup(), -1);

    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    CloseHint();
    Answer(TopPanel(), CGameTopPanel::RESULT_MENU);
    ASSERT_TRUE(InState(SHOP_STATE_PAUSE));
    Answer(*Common().GetPauseDialog(), CPauseDialog::RESULT_MENU);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    ASSERT_TRUE(Shop().LoadScene());
    EXPECT_EQ(epochs_depot_holder.Get(), epochs);
    // The rebuilt scene holds its new panel only.
    int panels = 0;
    for (const auto& child : Shop().GetChildren())
        panels += dynamic_cast<const CBottomShopPanel*>(child.get()) != nullptr;
    EXPECT_EQ(panels, 1);
}

// Entering in the extras always runs the extras' finale, which ends in the menu, except when
// the player comes back from the city.
TEST_F(ShopSceneRun, InTheExtrasTheShopRunsItsFinaleUnlessBackFromTheCity)
{
    User().SetMode(GAME_MODE_EXTRAS, 0);
    Enter(3);
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING);
    EXPECT_TRUE(Shown(Panel()));
    game->SwitchScene(SCENE_MENU, 1);
    game->SwitchScene(SCENE_SHOP, 0);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
}

// An adventure runs level, shop, level: the won first level hands the player to the shop,
// whose next-level button plays the second level.
TEST_F(ShopSceneRun, AnAdventureRunsLevelShopLevel)
{
    constexpr int kWinLevel = ovra::KEY_F9;
    game->SwitchScene(SCENE_GAME, 0);
    CGameScene& level = *game->GetGameScene();
    ASSERT_TRUE(RunUntil([&] { return level.GetState() == GAME_STATE_PLAYING; }));
    PressKey(kWinLevel);
    CAdventureLevelCompleteDialog& tally = *level.GetLevelCompleteDialog();
    ASSERT_TRUE(RunUntil([&] { return tally.IsFinished(); }));
    Click(tally, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_SHOP; }));
    ASSERT_TRUE(InState(SHOP_STATE_HINT));
    CloseHint();
    EXPECT_EQ(User()._adv_cur_scene, 1);

    Click(Panel(), "ID_NEXT_LEVEL");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_GAME; }));
    ASSERT_TRUE(RunUntil([&] { return level.GetState() == GAME_STATE_PLAYING; }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_ADVENTURE, 0), 2u);
    EXPECT_EQ(User()._adv_cur_scene, 2);
}

} // namespace
