#include "Scenes/Shop/bottom_shop_panel.h"

#include "Scenes/Shop/epochs_depot.h"
#include "game/menu_dialog_fixture.h"
#include "game/test_particle_effects.h"

#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/base_button.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Slot i: icon at (100 i, 0), state buttons at (100 i, 30), mark at (100 i, 60).
std::string Slot(int i)
{
    const std::string n = std::to_string(i), x = std::to_string(100 * i);
    std::string slot = R"(<Control type="IMAGE" id="ID_ICON_)" + n + R"(" left=")" + x +
                       R"(" top="0" width="16" height="16"/>)";
    for (const char* state : {"ID_PLAN_NA_", "ID_GET_PLAN_", "ID_BUY_NA_", "ID_BUY_", "ID_BUY_B_"})
        slot += std::string(R"(<Control type="BUTTON" kind="plain" id=")") + state + n +
                R"(" left=")" + x + R"(" top="30"/>)";
    return slot + R"(<Control type="GLYPH" kind="item" id="ID_MARK_)" + n + R"(" left=")" + x +
           R"(" top="60"/>)";
}

const char* const kHelp = R"(<Help><Control type="PAGECONTROL" id="ID_BOX"><Page id="p">
  <Control type="LABEL" id="ID_RESOURCE1" string="score"/>
  <Control type="LABEL" id="ID_RESOURCE2" string="score"/>
  <Control type="LABEL" id="ID_RESOURCE3" string="score"/>
  <Control type="LABEL" id="ID_RESOURCE4" string="score"/>
  <Control type="LABEL" id="ID_BALL_RESOURCE" string="name"/>
  <Control type="IMAGE" id="ID_BALL_IMG"/></Page></Control>
  <Control type="PAGECONTROL" id="ID_PAGES"><Page id="a"/><Page id="b"/><Page id="c"/><Page id="d"/></Control>
</Help>)";

std::string Construction(const std::string& id, const std::string& access, const std::string& price)
{
    return "<Construction id='" + id + "'><Icon no_plan='grey' has_plan='gold' bought='green'/>"
           "<PlanAccess><Puzzle/>" + access + "</PlanAccess><Price>" + price + "</Price></Construction>";
}

std::string Amount(int type, int amount)
{
    return "<Resource type='" + std::to_string(type) + "' amount='" + std::to_string(amount) + "'/>";
}

// Four constructions: "a" needs 10 of resource 1 for its plan and costs 20 of it; "b" costs
// 5 of resource 2; "c" needs 50 of resource 3 for its plan; "d" costs 900 of resource 2.
class BottomShopPanelTest : public MenuDialogTest {
protected:
    void SetUp() override
    {
        MenuDialogTest::SetUp();
        LoadEffects(ovra::test::kTestParticleEffects);
        user = &MakeUser();
        user->SetMode(GAME_MODE_ADVENTURE, 0);
        for (int counter = 1; counter <= 4; ++counter)
            user->SetCounterLimits(counter, 0, 1000);
        epochs_depot_holder.Create(Element(
            "<Epochs def_puzzle_parts='2,2'><Epoch>" + Construction("a", Amount(1, 10), Amount(1, 20)) +
            Construction("b", "", Amount(2, 5)) + Construction("c", Amount(3, 50), "") +
            Construction("d", "", Amount(2, 900)) + "</Epoch></Epochs>"));
        plan_help = boost::make_shared<ovra::CGuiDialogEx>(Element(kHelp), nullptr, ovra::WIDGET_HIDDEN);
        build_help = boost::make_shared<ovra::CGuiDialogEx>(Element(kHelp), nullptr, ovra::WIDGET_HIDDEN);
        std::string node = "<BottomShopPanel><Settings no_resource_color='FF00FF00'/>";
        for (int i = 0; i < 4; ++i)
            node += Slot(i);
        node += R"(<Control type="BUTTON" kind="plain" id="ID_NEXT_LEVEL" left="500" top="30"/>
            <Control type="EMITTER" id="ID_NEXL_LEVEL_GLARE" emitter="dot" left="500" top="60"/>)";
        panel.emplace(Element(node + "</BottomShopPanel>"), plan_help, build_help, nullptr);
        input->MoveTo(900, 700); // away from the slots: hovers come from the tests alone
    }

    void Give(int counter, int amount) { user->AddCounter(counter, amount - user->GetCounter(counter)); }
    void Own(const std::string& id, bool plan, bool bought)
    {
        user->_city.constructions[id].has_plan = plan;
        user->_city.constructions[id].bought = bought;
    }
    ovra::CGuiControl& Control(const std::string& id) { return *panel->GetChild<ovra::CGuiControl>(id); }
    bool Glaring() { return panel->GetChild<ovra::CGuiEmitter>("ID_NEXL_LEVEL_GLARE")->IsActive(); }
    ovra::CGuiLabel& HelpLabel(ovra::CGuiDialogEx& help, const std::string& id)
    {
        return *help.GetChild<ovra::CGuiPageControl>("ID_BOX")->GetCurrentPage()->GetChild<ovra::CGuiLabel>(id);
    }
    int Mark(int slot) { return panel->GetChild<ovra::AGuiBaseButton>("ID_MARK_" + std::to_string(slot))->GetState(); }

    CUser* user = nullptr;
    boost::shared_ptr<ovra::CGuiDialogEx> plan_help, build_help;
    std::optional<CBottomShopPanel> panel;
};

// Each state shows only its own button of the slot, and the icon of the plan or purchase.
TEST_F(BottomShopPanelTest, EachSlotShowsTheOneButtonOfItsState)
{
    const struct {
        int resource_1;
        bool plan, bought;
        const char* shown;
        uint32_t icon;
    } cases[] = {
        {9, false, false, "ID_PLAN_NA_0", kGrey}, {10, false, false, "ID_GET_PLAN_0", kGrey},
        {19, true, false, "ID_BUY_NA_0", kGold},  {20, true, false, "ID_BUY_0", kGold},
        {0, true, true, "ID_BUY_B_0", kGreen},
    };
    for (const auto& c : cases) {
        Give(1, c.resource_1);
        Own("a", c.plan, c.bought);
        Frame(*panel);
        for (const char* id : {"ID_PLAN_NA_0", "ID_GET_PLAN_0", "ID_BUY_NA_0", "ID_BUY_0", "ID_BUY_B_0"})
            EXPECT_EQ(Control(id).IsVisible(), std::string(id) == c.shown) << c.shown << " " << id;
        DrawFrame([&] { panel->IRenderableRender(); });
        EXPECT_EQ(FrameRgb(8, 8), c.icon) << c.shown;
    }
    // The slots beside it keep their own state: "b" plan free to win, "d" out of reach too.
    EXPECT_TRUE(Control("ID_GET_PLAN_1").IsVisible());
    EXPECT_TRUE(Control("ID_GET_PLAN_3").IsVisible());
}

TEST_F(BottomShopPanelTest, ClicksAnswerTheirSlotAndCloseTheHelpAtOnce)
{
    Frame(*panel);
    panel->OnControlEnter(&Control("ID_ICON_2"));
    ASSERT_EQ(panel->GetHelpDialog(), plan_help);
    EXPECT_TRUE(plan_help->IsVisible());
    const struct {
        const char* id;
        int result;
    } cases[] = {{"ID_BUY_2", 6}, {"ID_GET_PLAN_0", 8}, {"ID_BUY_3", 7}, {"ID_NEXT_LEVEL", 12}, {"ID_MARK_1", 0}};
    for (const auto& c : cases) {
        panel->_result = 0;
        panel->OnControlClick(&Control(c.id));
        EXPECT_EQ(panel->_result, c.result) << c.id;
    }
    EXPECT_FALSE(plan_help->IsVisible());
    EXPECT_EQ(panel->GetHoveredSlot(), 2); // the mark stays until the close timer fires
}

// The help of a slot shows what its next step needs, short amounts in the warning colour.
TEST_F(BottomShopPanelTest, TheHelpFollowsTheSlotsUnderTheMouse)
{
    Give(1, 15);
    Own("b", true, false);
    Own("d", true, true);
    Frame(*panel);
    panel->OnControlEnter(&Control("ID_ICON_1"));
    EXPECT_EQ(panel->GetHelpDialog(), build_help);
    EXPECT_EQ(build_help->GetChild<ovra::CGuiPageControl>("ID_PAGES")->GetCurrentIndex(), 1u);
    EXPECT_EQ(LabelText(*build_help->GetChild<ovra::CGuiPageControl>("ID_BOX")->GetCurrentPage(), "ID_RESOURCE2"), "5");
    EXPECT_EQ(HelpLabel(*build_help, "ID_RESOURCE2").GetLabel().GetLabelText()._style._color, 0xFF00FF00u);
    EXPECT_EQ(Mark(1), 1);

    // From the icon to the buy button of the same slot: the help stays open throughout.
    panel->OnControlLeave(&Control("ID_ICON_1"));
    panel->OnControlEnter(&Control("ID_BUY_NA_1"));
    Frame(*panel);
    EXPECT_EQ(build_help->GetShowState(), ovra::WIDGET_SHOWN);

    // To slot 0 without its plan: the plan help with its amounts, at once.
    panel->OnControlEnter(&Control("ID_PLAN_NA_0"));
    EXPECT_FALSE(build_help->IsVisible());
    EXPECT_EQ(panel->GetHelpDialog(), plan_help);
    EXPECT_EQ(Mark(1), 0);
    EXPECT_EQ(Mark(0), 1);
    const ovra::CGuiLabel& resource_1 = HelpLabel(*plan_help, "ID_RESOURCE1");
    EXPECT_NE(resource_1.GetLabel().GetLabelText()._style._color, 0xFF00FF00u); // 15 of 10 held

    // A bought construction opens nothing; the open help closes 20 ms after the leave.
    panel->OnControlEnter(&Control("ID_ICON_3"));
    EXPECT_EQ(panel->GetHoveredSlot(), 0);
    panel->OnControlLeave(&Control("ID_ICON_3"));
    Frame(*panel, 0.03f);
    EXPECT_EQ(panel->GetHoveredSlot(), -1);
    EXPECT_FALSE(panel->GetHelpDialog());
    EXPECT_EQ(Mark(0), 0);
}

// Nothing to do: every construction out of reach or too dear.
TEST_F(BottomShopPanelTest, AnIdleShopGlaresAtTheNextLevelButton)
{
    Own("a", true, false);
    Own("b", true, true);
    Own("c", true, true);
    Own("d", true, false);
    Frame(*panel);
    // Seconds of 0.1 s frames until the glare starts (it is stopped again for the next one).
    const auto next_glare = [&] {
        int frames = 1;
        for (; frames <= 200; ++frames) {
            Frame(*panel, 0.1f);
            if (Glaring())
                break;
        }
        panel->GetChild<ovra::CGuiEmitter>("ID_NEXL_LEVEL_GLARE")->Stop();
        return 0.1f * static_cast<float>(frames);
    };
    EXPECT_NEAR(next_glare(), 10.0f, 0.15f);
    EXPECT_NEAR(next_glare(), 10.0f, 0.15f);

    // The pause holds the countdown.
    panel->SetGlareTimerActive(false);
    for (int frame = 0; frame < 30; ++frame)
        Frame(*panel, 0.5f);
    EXPECT_FALSE(Glaring());
    panel->SetGlareTimerActive(true);
    EXPECT_NEAR(next_glare(), 10.0f, 0.15f);

    // A purchase that leaves nothing to do glares after the shorter delay.
    Give(1, 20);
    Frame(*panel);
    panel->OnControlClick(&Control("ID_BUY_0"));
    Own("a", true, true);
    EXPECT_NEAR(next_glare(), 1.0f, 0.15f);
}

} // namespace
