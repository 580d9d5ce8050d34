/*
 * Tests the CGuiControl base through TestControl, a control with no-op update and render hooks
 * that applies a button kind the way controls do. The fixture publishes a recording log and a
 * KindCache in their cells, so kind lookups and warnings go to objects the tests can inspect. The
 * tests cover attribute reading, which mouse notifications reach the receiver under each mouse
 * mode, kind lookup by name or from inline XML, the warning for a missing kind, and the debug
 * description.
 */
#include "control_draw_fixture.h"
#include "engine_cells.h"
#include "gui/controls/control.h"
#include "gui/controls/control_kinds.h"
#include "recording_log.h"
#include "resources/gui_cache.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace ovra;

namespace {

using controls_test::element;

// Counts the events a receiver heard, by name.
struct Receiver : IGuiEventReceiver {
    // Counts each event by name; button events are keyed by the button number, as in "down1".
    std::map<std::string, int> heard;
    void OnControlEnter(CGuiControl*) override { ++heard["enter"]; }
    void OnControlLeave(CGuiControl*) override { ++heard["leave"]; }
    void OnControlHold(CGuiControl*) override { ++heard["hold"]; }
    void OnControlButtonDown(CGuiControl*, int32_t button) override
    {
        ++heard["down" + std::to_string(button)];
    }
    void OnControlButtonUp(CGuiControl*, int32_t button) override
    {
        ++heard["up" + std::to_string(button)];
    }
};

// A control of the given mouse mode that looks its button kind up as controls do.
class TestControl : public CGuiControl {
public:
    TestControl(const CXmlNode& node, IGuiEventReceiver* receiver, int32_t mouse_mode)
        : CGuiControl(node, receiver, KEYBOARD_NONE, mouse_mode)
    {
    }
    bool Update(float) override { return true; }
    void Render() override {}
    std::string GetDebugInfo(const CXmlNode& node) const override
    {
        // Per the tests below, gives "glyph", followed by kind="..." only when the node has a
        // non-empty kind.
        return Describe("glyph", node, "kind");
    }
    // Returns false after a warning naming the control's id when the kind is null. Per the tests,
    // a control with its own 10 by 20 size keeps it, while one with height 0 takes the kind's 64
    // by 32.
    bool Apply(const SGuiButtonDesc* kind)
    {
        if (!CheckKindSet(kind, "Button '%s': kind not set. Control ignored."))
            return false;
        TakeKindSize(kind->_width, kind->_height);
        return true;
    }
};

class Control : public ::testing::Test {
protected:
    // Events go to the fixture's receiver unless another one is given.
    boost::shared_ptr<TestControl> Make(const std::string& text, int32_t mouse_mode = MOUSE_TAKES,
                                        IGuiEventReceiver* receiver = nullptr)
    {
        return boost::make_shared<TestControl>(element(text), receiver ? receiver : &_receiver,
                                               mouse_mode);
    }

    recording_log _log;
    scoped_cell<ILog> _log_cell{&_log};
    controls_test::KindCache _kinds;
    scoped_cell<IGuiCache> _kinds_cell{&_kinds};
    Receiver _receiver;
};

TEST_F(Control, ReadsTheWidgetAttributesAndItsThreshold)
{
    const auto control =
        Make(R"(<Control id="ok" left="5" top="6" width="7" height="8" mouse_transparency="40"/>)");
    EXPECT_EQ(control->GetId(), "ok");
    // right is left 5 plus width 7.
    EXPECT_EQ(control->GetBounds().right, 12.0f);
    EXPECT_EQ(control->GetShowState(), WIDGET_SHOWN);
    EXPECT_EQ(control->GetMouseTransparency(), 40);
    EXPECT_EQ(control->GetReceiver(), &_receiver);
    const auto hidden = Make(R"(<Control visible="false" enabled="0"/>)");
    EXPECT_EQ(hidden->GetShowState(), WIDGET_HIDDEN);
    EXPECT_FALSE(hidden->IsEnabled());
    // With no mouse_transparency attribute, the value reads as 0.
    EXPECT_EQ(hidden->GetMouseTransparency(), 0);
}

TEST_F(Control, TellsItsReceiverAboutTheMouseWhenItTakesIt)
{
    // Under MOUSE_NONE only button down and up reach the receiver; enter, hold and leave are
    // expected only under MOUSE_TAKES.
    for (int32_t mode : {MOUSE_TAKES, MOUSE_NONE}) {
        Receiver receiver;
        const auto control = Make("<Control/>", mode, &receiver);
        control->MouseEnter();
        control->MouseHold();
        control->MouseLeave();
        control->NotifyButtonDown(1);
        control->NotifyButtonUp(1);
        std::map<std::string, int> expected{{"down1", 1}, {"up1", 1}};
        if (mode == MOUSE_TAKES)
            expected.insert({{"enter", 1}, {"hold", 1}, {"leave", 1}});
        EXPECT_EQ(receiver.heard, expected)
            << "mouse mode " << mode;
    }
    // Without a receiver nothing is sent, and nothing fails.
    const auto silent = boost::make_shared<TestControl>(element("<Control/>"), nullptr, 1);
    silent->MouseEnter();
    silent->MouseHold();
    silent->NotifyButtonDown(1);
    silent->MouseLeave();
}

TEST_F(Control, FindsItsKindInTheCacheOrReadsItInline)
{
    _kinds.AddButton(R"(<Button name="wide" width="300"/>)");
    // A named kind is looked up in the cache.
    EXPECT_EQ(FindButtonKind(element(R"(<Control kind="wide"/>)"))._width, 300.0f);
    // With an empty kind, the reader builds the kind from the Glyph child, and the kind's width is
    // the glyph's 64.
    const SGuiButtonDesc inline_kind = FindButtonKind(element(
        R"(<Control kind="" width="0">
             <Glyph width="64" height="32"><Sprite normal="n"/></Glyph>
           </Control>)"));
    EXPECT_TRUE(inline_kind._has_glyph);
    EXPECT_EQ(inline_kind._glyph._normal_sprite, "n");
    EXPECT_EQ(inline_kind._width, 64.0f);
    // Neither path logs anything.
    EXPECT_TRUE(_log.lines.empty());
}

TEST_F(Control, WithoutAKindItWarnsAndKeepsItsRectangle)
{
    const auto control = Make(R"(<Control id="lonely" width="10" height="20"/>)");
    EXPECT_FALSE(control->Apply(nullptr));
    ASSERT_EQ(_log.lines.size(), 1u);
    EXPECT_TRUE(_log.HasWarning("Button 'lonely': kind not set. Control ignored."));
    EXPECT_EQ(control->GetSize(), (core::point{10, 20}));

    SGuiButtonDesc kind;
    kind._width = 64;
    kind._height = 32;
    EXPECT_TRUE(control->Apply(&kind));
    EXPECT_EQ(control->GetSize(), (core::point{10, 20})) << "its own size stays";
    const auto sizeless = Make(R"(<Control height="0"/>)");
    sizeless->Apply(&kind);
    EXPECT_EQ(sizeless->GetSize(), (core::point{64, 32}));
}

TEST_F(Control, DescribesItselfByItsMainAttribute)
{
    const auto control = Make("<Control/>");
    EXPECT_EQ(control->GetDebugInfo(element("<Control/>")), "glyph");
    EXPECT_EQ(control->GetDebugInfo(element(R"(<Control kind=""/>)")), "glyph");
    EXPECT_EQ(control->GetDebugInfo(element(R"(<Control kind="frame"/>)")),
              "glyph kind=\"frame\"");
    // An empty node still gives the bare "glyph".
    EXPECT_EQ(control->GetDebugInfo(CXmlNode()), "glyph");
}

} // namespace
