/*
 * Tests the shop's small dialogs, each built from inline layout markup. It checks the result each
 * button click sets, the page the fail dialog opens for the player's epoch, how the credits
 * scroller's alpha fades across its two bands, and how the game-complete dialog crosses to looping
 * credits. Dialogs are shown with ShowNow, driven by the fixture's Click and Frame, and read back
 * through _result.
 */
#include "Scenes/Shop/credits_scroller.h"
#include "Scenes/Shop/game_complete_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"

#include "game/menu_dialog_fixture.h"

#include "User/user.h"

#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class ShopDialogs : public MenuDialogTest {};

// Each dialog answers only for its own buttons.
TEST_F(ShopDialogs, ResultDialogsAnswerTheirButtons)
{
    // Two plain buttons, the first at left 10 and the second at left 50, so clicks at x 15 and x
    // 55 land on the first and second.
    const auto buttons = [](const char* first, const char* second) {
        return std::string(R"(<Control type="BUTTON" id=")") + first +
               R"(" kind="plain" left="10" top="10"/><Control type="BUTTON" id=")" + second +
               R"(" kind="plain" left="50" top="10"/>)";
    };
    // first and second are the _result expected after clicking each button, with 0 where the click
    // sets nothing; the fail dialog's expected 2 for both ids.
    const struct {
        boost::shared_ptr<ovra::CGuiDialogEx> dialog;
        int first, second;
    } cases[] = {
        {boost::make_shared<CEpochCompleteDialog>(Element("<D>" + buttons("ID_OK", "ID_X") + "</D>")), 2, 0},
        {boost::make_shared<CShopCompleteDialog>(Element("<D>" + buttons("ID_X", "ID_OK") + "</D>")), 0, 2},
        {boost::make_shared<CBuildWarningDialog>(Element("<D>" + buttons("ID_YES", "ID_NO") + "</D>")), 2, 3},
        {boost::make_shared<CGameFailDialog>(Element("<D>" + buttons("ID_A", "ID_B") + "</D>")), 2, 2},
    };
    for (const auto& c : cases) {
        c.dialog->ShowNow();
        Click(*c.dialog, 15, 15);
        EXPECT_EQ(c.dialog->_result, c.first);
        // Cleared between the clicks so the second expectation sees only the second click.
        c.dialog->_result = 0;
        Click(*c.dialog, 55, 15);
        EXPECT_EQ(c.dialog->_result, c.second);
    }
}

TEST_F(ShopDialogs, TheGameFailDialogShowsThePageOfThePlayersEpoch)
{
    // Epoch 2 should select the third page, "e2", at index 2.
    MakeUser()._i_epoch = 2;
    CGameFailDialog fail(Element(R"(<D><Control type="PAGECONTROL" id="ID_PAGES">
        <Page id="e0"/><Page id="e1"/><Page id="e2"/></Control></D>)"));
    fail.ShowNow();
    EXPECT_EQ(fail.GetChild<ovra::CGuiPageControl>("ID_PAGES")->GetCurrentIndex(), 2u);
    // A layout without ID_PAGES must still show normally.
    CGameFailDialog plain(Element(R"(<D><Control type="BUTTON" id="ID_OK" kind="plain"/></D>)"));
    plain.ShowNow();
    EXPECT_TRUE(plain.GetChild("ID_OK")->IsVisible());
}

// Bands from y 100 to 200 (top) and 400 to 500 (bottom).
TEST(CreditsScroller, LinesFadeThroughTheBands)
{
    CreditsScroller credits;
    credits._top_rect = {0, 100, 800, 200};
    credits._bottom_rect = {0, 400, 800, 500};
    const struct {
        float y;
        int alpha;
    } cases[] = {{99, 0},   {100, 0},  {150, 100}, {200, 255}, {399, 255},
                 {400, 200}, {450, 100}, {500, 0},  {501, 0}};
    // Zero outside the bands and 255 between them; inside a band the alpha ramps toward the second
    // argument, so y 450, halfway through the bottom band, gives 100 of 200.
    for (const auto& c : cases)
        EXPECT_EQ(credits.AlphaAt(c.y, 200), c.alpha) << c.y;
    // Bands left at their default hide every line; a band of no height never divides by it.
    credits._top_rect = credits._bottom_rect = {0, 0, 0, 0};
    EXPECT_EQ(credits.AlphaAt(100, 200), 0);
    // Bands of zero height: a line exactly on the bottom band is hidden, one exactly on the top
    // band is fully shown.
    credits._bottom_rect = {0, 300, 800, 300};
    credits._top_rect = {0, 100, 800, 100};
    EXPECT_EQ(credits.AlphaAt(300, 200), 0);
    EXPECT_EQ(credits.AlphaAt(100, 200), 255);
}

// credits_speed -30 with a scroll height of 600 gives a 20-second pass.
const char* const kGameComplete = R"(<GameCompleteDialog>
  <Settings stage_cross_time="1" cross_delay="0.5" credits_speed="-30" credits_scroll_height="600"
            credits_top_alpha_rect="0, 100, 1024, 100" credits_bottom_alpha_rect="0, 400, 1024, 100"/>
  <Control type="BUTTON" id="ID_OK" kind="plain" left="900" top="700"/>
  <Control type="PAGECONTROL" id="ID_GREETINGS"><Page id="hello">
    <Control type="IMAGE" sprite="gold" left="10" top="10"/></Page></Control>
  <Control type="PAGECONTROL" id="ID_OVER_CREDITS"><Page id="over">
    <Control type="PAGECONTROL" id="ID_CREDITS" left="0" top="0"><Page id="credits">
      <Control type="IMAGE" id="line" sprite="green" left="100" top="292"/></Page></Control>
  </Page></Control>
</GameCompleteDialog>)";

// The first OK crosses to the credits; clicks while crossing are ignored; the credits scroll
// 30 pixels a second and a pass of 600 pixels takes 20 seconds, then starts again.
TEST_F(ShopDialogs, GameCompleteCrossesToTheCreditsThatScrollForEver)
{
    CGameCompleteDialog dialog(Element(kGameComplete));
    dialog.ShowNow();
    // ID_OK sits at 900, 700.
    Click(dialog, 905, 705);
    EXPECT_TRUE(dialog.IsCrossing());
    Click(dialog, 905, 705);
    EXPECT_EQ(dialog._result, 0);
    // At most 40 frames of 0.05 s, two seconds, for the crossing to end.
    for (int frame = 0; frame < 40 && dialog.IsCrossing(); ++frame)
        Frame(dialog, 0.05f);
    EXPECT_FALSE(dialog.IsCrossing());
    EXPECT_EQ(dialog.GetStage(), 2);
    const auto line = dialog.GetChild<ovra::CGuiPageControl>("ID_OVER_CREDITS")
                          ->GetCurrentPage()
                          ->GetChild<ovra::CGuiPageControl>("ID_CREDITS")
                          ->GetCurrentPage()
                          ->GetChild("line");
    const float start = line->GetPosition().y;
    EXPECT_TRUE(line->IsVisible()); // in the middle of the window
    // 100 frames of 0.1 s is 10 s, so 300 pixels up.
    for (int frame = 0; frame < 100; ++frame)
        Frame(dialog, 0.1f);
    EXPECT_NEAR(line->GetPosition().y, start - 300.0f, 0.5f);
    EXPECT_FALSE(line->IsVisible()); // above the upper band
    // 20.1 s in all: past the 600-pixel wrap and 3 pixels on, hence the 4-pixel tolerance.
    for (int frame = 0; frame < 101; ++frame)
        Frame(dialog, 0.1f);
    EXPECT_LT(std::fabs(line->GetPosition().y - start), 4.0f);
    // Once the credits are running, the second OK sets the result to 2.
    Click(dialog, 905, 705);
    EXPECT_EQ(dialog._result, 2);
}

} // namespace
