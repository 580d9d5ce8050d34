/*
 * Tests a dialog widget built from XML snippets: its controls, how its events are routed, its
 * opening and closing transformations, and its hints. Each test builds a dialog with the fixture's
 * Make and then drives it with Frame. Frame sets the loop's delta time, lets the dialog read
 * input, steps the fake input, then updates and draws, in that order. SecondsIn and Click are
 * built on Frame. The fixture's log cell collects what the dialog reports, and its SwatchFactory
 * makes the SWATCH type known while the test runs. Timing checks allow 0.06 s, a little over one
 * 0.05 s step.
 */
#include "fake_input.h"
#include "gui/widget/gui_dialog_ex.h"
#include "recording_log.h"
#include "engine_cells.h"
#include "stepped_loop.h"
#include "swatch.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovra::test {
namespace {

// Records the ids of the controls whose events it heard, as "event:id".
struct Receiver : IGuiEventReceiver {
    // Filled in call order, so a test can compare the whole sequence of events at once.
    std::vector<std::string> heard;
    void OnControlPress(CGuiControl* control) override { Heard("press:", control); }
    void OnControlClick(CGuiControl* control) override { Heard("click:", control); }
    void Heard(const char* event, const CGuiControl* control)
    {
        // The const char* prefix joins the id through the string's operator+, giving entries such
        // as "press:ok".
        heard.push_back(event + control->GetId());
    }
};

// A dialog of the game's kind: a click on "ok" sets its result.
class OkDialog : public CGuiDialogEx {
public:
    using CGuiDialogEx::CGuiDialogEx;
    // The click test shows this override is reached only when the dialog was made without a
    // receiver.
    void OnControlClick(CGuiControl* control) override
    {
        // Any other id, such as "cancel", leaves _result at 0.
        if (control->GetId() == "ok")
            _result = 1;
    }
};

class GuiDialog : public ::testing::Test {
protected:
    // Dialog defaults to CGuiDialogEx; tests pass CGuiDialog or a subclass when they need that
    // type or an override. The state argument is the show state the dialog starts in.
    template <class Dialog = CGuiDialogEx>
    boost::shared_ptr<Dialog> Make(const std::string& text, IGuiEventReceiver* receiver = nullptr,
                                   int32_t state = WIDGET_SHOWN)
    {
        return boost::make_shared<Dialog>(element(text), receiver, state);
    }

    // One frame of dt seconds for the dialog: input, update, drawing.
    void Frame(CGuiDialog& dialog, float dt)
    {
        // The delta time is set first so that anything reading it during input or update sees this
        // frame's dt.
        loop.SetDeltaTime(dt);
        dialog.ProcessInput(dt);
        input.NextFrame();
        dialog.IUpdatableUpdate(dt);
        dialog.IRenderableRender();
    }
    // Frames of dt for the dialog until the watched widget (the dialog itself by default)
    // leaves the state; the seconds that took (at most 10).
    float SecondsIn(CGuiDialog& dialog, int32_t state, float dt = 0.05f,
                    const AWidget* watched = nullptr)
    {
        // A null watched means the dialog itself; the hint tests pass the hint instead.
        if (!watched)
            watched = &dialog;
        float seconds = 0.0f;
        // The 10 s cap keeps a state that never changes from looping forever. The state is checked
        // before each frame, so a widget already out of the state gives 0.
        while (watched->GetShowState() == state && seconds < 10.0f) {
            Frame(dialog, dt);
            // Only whole frames are counted, so results are multiples of dt: a 1.5 s
            // transformation at 0.05 s takes 30 frames.
            seconds += dt;
        }
        return seconds;
    }
    // A click at (x, y) over two frames.
    void Click(CGuiDialog& dialog, int x, int y)
    {
        // The pointer is placed and one frame runs before the press, because Swatch only reports a
        // click if it is still hovered on release. The button is then down for one frame and up in
        // the next.
        input.MoveTo(x, y);
        Frame(dialog, 0.05f);
        input.SetButton(0, true);
        Frame(dialog, 0.05f);
        input.SetButton(0, false);
        Frame(dialog, 0.05f);
    }

    recording_log log;
    // Puts log in place as the ILog for the test, so HasWarning can check what building the dialog
    // reported.
    scoped_cell<ILog> log_cell{&log};
    SteppedLoop loop;
    FakeInput input;
    // Registers SWATCH when built and clears the controls when destroyed, so every test gets the
    // type afresh.
    SwatchFactory factory;
};

// Four controls: two swatches, one of a type no factory knows, and one with no type. "cancel" has
// order -1, so it sorts ahead of "ok".
constexpr const char* two_swatches = R"(
    <Dialog id="menu" order="4" modal="true">
      <Control type="SWATCH" id="ok" left="10" top="10" width="20" height="20"/>
      <Control type="GADGET" id="lost"/>
      <Control type="SWATCH" id="cancel" left="40" top="10" width="20" height="20" order="-1"/>
      <Control id="untyped"/>
    </Dialog>)";

TEST_F(GuiDialog, BuildsItsControlsAndSkipsUnknownTypes)
{
    const auto dialog = Make<CGuiDialog>(two_swatches);
    EXPECT_EQ(dialog->GetId(), "menu");
    EXPECT_EQ(dialog->GetOrder(), 4);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWN);
    // Only the two swatches become children; GADGET and the untyped control leave nothing.
    ASSERT_EQ(dialog->GetChildren().size(), 2u);
    EXPECT_EQ(dialog->GetChildren()[0]->GetId(), "cancel") << "ordered by their own order";
    EXPECT_TRUE(dialog->FindChild<Swatch>("ok"));
    // Exactly one log line, so the untyped control is skipped without a warning.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.HasWarning("Error: unknown control type: GADGET"));
    EXPECT_EQ(dialog->GetSize(), (core::point{0, 0})) << "no rectangle of its own";

    // Reloading replaces both the id and the children with those from the new node.
    dialog->ReloadControls(
        element(R"(<Dialog id="other"><Control type="SWATCH" id="x"/></Dialog>)"));
    EXPECT_EQ(dialog->GetId(), "other");
    ASSERT_EQ(dialog->GetChildren().size(), 1u);
    EXPECT_EQ(dialog->GetChildren()[0]->GetId(), "x");
    // An empty node makes LoadControls fail.
    EXPECT_FALSE(dialog->LoadControls(CXmlNode()));
    dialog->ClearControls();
    EXPECT_TRUE(dialog->GetChildren().empty());

    const auto hidden = Make<CGuiDialog>(two_swatches, nullptr, WIDGET_HIDDEN);
    EXPECT_EQ(hidden->GetShowState(), WIDGET_HIDDEN);
}

TEST_F(GuiDialog, ClickReachesTheReceiverWithTheControl)
{
    Receiver receiver;
    const auto handed = Make<CGuiDialog>(two_swatches, &receiver);
    // (15, 15) lies inside "ok" (10 to 30) and (45, 15) inside "cancel" (40 to 60).
    Click(*handed, 15, 15);
    Click(*handed, 45, 15);
    EXPECT_EQ(receiver.heard,
              (std::vector<std::string>{"press:ok", "click:ok", "press:cancel", "click:cancel"}));

    // Without a receiver the dialog itself hears its controls.
    const auto own = Make<OkDialog>(two_swatches);
    // "cancel" is clicked first to show that only "ok" sets the result.
    Click(*own, 45, 15);
    EXPECT_EQ(own->_result, 0);
    Click(*own, 15, 15);
    EXPECT_EQ(own->_result, 1);
}

// Keys 30 and 60 frames apart: half a second, then a second.
constexpr const char* reversible = R"(
    <Dialog><Transformation>
      <TransformNode offset="0, -100" alpha_factor="0" frames_to_next="30"/>
      <TransformNode offset="0, -50" alpha_factor="0.5" frames_to_next="60"/>
      <TransformNode/>
    </Transformation></Dialog>)";
// Separate keys for each direction, 30 frames (0.5 s) to open and 60 frames (1 s) to close, so the
// dialog is not reversible.
constexpr const char* one_way = R"(
    <Dialog>
      <OpeningTransformation>
        <TransformNode frames_to_next="30"/><TransformNode/>
      </OpeningTransformation>
      <ClosingTransformation>
        <TransformNode frames_to_next="60"/><TransformNode/>
      </ClosingTransformation>
    </Dialog>)";

TEST_F(GuiDialog, TransformationsTakeTheirFramesInBothDirections)
{
    const auto dialog = Make(reversible, nullptr, WIDGET_HIDDEN);
    EXPECT_TRUE(dialog->IsReversible());
    dialog->Open();
    // 30 + 60 frames at 60 a second give 1.5 s in each direction.
    EXPECT_NEAR(SecondsIn(*dialog, WIDGET_SHOWING), 1.5f, 0.06f);
    dialog->Close();
    EXPECT_NEAR(SecondsIn(*dialog, WIDGET_HIDING), 1.5f, 0.06f);
    EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDDEN);

    const auto separate = Make(one_way, nullptr, WIDGET_HIDDEN);
    EXPECT_FALSE(separate->IsReversible());
    separate->Open();
    // Opening runs only the opening keys (0.5 s); closing runs only the closing keys (1 s).
    EXPECT_NEAR(SecondsIn(*separate, WIDGET_SHOWING), 0.5f, 0.06f);
    separate->Close();
    EXPECT_NEAR(SecondsIn(*separate, WIDGET_HIDING), 1.0f, 0.06f);
}

TEST_F(GuiDialog, ReversibleDialogTurnsBackFromWhereItIs)
{
    const auto dialog = Make(reversible, nullptr, WIDGET_HIDDEN);
    dialog->Open();
    for (int i = 0; i < 14; ++i) // 0.7 s: into the second segment
        Frame(*dialog, 0.05f);
    dialog->Close();
    EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDING);
    // Closing from 0.7 s runs back over those same 0.7 s rather than the full 1.5 s.
    EXPECT_NEAR(SecondsIn(*dialog, WIDGET_HIDING), 0.7f, 0.06f) << "back the way it came";

    dialog->Open();
    // Opened for 0.5 s, then closed for 0.2 s back to 0.3 s; reopening from there needs 1.5 - 0.3
    // = 1.2 s.
    for (int i = 0; i < 10; ++i)
        Frame(*dialog, 0.05f);
    dialog->Close();
    for (int i = 0; i < 4; ++i)
        Frame(*dialog, 0.05f);
    dialog->Open();
    EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWING) << "the closing turned back";
    EXPECT_NEAR(SecondsIn(*dialog, WIDGET_SHOWING), 1.2f, 0.06f);
}

TEST_F(GuiDialog, OneWayDialogLetsATransitionEndBeforeTheOther)
{
    const auto dialog = Make(one_way, nullptr, WIDGET_HIDDEN);
    dialog->Open();
    // 0.1 s into the 0.5 s opening, so the ignored Close leaves 0.4 s to run.
    Frame(*dialog, 0.1f);
    dialog->Close();
    EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWING) << "Close while opening does nothing";
    EXPECT_NEAR(SecondsIn(*dialog, WIDGET_SHOWING), 0.4f, 0.06f);
    dialog->Close();
    // 0.1 s into the 1 s closing, so the ignored Open leaves 0.9 s.
    Frame(*dialog, 0.1f);
    dialog->Open();
    EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDING) << "Open while closing does nothing";
    EXPECT_NEAR(SecondsIn(*dialog, WIDGET_HIDING), 0.9f, 0.06f);
    EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDDEN);
}

TEST_F(GuiDialog, DegenerateTransformationsEndAtTheNextDrawing)
{
    struct Case {
        const char* label;
        const char* text;
    };
    // Three transformations with no time to animate: a single key, no keys at all, and two keys
    // with frame counts of 0 and -5.
    const Case cases[] = {
        {"one key", R"(<Dialog><Transformation>
                          <TransformNode frames_to_next="0"/></Transformation></Dialog>)"},
        {"no keys", R"(<Dialog><OpeningTransformation/><ClosingTransformation/></Dialog>)"},
        {"zero frames", R"(<Dialog><Transformation><TransformNode frames_to_next="0"/>
                             <TransformNode frames_to_next="-5"/></Transformation></Dialog>)"},
    };
    for (const Case& c : cases) {
        const auto dialog = Make(c.text, nullptr, WIDGET_HIDDEN);
        dialog->Open();
        EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWING) << c.label;
        // At 1/60 s steps the state must change within two frames, plus a margin for rounding.
        EXPECT_LE(SecondsIn(*dialog, WIDGET_SHOWING, 1.0f / 60), 2.0f / 60 + 1e-4f) << c.label;
        dialog->Close();
        EXPECT_LE(SecondsIn(*dialog, WIDGET_HIDING, 1.0f / 60), 2.0f / 60 + 1e-4f) << c.label;
        EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDDEN) << c.label;
    }
}

TEST_F(GuiDialog, LongStepPassesOneKeyAtMost)
{
    const auto dialog = Make(reversible, nullptr, WIDGET_HIDDEN);
    dialog->Open();
    // A 5 s step is far past the 0.5 s first segment, yet it carries the dialog past only one key;
    // the second step passes the last key.
    Frame(*dialog, 5.0f);
    EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWING) << "one key passed in the frame";
    Frame(*dialog, 5.0f);
    EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWN) << "past the last key";
}

// A dialog hidden at once in the middle of its opening opens afresh the next time.
TEST_F(GuiDialog, HiddenAtOnceWhileOpeningStartsAfreshNextTime)
{
    for (const char* text : {reversible, one_way}) {
        const auto dialog = Make(text, nullptr, WIDGET_HIDDEN);
        dialog->Open();
        // 0.3 s into the opening the dialog is hidden at once. The next Open must take the full
        // 1.5 s or 0.5 s, not the 1.2 s or 0.2 s that were left.
        Frame(*dialog, 0.3f);
        dialog->HideNow();
        Frame(*dialog, 0.3f);
        EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDDEN);
        dialog->Open();
        EXPECT_NEAR(SecondsIn(*dialog, WIDGET_SHOWING), dialog->IsReversible() ? 1.5f : 0.5f,
                    0.06f);
        EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWN);
    }
}

// The hints of "ok", of which the first one counts, and a hint without "control_id".
constexpr const char* hinted_dialog = R"(
    <Dialog>
      <Control type="SWATCH" id="ok" left="10" top="10" width="20" height="20"/>
      <Control type="SWATCH" id="plain" left="40" top="10" width="20" height="20"/>
      <Hint control_id="ok" id="first">
        <Control type="SWATCH" id="tip"/>
        <Transformation><TransformNode frames_to_next="30"/><TransformNode/></Transformation>
      </Hint>
      <Hint control_id="ok" id="second"/>
      <Hint id="nameless"/>
    </Dialog>)";

// Remembers the hints it was told about.
class HintedDialog : public CGuiDialog {
public:
    using CGuiDialog::CGuiDialog;
    // Records "control id:hint id" for every hint the hinter reports.
    void OnHintShown(const std::string& control_id, boost::shared_ptr<CGuiDialogEx> hint) override
    {
        shown.push_back(control_id + ":" + hint->GetId());
    }
    std::vector<std::string> shown;
};

TEST_F(GuiDialog, HintsOpenByControlIdAndTellTheListener)
{
    const auto dialog = Make<HintedDialog>(hinted_dialog);
    CGuiHinter& hinter = dialog->GetHinter();
    // The first hint whose control_id matches is built; the second "ok" hint is never used.
    hinter.ShowHint("ok");
    const boost::shared_ptr<CGuiDialogEx> hint = hinter.GetHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->GetId(), "first");
    // A new hint starts in its opening transformation.
    EXPECT_EQ(hint->GetShowState(), WIDGET_SHOWING);
    EXPECT_TRUE(hint->FindChild<Swatch>("tip"));
    EXPECT_EQ(dialog->shown, std::vector<std::string>{"ok:first"});

    hinter.ShowHint("plain");
    EXPECT_EQ(hinter.GetHint(), hint) << "a control without a hint changes nothing";
    hinter.ShowHint("ok");
    EXPECT_NE(hinter.GetHint(), hint) << "every hold builds a fresh hint";
    // A hint without "control_id" belongs to the empty id, which no control with an id has.
    hinter.ShowHint("");
    EXPECT_EQ(hinter.GetHint()->GetId(), "nameless");
    // The listener hears "ok" a second time for the rebuilt hint, and then an empty control id for
    // "nameless".
    EXPECT_EQ(dialog->shown, (std::vector<std::string>{"ok:first", "ok:first", ":nameless"}));
}

TEST_F(GuiDialog, HintAnimatesWhileItsDialogIsHiddenAndGoesOnceClosed)
{
    const auto dialog = Make<HintedDialog>(hinted_dialog);
    dialog->GetHinter().ShowHint("ok");
    const boost::shared_ptr<CGuiDialogEx> hint = dialog->GetHinter().GetHint();
    // Hiding the dialog at once leaves the hint's own 30-frame (0.5 s) opening running.
    dialog->HideNow();
    EXPECT_NEAR(SecondsIn(*dialog, WIDGET_SHOWING, 0.05f, hint.get()), 0.5f, 0.06f)
        << "the hint runs on";
    // The mouse leaving a control closes it, backwards as it opened.
    dialog->OnControlLeave(dialog->FindChild<Swatch>("plain").get());
    EXPECT_EQ(hint->GetShowState(), WIDGET_HIDING);
    float seconds = 0.0f;
    // The hint runs back over its 0.5 s opening and is dropped in the following update, which is
    // about 0.55 s in all.
    while (dialog->GetHinter().GetHint() && seconds < 2.0f) {
        Frame(*dialog, 0.05f);
        seconds += 0.05f;
    }
    EXPECT_NEAR(seconds, 0.55f, 0.06f) << "dropped in the update after it closed";
}

// A control hidden under the pointer (a bonus's slot once its bonus is picked up) is never left
// by it: its hint closes as the control goes, and a hint of a control still shown stays.
TEST_F(GuiDialog, TheHintOfAControlThatGoesClosesWithIt)
{
    const auto dialog = Make<HintedDialog>(hinted_dialog);
    dialog->GetHinter().ShowHint("ok");
    const boost::shared_ptr<CGuiDialogEx> hint = dialog->GetHinter().GetHint();
    // While "ok" is still shown, one frame leaves the hint opening.
    Frame(*dialog, 0.05f);
    EXPECT_EQ(hint->GetShowState(), WIDGET_SHOWING) << "its control still shows";
    // The control is hidden at once; the next frame sees this and starts closing its hint.
    dialog->FindChild("ok")->HideNow();
    Frame(*dialog, 0.05f);
    EXPECT_EQ(hint->GetShowState(), WIDGET_HIDING);
    // Up to 40 frames (2 s) for the 0.5 s closing to end and the hint to be dropped.
    for (int frame = 0; frame < 40 && dialog->GetHinter().GetHint(); ++frame)
        Frame(*dialog, 0.05f);
    EXPECT_FALSE(dialog->GetHinter().GetHint()) << "closed and dropped";
}

TEST_F(GuiDialog, HintLeftWhileOpeningStillCloses)
{
    // The hint has only a 60-frame (1 s) opening and no closing transformation.
    const auto dialog = Make<HintedDialog>(R"(
        <Dialog><Hint control_id="ok">
          <OpeningTransformation>
            <TransformNode frames_to_next="60"/><TransformNode/>
          </OpeningTransformation>
        </Hint></Dialog>)");
    dialog->GetHinter().ShowHint("ok");
    Frame(*dialog, 0.1f);
    // Left with a null control 0.1 s into the opening; one more 0.1 s frame is enough for the hint
    // to close and be dropped.
    dialog->OnControlLeave(nullptr);
    Frame(*dialog, 0.1f);
    EXPECT_FALSE(dialog->GetHinter().GetHint());
}

} // namespace
} // namespace ovra::test
