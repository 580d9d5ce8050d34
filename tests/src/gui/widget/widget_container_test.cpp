/*
 * Tests how a widget container keeps, finds, walks and updates its children, using the Panel and
 * Probe helpers whose hooks write lines such as "c0:update" into an EventLog. Each test hangs
 * Probe children on a "root" panel from the fixture and checks either the child order, spelled as
 * concatenated ids, or the text taken from the log. The walk tests change the container from
 * inside a child's update, then check over two frames that every child is updated exactly once per
 * frame and that the next frame follows the new order. Other tests cover rename, removal, focus,
 * hiding, moving and destruction of the container.
 */
#include "probes.h"

#include "core/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovra::test {
namespace {

// Concatenates the ids in the container's current order, so one-letter ids read directly as that
// order, e.g. "vzxyw".
std::string ids_of(const AWidgetContainer& container)
{
    std::string ids;
    for (const auto& child : container.GetChildren())
        ids += child->GetId();
    return ids;
}

// Gives every test the same log for all hooks and a root panel named "root" to hang children on.
class WidgetContainerTest : public ::testing::Test {
protected:
    EventLog log;
    boost::shared_ptr<Panel> root = make_panel(log, "root");
};

// Children sort by ascending order, and ties keep the order they were added in: x1, y1, z0, w1,
// v-3 becomes v(-3), z(0), then x, y, w(1).
TEST_F(WidgetContainerTest, EqualOrdersKeepTheOrderOfAddingWhenAddedAndWhenSorted)
{
    struct Add {
        const char* id;
        int32_t order;
    };
    std::vector<boost::shared_ptr<Probe>> kept;
    for (const Add& add : {Add{"x", 1}, Add{"y", 1}, Add{"z", 0}, Add{"w", 1}, Add{"v", -3}}) {
        auto probe = make_probe(log, add.id, 0, 0);
        probe->SetOrder(add.order);
        probe->SetParent(root.get());
        kept.push_back(probe);
    }
    EXPECT_EQ(ids_of(*root), "vzxyw");

    // Throws away the hooks logged while building, so the next check sees only the render.
    log.Take();
    root->IRenderableRender();
    // Rendering draws the container first, then its children in the same sorted order.
    EXPECT_EQ(log.Take(), "root:render v:render z:render x:render y:render w:render");

    kept[3]->SetOrder(0); // w joins z's order after it
    EXPECT_EQ(ids_of(*root), "vzwxy");
    kept[2]->SetOrder(1); // z joins x and y, keeping its place before them
    EXPECT_EQ(ids_of(*root), "vwzxy");
}

// FindChild returns an empty pointer instead of failing, both for an unknown id and when the typed
// form's cast fails: a Probe is not an AWidgetContainer.
TEST_F(WidgetContainerTest, FindChildIsEmptyForAMissingIdOrAnotherType)
{
    auto probe = make_probe(log, "probe", 0, 0, root.get());
    EXPECT_EQ(root->FindChild("probe"), probe);
    EXPECT_EQ(root->FindChild<Probe>("probe"), probe);
    EXPECT_FALSE(root->FindChild("missing"));
    EXPECT_FALSE(root->FindChild<Probe>("missing"));
    EXPECT_FALSE(root->FindChild<AWidgetContainer>("probe"));
}

// The source file the last report named.
std::string reported_file;

// Has the shape of a core::report_callback and keeps only the file argument; a null file is stored
// as an empty string.
int record_report_file(int, bool, const char* file, unsigned, const char*)
{
    reported_file = file ? file : "";
    return 0;
}

// GetChild, unlike FindChild, reports through the report callback and throws core::crush_exception
// when the id is missing or the cast fails.
TEST_F(WidgetContainerTest, GetChildOfAMissingIdOrAnotherTypeIsFatal)
{
    make_probe(log, "probe", 0, 0, root.get());
    EXPECT_EQ(root->GetChild<Probe>("probe")->GetId(), "probe");

    // Saves the current callback so it can be restored at the end, and later tests report as
    // before; EXPECT failures do not abort the test, so the restore still runs.
    const core::report_callback previous = core::get_report_callback();
    core::set_report_callback(&record_report_file);
    // Clears the recorded file, runs the call, and returns "file: message" from the thrown crush,
    // or "no crush" if nothing was thrown.
    const auto crush = [](auto&& call) -> std::string {
        reported_file.clear();
        try {
            call();
        } catch (const core::crush_exception& e) {
            return reported_file + ": " + e.what();
        }
        return "no crush";
    };
    // The expected file differs between a missing id and a failed cast, so each case also checks
    // where the report came from.
    EXPECT_EQ(crush([&] { root->GetChild("missing"); }),
              "src/gui/widget: Widget 'missing' not found in container 'root'!");
    EXPECT_EQ(crush([&] { root->GetChild<Probe>("missing"); }),
              "src/gui/widget: Widget 'missing' not found in container 'root'!");
    EXPECT_EQ(crush([&] { root->GetChild<AWidgetContainer>("probe"); }),
              "Engine/inc/gui/widget: Widget 'probe' can't be cast to type "
              "'ovra::AWidgetContainer'!");
    core::set_report_callback(previous);
}

// With two children sharing an id, lookup finds the first one; once that one is renamed the second
// is found, and removing a child drops its id from the container.
TEST_F(WidgetContainerTest, IdsFollowRenamesAndAShadowedDuplicateTakesOverItsId)
{
    auto first = make_probe(log, "same", 0, 0, root.get());
    auto second = make_probe(log, "same", 0, 0, root.get());
    EXPECT_EQ(root->FindChild("same"), first) << "the first child added keeps the id";

    first->SetId("renamed");
    EXPECT_EQ(root->FindChild("renamed"), first);
    EXPECT_EQ(root->FindChild("same"), second);

    second->SetId("other");
    EXPECT_FALSE(root->FindChild("same"));
    second->RemoveFromParent();
    EXPECT_FALSE(root->FindChild("other"));
    EXPECT_EQ(second->GetParent(), nullptr);
}

// All children keep the default order, so the visit order is the adding order.
TEST_F(WidgetContainerTest, ForEachChildVisitsEveryChildInOrder)
{
    for (const char* id : {"a", "b", "c"})
        make_probe(log, id, 0, 0, root.get());
    std::string seen;
    root->ForEachChild([&seen](const boost::shared_ptr<AWidget>& child) { seen += child->GetId(); });
    EXPECT_EQ(seen, "abc");
}

// Children c0..c4 with orders 0, 10 .. 40; the child at `actor` changes the container during
// its update.
struct WalkCase {
    // Used as the suffix of the test's name.
    const char* name;
    // Index of the child that makes the change while it is being updated.
    int actor;
    int remove;       // -1: none
    int32_t add_order; // a new child "n" of this order; -1: none
    // Expected log of the frame in which the change happens.
    const char* first_frame;
    // Expected log of the next frame, after the change has settled.
    const char* second_frame;
};

class WalkTest : public WidgetContainerTest, public ::testing::WithParamInterface<WalkCase> {};

// Child i gets order 10*i, so a new order between two multiples of ten places "n" between those
// children, e.g. 25 goes between c2 and c3.
TEST_P(WalkTest, ChildrenChangedDuringTheUpdateAreNeitherSkippedNorVisitedTwice)
{
    const WalkCase& c = GetParam();
    std::vector<boost::shared_ptr<Probe>> children;
    for (int i = 0; i < 5; ++i) {
        auto probe = make_probe(log, "c" + std::to_string(i), 0, 0);
        probe->SetOrder(10 * i);
        probe->SetParent(root.get());
        children.push_back(probe);
    }
    // Captures the case and the children by reference; both outlive the two updates below.
    children[c.actor]->on_next_update = [&] {
        if (c.remove >= 0)
            children[c.remove]->RemoveFromParent();
        if (c.add_order >= 0) {
            auto added = make_probe(log, "n", 0, 0);
            added->SetOrder(c.add_order);
            added->SetParent(root.get());
        }
    };
    // Drops the hooks logged while building, so the first check sees only the first frame.
    log.Take();

    root->IUpdatableUpdate(0.1f);
    EXPECT_EQ(log.Take(), c.first_frame);
    root->IUpdatableUpdate(0.1f);
    EXPECT_EQ(log.Take(), c.second_frame);
}

// Each case traces a different position of the change relative to the walk. For example, in
// AddsBefore, "n" of order 5 lands between c0 and c1, which the walk has already passed, so it is
// updated only in the second frame; in AddsAfter, order 25 lands ahead of the walk and is updated
// in the first frame.
INSTANTIATE_TEST_SUITE_P(
    Changes, WalkTest,
    ::testing::Values(
        WalkCase{"RemovesItself", 2, 2, -1,
                 "root:update c0:update c1:update c2:update c3:update c4:update",
                 "root:update c0:update c1:update c3:update c4:update"},
        WalkCase{"RemovesAnEarlierChild", 2, 0, -1,
                 "root:update c0:update c1:update c2:update c3:update c4:update",
                 "root:update c1:update c2:update c3:update c4:update"},
        WalkCase{"RemovesALaterChild", 1, 3, -1,
                 "root:update c0:update c1:update c2:update c4:update",
                 "root:update c0:update c1:update c2:update c4:update"},
        WalkCase{"RemovesTheLastChild", 0, 4, -1, "root:update c0:update c1:update c2:update c3:update",
                 "root:update c0:update c1:update c2:update c3:update"},
        WalkCase{"AddsBefore", 2, -1, 5,
                 "root:update c0:update c1:update c2:update c3:update c4:update",
                 "root:update c0:update n:update c1:update c2:update c3:update c4:update"},
        WalkCase{"AddsAfter", 2, -1, 25,
                 "root:update c0:update c1:update c2:update n:update c3:update c4:update",
                 "root:update c0:update c1:update c2:update n:update c3:update c4:update"},
        WalkCase{"RemovesItselfAndAddsAfter", 3, 3, 100,
                 "root:update c0:update c1:update c2:update c3:update c4:update n:update",
                 "root:update c0:update c1:update c2:update c4:update n:update"}),
    [](const auto& info) { return std::string(info.param.name); });

// Children c0..c4 with orders 0, 10 .. 40; during the update of c2, child `moved` takes a new
// order (a dialog raised), and optionally a new child "n" of order 25 joins. Every child is
// updated once in the frame, and the next frame runs in the new order.
TEST_F(WidgetContainerTest, ReorderingDuringTheUpdateNeitherSkipsNorRepeatsAChild)
{
    // moved is the index of the child that gets new_order; add also inserts "n" of order 25.
    struct Case {
        const char* name;
        int moved;
        int32_t new_order;
        bool add;
        const char* first_frame;
        const char* second_frame;
    };
    // A child moved from ahead of the walk to behind it is still updated in this frame (c4 at -5
    // comes right after c2). A child already passed is not updated twice (c0 at 100, or c2 itself
    // at 35 or -1). The second frame shows the new sorted order.
    const Case cases[] = {
        {"a later child to the front", 4, -5, false, "c0 c1 c2 c4 c3", "c4 c0 c1 c2 c3"},
        {"an earlier child to the back", 0, 100, false, "c0 c1 c2 c3 c4", "c1 c2 c3 c4 c0"},
        {"itself one step back", 2, 35, false, "c0 c1 c2 c3 c4", "c0 c1 c3 c2 c4"},
        {"itself to the front", 2, -1, false, "c0 c1 c2 c3 c4", "c2 c0 c1 c3 c4"},
        {"a later child to the front, then an addition", 4, -5, true, "c0 c1 c2 c4 n c3",
         "c4 c0 c1 c2 n c3"},
    };
    // Each case gets its own log and parent, so no case sees another case's children or events.
    for (const Case& c : cases) {
        EventLog events;
        auto parent = make_panel(events, "root");
        std::vector<boost::shared_ptr<Probe>> children;
        for (int i = 0; i < 5; ++i) {
            auto probe = make_probe(events, "c" + std::to_string(i), 0, 0);
            probe->SetOrder(10 * i);
            probe->SetParent(parent.get());
            children.push_back(probe);
        }
        children[2]->on_next_update = [&] {
            children[static_cast<size_t>(c.moved)]->SetOrder(c.new_order);
            if (c.add) {
                auto added = make_probe(events, "n", 0, 0);
                added->SetOrder(25);
                added->SetParent(parent.get());
            }
        };
        // Strips "root:update " and every ":update" so only the child ids remain, e.g.
        // "root:update c0:update c1:update" becomes "c0 c1".
        const auto frame = [&] {
            events.Take();
            parent->IUpdatableUpdate(0.1f);
            std::string updated = events.Take();
            for (const std::string tag : {"root:update ", ":update"})
                for (size_t at; (at = updated.find(tag)) != std::string::npos;)
                    updated.erase(at, tag.size());
            return updated;
        };
        EXPECT_EQ(frame(), c.first_frame) << c.name;
        EXPECT_EQ(frame(), c.second_frame) << c.name;
    }
}

// The inner ForEachChild runs inside b's update. When it reaches c, it removes a, which both walks
// have already passed; neither walk may then skip or repeat c or d.
TEST_F(WidgetContainerTest, AWalkInsideAWalkKeepsBothOnCourse)
{
    std::vector<boost::shared_ptr<Probe>> children;
    for (const char* id : {"a", "b", "c", "d"})
        children.push_back(make_probe(log, id, 0, 0, root.get()));
    std::string inner;
    children[1]->on_next_update = [&] {
        root->ForEachChild([&](const boost::shared_ptr<AWidget>& child) {
            inner += child->GetId();
            if (child->GetId() == "c")
                children[0]->RemoveFromParent(); // behind both walks
        });
    };
    log.Take();
    root->IUpdatableUpdate(0.1f);
    EXPECT_EQ(inner, "abcd");
    EXPECT_EQ(log.Take(), "root:update a:update b:update c:update d:update");
}

// A hidden child gets neither update nor render. Once the root itself is hidden, its update
// returns false and nothing at all is logged, not even for the root.
TEST_F(WidgetContainerTest, AHiddenChildIsNeitherUpdatedNorDrawnAndAFalseUpdateSkipsChildren)
{
    auto shown = make_probe(log, "shown", 0, 0, root.get());
    auto hidden = make_probe(log, "hidden", 0, 0, root.get());
    hidden->HideNow();
    log.Take();
    EXPECT_TRUE(root->IUpdatableUpdate(0.1f));
    root->IRenderableRender();
    EXPECT_EQ(log.Take(), "root:update shown:update root:render shown:render");

    root->HideNow();
    log.Take();
    EXPECT_FALSE(root->IUpdatableUpdate(0.1f));
    root->IRenderableRender();
    EXPECT_EQ(log.Take(), "");
}

// The root starts at the origin, so moving it to (5, -5) shifts the child at (30, 40) by the same
// delta, to (35, 35).
TEST_F(WidgetContainerTest, MovingAContainerMovesItsChildrenByTheSameDelta)
{
    auto child = make_probe(log, "child", 30, 40, root.get());
    root->SetPosition(5, -5);
    EXPECT_EQ(root->GetPosition(), core::point(5, -5));
    EXPECT_EQ(child->GetPosition(), core::point(35, 35));
}

// With focusable children, the root's keyboard mode is KEYBOARD_FOCUSABLE, and focusing a child
// also focuses the root. Removing the focused child hands the focus to the remaining one, and with
// no children left the mode falls back to the root's own.
TEST_F(WidgetContainerTest, RemovingTheFocusedChildMovesTheFocusAndTheAggregatesFollow)
{
    auto first = make_probe(log, "first", 0, 0, root.get());
    auto second = make_probe(log, "second", 0, 0, root.get());
    EXPECT_EQ(root->GetKeyboardMode(), KEYBOARD_FOCUSABLE);
    first->SetFocus();
    EXPECT_TRUE(root->IsFocused());

    first->RemoveFromParent();
    EXPECT_FALSE(first->IsFocused());
    EXPECT_EQ(root->GetFocusedChild(), second.get());
    second->RemoveFromParent();
    EXPECT_EQ(root->GetFocusedChild(), nullptr);
    EXPECT_EQ(root->GetKeyboardMode(), KEYBOARD_UNFOCUSED) << "back to the container's own mode";
}

// The test's own pointer keeps the child alive after the root is destroyed; destroying the root
// must clear the child's parent and its focus.
TEST_F(WidgetContainerTest, DestroyingAContainerDetachesChildrenThatLiveOn)
{
    auto survivor = make_probe(log, "survivor", 0, 0, root.get());
    survivor->SetFocus();
    root.reset();
    EXPECT_EQ(survivor->GetParent(), nullptr);
    EXPECT_FALSE(survivor->IsFocused());
}

} // namespace
} // namespace ovra::test
