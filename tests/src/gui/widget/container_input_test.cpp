#include "fake_input.h"
#include "probes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovra::test {
namespace {

constexpr int LEFT = 0, RIGHT = 1;
constexpr int TAB = 15, LEFT_SHIFT = 42;

// A shown root panel (0, 0)-(100, 100) driven frame by frame with scripted input.
class ContainerInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = make_panel(log, "root");
        log.Take();
    }

    // Runs one frame of input on the root and returns the hooks it called.
    std::string Frame(float dt = 0.1f)
    {
        root->ProcessInput(dt);
        input.NextFrame();
        return log.Take();
    }
    // Rests the mouse at (x, y) for a frame with no button, so that later frames start there.
    void RestAt(int x, int y)
    {
        input.MoveTo(x, y);
        Frame();
    }

    FakeInput input;
    EventLog log;
    boost::shared_ptr<Panel> root;
};

// Children a at (10, 10) and b at (50, 50), the mouse resting on a.
class CaptureTest : public ContainerInputTest {
protected:
    void SetUp() override
    {
        ContainerInputTest::SetUp();
        a = make_probe(log, "a", 10, 10, root.get());
        b = make_probe(log, "b", 50, 50, root.get());
        RestAt(15, 15);
    }
    // A left press on a; returns the frame's hooks.
    std::string PressOnA()
    {
        input.SetButton(LEFT, true);
        return Frame();
    }

    boost::shared_ptr<Probe> a, b;
};

TEST_F(CaptureTest, CaptureFollowsTheDragUntilEveryButtonIsUp)
{
    EXPECT_EQ(PressOnA(), "root:focus a:focus a:ldown");
    EXPECT_EQ(root->GetCapturedChild(), a.get());
    input.SetButton(RIGHT, true); // a second press, inside: the capture stays
    EXPECT_EQ(Frame(), "a:rdown");

    input.MoveTo(80, 15); // outside a, both held
    EXPECT_EQ(Frame(), "a:leave a:mousemove");
    input.MoveTo(55, 55); // over b: b gets nothing while a holds the capture
    EXPECT_EQ(Frame(), "a:mousemove");
    input.SetButton(LEFT, false);
    EXPECT_EQ(Frame(), "a:lup");
    EXPECT_EQ(root->GetCapturedChild(), a.get()) << "right is still held";

    input.SetButton(RIGHT, false);
    EXPECT_EQ(Frame(), "a:rup a:released root:released");
    EXPECT_EQ(root->GetCapturedChild(), nullptr);
    EXPECT_EQ(Frame(), "b:enter");
}

TEST_F(CaptureTest, APressOutsideTheCapturedChildEndsTheCaptureAndGoesNowhere)
{
    PressOnA();

    input.MoveTo(55, 55);
    input.SetButton(RIGHT, true); // a new press over b while left is still held
    EXPECT_EQ(Frame(), "a:leave a:released root:released");
    EXPECT_EQ(root->GetCapturedChild(), nullptr);
    EXPECT_EQ(Frame(), "b:enter");
}

TEST_F(CaptureTest, AnInactiveCapturedChildIsReleasedAndTheMouseRoutedAnew)
{
    PressOnA();

    a->Disable();
    input.MoveTo(55, 55);
    // The disabled child keeps its flags until the parent routes input: the focus moves on,
    // the capture ends and the mouse goes to the child under it.
    EXPECT_EQ(Frame(), "a:disable a:blur b:focus a:leave a:released root:released b:enter "
                       "b:mousemove");
}

// A modal widget whose showing and hiding take a transition until FinishShowing or
// FinishHiding.
class SlowProbe : public Probe {
public:
    using Probe::Probe;
    bool BeginShowTransition() override { return true; }
    bool BeginHideTransition() override { return true; }
};

// A probe a at (10, 10) and a modal slow probe m at (50, 50) above it, in the state given.
class ModalInputTest : public ContainerInputTest {
protected:
    void Place(EWidgetState m_state)
    {
        a = make_probe(log, "a", 10, 10, root.get());
        m = AddModal("m", 5, m_state);
    }
    // A modal slow probe at (50, 50) in the root.
    boost::shared_ptr<SlowProbe> AddModal(const std::string& id, int32_t order, EWidgetState state)
    {
        auto modal =
            boost::make_shared<SlowProbe>(log, id, KEYBOARD_FOCUSABLE, MOUSE_TAKES, state);
        modal->MoveTo(50, 50);
        modal->SetOrder(order);
        modal->SetModal(true);
        modal->SetParent(root.get());
        return modal;
    }

    boost::shared_ptr<Probe> a;
    boost::shared_ptr<SlowProbe> m;
};

TEST_F(ModalInputTest, AModalChildTakesAllInputOnlyOnceItIsShown)
{
    Place(WIDGET_HIDDEN);
    RestAt(15, 15);
    log.Take();

    m->Show();
    EXPECT_TRUE(m->IsShowing());
    EXPECT_EQ(root->GetModalChild(), m.get());
    EXPECT_EQ(log.Take(), "m:show root:modal a:leave");
    input.keyboard.chars = {'x'};
    input.SetButton(LEFT, true);
    EXPECT_EQ(Frame(), "root:focus") << "a child that shows blocks all input of its siblings";

    m->FinishShowing();
    input.SetButton(LEFT, false);
    input.keyboard.chars = {'y'};
    input.MoveTo(16, 16); // over a, away from m
    EXPECT_EQ(Frame(), "m:focus m:char 121");
    input.MoveTo(55, 55);
    input.SetButton(LEFT, true);
    EXPECT_EQ(Frame(), "m:enter m:ldown m:mousemove");
    EXPECT_EQ(root->GetCapturedChild(), m.get());
}

// A closing dialog's transition runs a number of frames, which a slow machine stretches to
// seconds: a click on what shows under it then must not be lost.
TEST_F(ModalInputTest, AModalChildThatHidesLetsTheInputThroughToWhatIsUnderIt)
{
    Place(WIDGET_SHOWN);
    RestAt(55, 55);
    log.Take();

    m->Hide();
    ASSERT_TRUE(m->IsHiding());
    EXPECT_EQ(root->GetModalChild(), m.get()) << "the child stays modal until it has gone";
    log.Take();
    input.MoveTo(15, 15);
    input.SetButton(LEFT, true);
    EXPECT_EQ(Frame(), "m:blur a:focus m:leave a:enter a:ldown a:mousemove");
}

// Two dialogs stacked: while the upper one closes, the lower one is still shown and modal.
TEST_F(ModalInputTest, WhileTheUpperOfTwoModalChildrenHidesTheLowerOneTakesTheInput)
{
    Place(WIDGET_SHOWN);
    auto lower = AddModal("lower", 3, WIDGET_SHOWN);
    RestAt(55, 55);
    ASSERT_TRUE(m->IsFocused());
    log.Take();

    m->Hide();
    ASSERT_TRUE(m->IsHiding());
    log.Take();
    input.MoveTo(15, 15); // over a, under neither dialog's rectangle
    input.SetButton(LEFT, true);
    input.keyboard.chars = {'x'};
    EXPECT_EQ(Frame(), "m:blur lower:focus lower:char 120 m:leave");
    EXPECT_FALSE(a->IsFocused());
    EXPECT_EQ(root->GetCapturedChild(), nullptr);

    input.SetButton(LEFT, false);
    Frame();
    input.MoveTo(55, 55);
    input.SetButton(LEFT, true);
    EXPECT_EQ(Frame(), "lower:enter lower:ldown lower:mousemove");
    EXPECT_EQ(root->GetCapturedChild(), lower.get());
}

TEST_F(ContainerInputTest, TheHighestVisibleModalChildKeepsTheInputAndTheBranchStaysModal)
{
    auto mid = make_panel(log, "mid", root.get());
    auto high = make_probe(log, "high", 10, 10);
    auto low = make_probe(log, "low", 50, 50);
    high->SetOrder(5);
    low->SetOrder(1);
    high->SetModal(true);
    low->SetModal(true);
    high->SetParent(mid.get());
    low->SetParent(mid.get());
    EXPECT_EQ(mid->GetModalChild(), high.get()) << "a lower modal child does not take over";
    EXPECT_EQ(root->GetModalChild(), mid.get());

    high->HideNow();
    EXPECT_EQ(mid->GetModalChild(), low.get());
    EXPECT_EQ(root->GetModalChild(), mid.get());

    low->SetModal(false);
    EXPECT_EQ(mid->GetModalChild(), nullptr);
    EXPECT_EQ(root->GetModalChild(), nullptr);
    EXPECT_FALSE(root->IsModal());
}

struct TabCase {
    const char* name;
    const char* focused_before; // "" for none
    bool shift;
    const char* focused_after;
};

class TabTest : public ContainerInputTest, public ::testing::WithParamInterface<TabCase> {};

// a, c, d take the focus; b takes keys without it; d is disabled.
TEST_P(TabTest, TabAndShiftTabWrapOverActiveFocusableChildren)
{
    const TabCase& c = GetParam();
    std::vector<boost::shared_ptr<Probe>> children;
    for (const char* id : {"a", "b", "c", "d"}) {
        const int32_t mode = std::string(id) == "b" ? KEYBOARD_UNFOCUSED : KEYBOARD_FOCUSABLE;
        children.push_back(make_probe(log, id, 10, 10, root.get(), mode));
    }
    children[3]->Disable();
    if (*c.focused_before)
        root->FindChild(c.focused_before)->SetFocus();
    RestAt(90, 90);
    if (c.shift) {
        input.SetKey(LEFT_SHIFT, true); // Shift went down in an earlier frame
        Frame();
    }

    input.SetKey(TAB, true);
    Frame();
    ASSERT_NE(root->GetFocusedChild(), nullptr);
    EXPECT_EQ(root->GetFocusedChild()->GetId(), c.focused_after);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, TabTest,
    ::testing::Values(TabCase{"NoneForward", "", false, "a"},
                      TabCase{"Forward", "a", false, "c"},
                      TabCase{"ForwardWrapsOverDisabled", "c", false, "a"},
                      TabCase{"NoneBackward", "", true, "c"},
                      TabCase{"BackwardWraps", "a", true, "c"},
                      TabCase{"Backward", "c", true, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContainerInputTest, TabKeepsTheOnlyFocusableChildFocused)
{
    auto only = make_probe(log, "only", 10, 10, root.get());
    make_probe(log, "keys", 10, 10, root.get(), KEYBOARD_UNFOCUSED);
    only->SetFocus();
    RestAt(90, 90);
    input.SetKey(TAB, true);
    EXPECT_EQ(Frame(), "");
    EXPECT_TRUE(only->IsFocused());
}

TEST_F(ContainerInputTest, KeysGoToTheFocusedChildElseToChildrenThatNeedNoFocus)
{
    auto keys = make_probe(log, "keys", 10, 10, root.get(), KEYBOARD_UNFOCUSED);
    auto edit = make_probe(log, "edit", 50, 50, root.get());
    RestAt(90, 90);
    input.keyboard.chars = {'q'};
    EXPECT_EQ(Frame(), "") << "characters go only to a focused widget";
    edit->SetFocus();
    log.Take();
    input.keyboard.chars = {'q'};
    EXPECT_EQ(Frame(), "edit:char 113");
}

TEST_F(ContainerInputTest, TheHoldFiresOncePerRestAndRestartsOnAnotherChild)
{
    auto a = make_probe(log, "a", 10, 10, root.get());
    auto b = make_probe(log, "b", 50, 50, root.get());
    a->SetHoldDelay(0.6f);
    b->SetHoldDelay(0.5f); // reached exactly by the second step of 0.25
    RestAt(90, 90);

    input.MoveTo(15, 15);
    std::string seen;
    for (int i = 0; i < 6; ++i)
        seen += Frame(0.25f) + "|";
    EXPECT_EQ(seen, "a:enter a:mousemove||a:hold||||");

    input.MoveTo(55, 55);
    seen.clear();
    for (int i = 0; i < 5; ++i)
        seen += Frame(0.25f) + "|";
    EXPECT_EQ(seen, "a:leave b:enter b:mousemove||b:hold|||");
}

TEST_F(ContainerInputTest, APressOutsideAFocusedWidgetTakesItsFocusAwayAndHoverAloneDoesNothing)
{
    auto lone = make_probe(log, "lone", 10, 10);
    lone->SetSize(20, 20);
    log.Take();
    auto frame = [&] {
        lone->ProcessInput(0.1f);
        input.NextFrame();
        return log.Take();
    };
    input.MoveTo(15, 15);
    EXPECT_EQ(frame(), "lone:enter lone:mousemove");
    input.SetButton(RIGHT, true);
    EXPECT_EQ(frame(), "lone:focus lone:rdown");
    input.SetButton(RIGHT, false);
    input.MoveTo(50, 50);
    EXPECT_EQ(frame(), "lone:leave");
    input.SetButton(LEFT, true);
    EXPECT_EQ(frame(), "lone:blur");
}

TEST_F(ContainerInputTest, MouseMoveOnlyWhenTheCursorMoved)
{
    auto a = make_probe(log, "a", 10, 10, root.get());
    RestAt(15, 15);
    log.Take();
    input.SetButton(LEFT, true);
    EXPECT_EQ(Frame(), "root:focus a:focus a:ldown");
    input.mouse.wheel = -2;
    EXPECT_EQ(Frame(), "a:wheel -2");
    input.MoveTo(16, 15);
    input.SetButton(LEFT, false);
    EXPECT_EQ(Frame(), "a:lup a:mousemove a:released root:released");
}

TEST_F(ContainerInputTest, TheTopMostChildUnderTheCursorTakesTheMouseEvenWhenInactive)
{
    auto below = make_probe(log, "below", 10, 10, root.get());
    auto above = make_probe(log, "above", 10, 10, root.get());
    above->Disable();
    log.Take();
    input.MoveTo(15, 15);
    input.SetButton(LEFT, true);
    EXPECT_EQ(Frame(), "root:enter root:focus root:ldown root:mousemove")
        << "the inactive top child shields the one below";
}

} // namespace
} // namespace ovra::test
