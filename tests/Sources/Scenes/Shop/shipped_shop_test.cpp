/*
 * Builds the shop's bottom panel, its two help dialogs and the shop's other dialogs from the
 * game's own shop.xml and checks what they show. MakePanel creates both helps hidden and hands
 * them to the panel, which picks one as its help dialog when the pointer rests on a slot icon. The
 * tests count level-2 log entries before making the widgets and require the same count after,
 * compare drawn buy button colours, check construction names against the ball picture on both
 * helps, and check each card's ball text. The fixture holds every widget a test makes and releases
 * them in TearDown before the shared teardown runs.
 */
#include "buy_button_colors.h"

#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/game_complete_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "User/user.h"
#include "depot_providers.h"

#include "shipped_shop_fixture.h"

#include "engine/locale.h"
#include "gui/controls/control.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "kernel/log.h"
#include "objects/label.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

class ShippedShop : public ShippedShopTest {
protected:
    void TearDown() override
    {
        // Every widget held here is released before the base teardown, as the shop fixture
        // requires.
        panel.reset();
        dialog.reset();
        plan_help.reset();
        build_help.reset();
        ShippedShopTest::TearDown();
    }
    // The shop's bottom panel with its plan and construction cards, from the shipped data.
    void MakePanel()
    {
        const ovra::CXmlNode dialogs = file->SelectNode("Shop/Dialogs");
        // The helps are made hidden; the panel only chooses which one to use as its card.
        plan_help = boost::make_shared<ovra::CGuiDialogEx>(
            dialogs.SelectNode("BuildPlanHelpDialog"), nullptr, ovra::WIDGET_HIDDEN);
        build_help = boost::make_shared<ovra::CGuiDialogEx>(
            dialogs.SelectNode("ConstructionHelpDialog"), nullptr, ovra::WIDGET_HIDDEN);
        panel = boost::make_shared<CBottomShopPanel>(dialogs.SelectNode("BottomShopPanel"),
                                                     plan_help, build_help, nullptr);
    }
    // Draws the panel itself; the using line keeps the base overloads visible, since declaring
    // DrawnRgb here would otherwise hide them.
    uint32_t DrawnRgb(int x, int y) { return GameEngineFixture::DrawnRgb(*panel, x, y); }
    using GameEngineFixture::DrawnRgb;

    boost::shared_ptr<CBottomShopPanel> panel;
    boost::shared_ptr<ovra::CGuiDialogEx> dialog;
    boost::shared_ptr<ovra::CGuiDialogEx> plan_help;
    boost::shared_ptr<ovra::CGuiDialogEx> build_help;
};

// The panel and its helps are made from the game's data with every picture, kind and text
// they name; with both plans held and just the first price in hand, the first buy button is
// the bright one and the second the dim one.
TEST_F(ShippedShop, ShowsOneSlotAffordableAndOneNot)
{
    CUser& user = *user_holder.Get();
    user.SetMode(GAME_MODE_ADVENTURE, 0);
    AffordTheFirstOfTwoPlans(user);

    // Counted before the panel is made, so an unchanged count means making, refreshing and
    // hovering logged no new level-2 entry.
    const int warnings = ovra::kernel::log->GetCount(2);
    MakePanel();
    panel->Refresh();
    EXPECT_TRUE(panel->GetChild("ID_BUY_0")->IsVisible());
    EXPECT_TRUE(panel->GetChild("ID_BUY_NA_1")->IsVisible());
    // Resting on slot 2's icon must make plan_help the panel's help dialog.
    panel->OnControlEnter(panel->GetChild<ovra::CGuiControl>("ID_ICON_2").get());
    EXPECT_EQ(panel->GetHelpDialog(), plan_help);
    EXPECT_EQ(ovra::kernel::log->GetCount(2), warnings) << Read(SavePath("log.html")).value_or("");

    ExpectAffordableThenTooDear(DrawnRgb(first_buy_x, buy_y), DrawnRgb(second_buy_x, buy_y));
}

// The shop's dialogs are made from the game's data with every picture, kind, text and effect
// they name, the game complete dialog's crossing to the credits included.
TEST_F(ShippedShop, DialogsAreMadeFromTheGamesData)
{
    const int warnings = ovra::kernel::log->GetCount(2);
    const ovra::CXmlNode dialogs = file->SelectNode("Shop/Dialogs");
    // Each dialog is shown and drawn once, so any picture, text or effect it names is loaded and
    // logged if missing.
    const boost::shared_ptr<ovra::CGuiDialogEx> made[] = {
        boost::make_shared<CEpochCompleteDialog>(dialogs.SelectNode("EpochCompleteDialog")),
        boost::make_shared<CFanfareDialog>(dialogs.SelectNode("LeftFanfareDialog")),
        boost::make_shared<CFanfareDialog>(dialogs.SelectNode("RightFanfareDialog")),
        boost::make_shared<CBuildWarningDialog>(dialogs.SelectNode("BuildWarningDialog")),
        boost::make_shared<CShopCompleteDialog>(dialogs.SelectNode("ShopCompleteDialog")),
        boost::make_shared<CGameFailDialog>(dialogs.SelectNode("GameFailDialog")),
    };
    for (const auto& each : made) {
        each->ShowNow();
        DrawnRgb(*each, 0, 0);
    }
    // The epoch complete dialog needs one page per shipped epoch.
    EXPECT_EQ(made[0]->GetChild<ovra::CGuiPageControl>("ID_PAGES")->GetPageCount(),
              epochs_depot_holder.Get()->GetEpochCount());

    const auto complete = boost::make_shared<CGameCompleteDialog>(dialogs.SelectNode("GameCompleteDialog"));
    // Kept in the fixture so TearDown releases it before the base teardown.
    dialog = complete;
    complete->ShowNow();
    // Clicking OK must start the crossing to the credits; one 0.05 s update and a draw run the
    // crossing's first step.
    complete->OnControlClick(complete->GetChild<ovra::CGuiControl>("ID_OK").get());
    EXPECT_TRUE(complete->IsCrossing());
    complete->IUpdatableUpdate(0.05f);
    DrawnRgb(*complete, 0, 0);
    EXPECT_EQ(ovra::kernel::log->GetCount(2), warnings) << Read(SavePath("log.html")).value_or("");
}

// On both helps every construction's name ends on the plate and clear of the picture of the
// ball it brings.
TEST_F(ShippedShop, EveryConstructionsNameStaysClearOfItsBallPicture)
{
    const ovra::CXmlNode dialogs = file->SelectNode("Shop/Dialogs");
    for (const char* help : {"BuildPlanHelpDialog", "ConstructionHelpDialog"}) {
        dialog = boost::make_shared<ovra::CGuiDialogEx>(dialogs.SelectNode(help), nullptr,
                                                        ovra::WIDGET_HIDDEN);
        dialog->ShowNow();
        // The plate is taken as the dialog's first child.
        const ovra::core::rect plate = dialog->GetChildren().front()->GetBounds();
        const ovra::core::rect ball = dialog->GetChild("ID_BALL_IMG")->GetBounds();
        const auto pages = dialog->GetChild<ovra::CGuiPageControl>("ID_PAGES");
        for (const EpochData& epoch : epochs_depot_holder.Get()->_epochs)
            for (const ConstructionData& construction : epoch.constructions) {
                // Each construction's page is found by its id, and its first child is the name
                // label.
                pages->SetPageByName(construction.id);
                ovra::CLabel& name = boost::dynamic_pointer_cast<ovra::CGuiLabel>(
                                         pages->GetCurrentPage()->GetChildren().front())
                                         ->GetLabel();
                // Bounds are updated first so they fit the current text.
                name.UpdateBounds();
                const ovra::core::rect text = name.GetBounds();
                // Either end is fine: the name stops left of the ball or above its top.
                EXPECT_TRUE(text.right <= ball.left || text.bottom <= ball.top)
                    << help << ": " << construction.id << " ends at " << text.right
                    << ", its ball begins at " << ball.left;
                EXPECT_LE(text.right, plate.right) << help << ": " << construction.id;
            }
        dialog.reset();
    }
}

// Resting on any construction's slot, in every epoch, with its plan and without, opens a card
// that names what the construction's ball brings, in full; a construction that brings no ball
// shows no ball and no empty text, and its plate ends above where the ball would stand.
TEST_F(ShippedShop, EveryCardNamesWhatItsBallBringsOrShowsNoBall)
{
    CUser& user = *user_holder.Get();
    user.SetMode(GAME_MODE_ADVENTURE, 0);
    MakePanel();
    const CEpochsDepot& epochs = *epochs_depot_holder.Get();
    const CChipsDepot& chips = *chips_depot_holder.Get();
    // The text must hold a %s marker, which the ball's resource name replaces.
    const std::string brings = ovra::engine::locale->GetText("CITY_BALL");
    ASSERT_NE(brings.find("%s"), std::string::npos);
    int with_ball = 0;
    for (user._i_epoch = 0; user._i_epoch < epochs.GetEpochCount(); ++user._i_epoch)
        for (unsigned slot = 0; slot < epochs.GetConstructionCount(); ++slot)
            for (const bool has_plan : {false, true}) {
                const ConstructionData& construction = epochs.GetConstruction(slot);
                // Set before hovering so the card is chosen for the plan-held or plan-missing
                // case; both cases are tried for every slot.
                user._city.constructions[construction.id].has_plan = has_plan;
                const std::string icon = "ID_ICON_" + std::to_string(slot);
                panel->OnControlEnter(panel->GetChild<ovra::CGuiControl>(icon).get());
                const auto& card = panel->GetHelpDialog();
                ASSERT_TRUE(card) << construction.id;
                const std::string name = construction.id + (has_plan ? " to build" : " plan");
                const auto image = card->GetChild("ID_BALL_IMG");
                const auto label = card->GetChild<ovra::CGuiLabel>("ID_BALL_RESOURCE");
                const auto plate = card->GetChild("ID_PLATE");
                const ChipDescEx* ball = chips.GetChip(construction.ball_type);
                if (ball) {
                    ++with_ball;
                    std::string sprite, resource;
                    uint32_t color = 0;
                    // Only the resource name is checked; the sprite and colour are filled but not
                    // used.
                    epochs.GetBallInfo(construction.id, sprite, resource, color);
                    const size_t marker = brings.find("%s");
                    label->GetLabel().UpdateBounds();
                    EXPECT_TRUE(image->IsVisible() && label->IsVisible()) << name;
                    EXPECT_FALSE(resource.empty()) << name << ": its ball brings nothing named";
                    // The expected text is the locale text with its first %s replaced: "A %s B"
                    // with resource "R" gives "A R B".
                    EXPECT_EQ(label->GetLabel().GetFormattedText(),
                              brings.substr(0, marker) + resource + brings.substr(marker + 2))
                        << name;
                    // With a ball, the plate reaches at least to the bottom of the ball picture.
                    EXPECT_GE(plate->GetBounds().bottom, image->GetBounds().bottom) << name;
                } else {
                    EXPECT_FALSE(image->IsVisible() || label->IsVisible()) << name;
                    // Without a ball, the plate ends above whichever of the picture and the label
                    // starts higher.
                    EXPECT_LE(plate->GetBounds().bottom,
                              std::min(image->GetBounds().top, label->GetBounds().top))
                        << name;
                }
                // Leaving the icon closes the card before the next slot is entered.
                panel->OnControlLeave(panel->GetChild<ovra::CGuiControl>(icon).get());
            }
    // At least one construction must bring a ball, or the ball branch would go unchecked.
    EXPECT_GT(with_ball, 0);
}

} // namespace
