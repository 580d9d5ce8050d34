/*
 * Tests a single widget: its show-state machine, its hit rectangle, moves, disabling, focus and
 * hover across a parent chain, and reparenting. Probe writes each hook, such as "w:show" or
 * "leaf:blur", into an EventLog. The tests compare that text and the widget's state after each
 * operation. ShowStateTest covers the state transitions as a table, with TransitionalProbe
 * standing in for widgets whose showing and hiding take time.
 */
#include "probes.h"

#include <gtest/gtest.h>

#include <string>

namespace ovra::test {
namespace {

// A widget whose opening and closing take transitions until FinishShowing and FinishHiding.
class TransitionalProbe : public Probe {
public:
    using Probe::Probe;
    // Returning true makes Show and Hide stop in WIDGET_SHOWING or WIDGET_HIDING until
    // FinishShowing or FinishHiding, as the table below expects.
    bool BeginShowTransition() override { return true; }
    bool BeginHideTransition() override { return true; }
};

enum EOperation { SHOW, HIDE, SHOW_NOW, HIDE_NOW, FINISH_SHOWING, FINISH_HIDING };

// from is the state the widget is built in; to and hooks are the expected state and log after one
// operation.
struct StateCase {
    const char* name;
    bool slow; // with transitions
    int32_t from;
    EOperation operation;
    int32_t to;
    const char* hooks;
};

class ShowStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(ShowStateTest, OperationsMoveBetweenTheShowStates)
{
    const StateCase& c = GetParam();
    EventLog log;
    // The initial state goes straight into the constructor, so each case starts in its from state
    // without running any operation.
    const boost::shared_ptr<Probe> widget =
        c.slow ? boost::make_shared<TransitionalProbe>(log, "w", KEYBOARD_NONE, MOUSE_TAKES, c.from)
               : boost::make_shared<Probe>(log, "w", KEYBOARD_NONE, MOUSE_TAKES, c.from);
    switch (c.operation) {
    case SHOW: widget->Show(); break;
    case HIDE: widget->Hide(); break;
    case SHOW_NOW: widget->ShowNow(); break;
    case HIDE_NOW: widget->HideNow(); break;
    case FINISH_SHOWING: widget->FinishShowing(); break;
    case FINISH_HIDING: widget->FinishHiding(); break;
    }
    EXPECT_EQ(widget->GetShowState(), c.to);
    EXPECT_EQ(log.Take(), c.hooks);
}

// The show and hide hooks fire only when the state really changes: Show while hiding reopens the
// widget and logs "w:show", Hide while showing is ignored, and the Now forms skip any transition.
// A Finish call in the wrong state changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Widget, ShowStateTest,
    ::testing::Values(
        StateCase{"ShowFromHidden", false, WIDGET_HIDDEN, SHOW, WIDGET_SHOWN, "w:show"},
        StateCase{"ShowStartsTransition", true, WIDGET_HIDDEN, SHOW, WIDGET_SHOWING, "w:show"},
        StateCase{"ShowWhileHidingReopens", true, WIDGET_HIDING, SHOW, WIDGET_SHOWING, "w:show"},
        StateCase{"ShowWhileShowing", true, WIDGET_SHOWING, SHOW, WIDGET_SHOWING, ""},
        StateCase{"ShowWhileShown", false, WIDGET_SHOWN, SHOW, WIDGET_SHOWN, ""},
        StateCase{"HideFromShown", false, WIDGET_SHOWN, HIDE, WIDGET_HIDDEN, "w:hide"},
        StateCase{"HideStartsTransition", true, WIDGET_SHOWN, HIDE, WIDGET_HIDING, "w:hide"},
        StateCase{"HideWhileShowing", true, WIDGET_SHOWING, HIDE, WIDGET_SHOWING, ""},
        StateCase{"HideWhileHiding", true, WIDGET_HIDING, HIDE, WIDGET_HIDING, ""},
        StateCase{"HideWhileHidden", false, WIDGET_HIDDEN, HIDE, WIDGET_HIDDEN, ""},
        StateCase{"ShowNowSkipsTransition", true, WIDGET_HIDING, SHOW_NOW, WIDGET_SHOWN, "w:show"},
        StateCase{"ShowNowWhileShown", false, WIDGET_SHOWN, SHOW_NOW, WIDGET_SHOWN, ""},
        StateCase{"HideNowSkipsTransition", true, WIDGET_SHOWING, HIDE_NOW, WIDGET_HIDDEN, "w:hide"},
        StateCase{"HideNowWhileHidden", false, WIDGET_HIDDEN, HIDE_NOW, WIDGET_HIDDEN, ""},
        StateCase{"FinishShowing", true, WIDGET_SHOWING, FINISH_SHOWING, WIDGET_SHOWN, ""},
        StateCase{"FinishShowingWrongState", true, WIDGET_HIDING, FINISH_SHOWING, WIDGET_HIDING, ""},
        StateCase{"FinishHiding", true, WIDGET_HIDING, FINISH_HIDING, WIDGET_HIDDEN, ""},
        StateCase{"FinishHidingWrongState", true, WIDGET_SHOWING, FINISH_HIDING, WIDGET_SHOWING, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The widget is at (10, 20) with size 10 x 10, so both 10..20 in x and 20..30 in y count as
// inside, edges included, while 20.01 and 19.99 fall just outside.
TEST(WidgetTest, TheRectangleTestCountsAllFourEdgesAsInside)
{
    EventLog log;
    auto widget = make_probe(log, "w", 10, 20); // 10 x 10
    struct Point {
        float x, y;
        bool inside;
    };
    for (const Point& p : {Point{10, 20, true}, Point{20, 30, true}, Point{15, 25, true},
                           Point{20.01f, 25, false}, Point{15, 19.99f, false}}) {
        EXPECT_EQ(widget->HitTest({p.x, p.y}), p.inside) << p.x << ", " << p.y;
    }
    widget->HideNow();
    EXPECT_FALSE(widget->HitTest({15, 25})) << "only a shown widget is hit";
}

// Setting the current position logs no move hook. MoveBy (5, -5) from (10, 20) logs one hook and
// ends at (15, 15).
TEST(WidgetTest, SetPositionAsksOnMoveOnlyForANewPosition)
{
    EventLog log;
    auto widget = make_probe(log, "w", 10, 20);
    log.Take();
    widget->SetPosition(10, 20);
    EXPECT_EQ(log.Take(), "");
    widget->MoveBy({5, -5});
    EXPECT_EQ(log.Take(), "w:move");
    EXPECT_EQ(widget->GetPosition(), core::point(15, 15));
}

// Disabling a child keeps its focus and hover flags and logs only "disable". A widget without a
// parent loses both flags, logging blur and leave after disable. Either way, the disabled child no
// longer counts as active in the tree.
TEST(WidgetTest, DisablingKeepsTheFlagsInAParentAndDropsThemWithout)
{
    EventLog log;
    auto parent = make_panel(log, "parent");
    auto child = make_probe(log, "child", 0, 0, parent.get());
    auto lone = make_probe(log, "lone", 0, 0);
    for (const auto& widget : {child, lone}) {
        widget->SetFocus();
        widget->MouseEnter();
    }
    log.Take();

    child->Disable();
    EXPECT_TRUE(child->IsFocused());
    EXPECT_TRUE(child->IsHovered());
    lone->Disable();
    EXPECT_FALSE(lone->IsFocused());
    EXPECT_FALSE(lone->IsHovered());
    EXPECT_EQ(log.Take(), "child:disable lone:disable lone:blur lone:leave");
    EXPECT_FALSE(child->IsActiveInTree());
}

TEST(WidgetTest, FocusAndHoverClimbToTheRoot)
{
    EventLog log;
    // Built bottom-up, as dialogs are: a branch's input modes count when it joins its parent.
    auto root = make_panel(log, "root");
    auto mid = make_panel(log, "mid");
    auto leaf = make_probe(log, "leaf", 0, 0, mid.get());
    mid->SetParent(root.get());
    log.Take();

    // Focus and hover go down from the root to the leaf; killing them at the root clears them from
    // the leaf upward, and mid then has no focused or hovered child.
    leaf->SetFocus();
    leaf->MouseEnter();
    EXPECT_EQ(log.Take(), "root:focus mid:focus leaf:focus root:enter mid:enter leaf:enter");
    EXPECT_EQ(root->GetFocusedChild(), mid.get());

    root->KillFocus();
    root->MouseLeave();
    EXPECT_EQ(log.Take(), "leaf:blur mid:blur root:blur leaf:leave mid:leave root:leave");
    EXPECT_EQ(mid->GetFocusedChild(), nullptr);
    EXPECT_EQ(mid->GetHoveredChild(), nullptr);
}

TEST(WidgetTest, AWidgetThatTakesNoKeysOrIsInactiveGetsNoFocus)
{
    EventLog log;
    // The fifth argument gives this probe the keyboard mode KEYBOARD_UNFOCUSED, so it cannot take
    // focus; the hidden probe is refused because it is not shown.
    auto keyless = make_probe(log, "keyless", 0, 0, nullptr, KEYBOARD_UNFOCUSED);
    auto hidden = make_probe(log, "hidden", 0, 0);
    hidden->HideNow();
    keyless->SetFocus();
    hidden->SetFocus();
    EXPECT_FALSE(keyless->IsFocused());
    EXPECT_FALSE(hidden->IsFocused());
}

TEST(WidgetTest, ReplacingTheParentMovesTheChildAndKeepsItAlive)
{
    EventLog log;
    auto first = make_panel(log, "first");
    auto second = make_panel(log, "second");
    // The returned pointer is dropped at once, so only the parent holds the child; watch then
    // tracks whether it is still alive.
    make_probe(log, "child", 0, 0, first.get());
    boost::weak_ptr<AWidget> watch = first->FindChild("child");

    first->FindChild("child")->SetParent(second.get());
    EXPECT_FALSE(first->FindChild("child"));
    ASSERT_TRUE(second->FindChild("child"));
    EXPECT_EQ(second->FindChild("child")->GetParent(), second.get());

    watch.lock()->SetParent(nullptr); // the parent held the last reference
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace ovra::test
