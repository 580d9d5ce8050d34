/*
 * Drives glyph buttons, a bare AGuiBaseButton subclass, an expanding panel and a CGuiButton
 * through scripted actions, then checks what an EventLog receiver heard, the final button state
 * and the loudest sample of audio rendered offline after each action. The ButtonSounds fixture
 * writes two square-wave samples that differ only in peak and registers them as "hover" and
 * "press", so the measured peak shows which sound, if any, an action played. Do turns an action
 * name into a button call. Each case builds a fresh receiver and glyph, so events never carry over
 * from one case to the next.
 */
#include "control_draw_fixture.h"
#include "gui/controls/button.h"
#include "gui/controls/glyph.h"
#include "gui/controls/panel.h"
#include "offline_audio_fixture.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "systems/media/impl/media_system_impl.h"
#include "test_sounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ovra;
using controls_test::element;
using controls_test::EventLog;

namespace {

// The two peaks differ, so a peak within 0.01 of one of them names the sample that played; silence
// reads as 0.
constexpr float kHoverPeak = 0.25f, kPressPeak = 0.5f;

// Buttons heard through the media system over the real sound cache and the offline mixer.
class ButtonSounds : public OfflineAudioTest {
protected:
    ButtonSounds()
    {
        // Both samples are 441 Hz square waves at the mixer rate and differ only in amplitude.
        WriteSound("sfx/hover.wav", test_sounds::SquareWav(441, rate, kHoverPeak));
        WriteSound("sfx/press.wav", test_sounds::SquareWav(441, rate, kPressPeak));
        WriteScript("settings/samples.xml", R"(<Sample alias="hover" file="sfx/hover.wav"/>
                                               <Sample alias="press" file="sfx/press.wav"/>)");
        // The script's aliases "hover" and "press" are the names the glyph's Sound element uses in
        // MakeGlyph.
        _sounds.LoadScript("Settings/samples.xml");
    }

    // The loudest sample of the next 50 ms of output.
    float NextPeak() { return test_sounds::Peak(Render(rate / 20), 0); }

    resources_impl::CSoundCache _sounds{"", XmlHandle()};
    // Each cell is declared after the object it points to, so members are destroyed in reverse
    // order and the cell goes before its object.
    scoped_cell<ISoundCache> _sounds_cell{&_sounds};
    engine_impl::CMediaSystem _media;
    scoped_cell<IMedia> _media_cell{&_media};
};

// Builds a 20 by 20 glyph of the given mode whose hover and pressed sounds are the fixture's
// aliases; its events go to the receiver.
std::unique_ptr<CGuiGlyph> MakeGlyph(const std::string& mode, IGuiEventReceiver* receiver)
{
    return std::make_unique<CGuiGlyph>(
        element(R"(<Control type="GLYPH" mode=")" + mode + R"(" width="20" height="20">
                     <Sprite normal="face"/><Sound hover="hover" pressed="press"/></Control>)"),
        receiver);
}

// One thing done to a button, what its receiver hears and the loudest sound after it.
struct Step {
    const char* action; // enter, leave, press, release, down, down-silent, up
    std::vector<std::string> heard;
    // The expected loudest sample in the 50 ms after the action, or 0 when nothing should sound.
    float peak;
};

// An unknown action name does nothing. SetDown gets true as its second argument only for
// down-silent, and the cases expect that step to log its events but play no sound.
void Do(AGuiBaseButton& button, const std::string& action)
{
    if (action == "enter")
        button.MouseEnter();
    else if (action == "leave")
        button.MouseLeave();
    else if (action == "press")
        button.OnLeftDown();
    else if (action == "release")
        button.OnLeftUp();
    else if (action == "down")
        button.SetDown(true, false);
    else if (action == "down-silent")
        button.SetDown(true, true);
    else if (action == "up")
        button.SetDown(false, false);
}

TEST_F(ButtonSounds, ModesAnswerClicksWithTheirEventsAndSounds)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* mode;
        std::vector<Step> steps;
        int32_t state;
        bool down;
    };
    // For example, "lock down and up" logs click and down on the first release and click and up on
    // the second. "radio clicked twice" gives no sound on the second press and only click on its
    // release, so the button stays down. In "pressed by code", a second down logs nothing.
    const Case cases[] = {
        {"click",
         "CLICK",
         {{"enter", V{"enter"}, kHoverPeak},
          {"press", V{"press"}, kPressPeak},
          {"release", V{"release", "click"}, 0}},
         BUTTON_HOVER,
         false},
        {"click dragged off",
         "",
         {{"enter", V{"enter"}, kHoverPeak},
          {"press", V{"press"}, kPressPeak},
          {"leave", V{"leave"}, 0},
          {"release", V{"release"}, 0}},
         BUTTON_NORMAL,
         false},
        {"lock down and up",
         "LOCK",
         {{"enter", V{"enter"}, kHoverPeak},
          {"press", V{"press"}, kPressPeak},
          {"release", V{"release", "click", "down"}, 0},
          {"press", V{"press"}, kPressPeak},
          {"release", V{"release", "click", "up"}, 0}},
         BUTTON_HOVER,
         false},
        {"lock pressed while down, released outside",
         "LOCK",
         {{"enter", V{"enter"}, kHoverPeak},
          {"press", V{"press"}, kPressPeak},
          {"release", V{"release", "click", "down"}, 0},
          {"press", V{"press"}, kPressPeak},
          {"leave", V{"leave"}, 0},
          {"release", V{"release"}, 0}},
         BUTTON_PRESSED,
         true},
        {"radio clicked twice",
         "RADIO",
         {{"enter", V{"enter"}, kHoverPeak},
          {"press", V{"press"}, kPressPeak},
          {"release", V{"release", "click", "down"}, 0},
          {"press", V{"press"}, 0},
          {"release", V{"release", "click"}, 0}},
         BUTTON_PRESSED,
         true},
        {"pressed by code",
         "RADIO",
         {{"down-silent", V{"press", "down"}, 0},
          {"down", V{}, 0},
          {"up", V{"release", "up"}, 0},
          {"down", V{"press", "down"}, kPressPeak}},
         BUTTON_PRESSED,
         true},
    };
    for (const Case& c : cases) {
        EventLog receiver;
        const auto glyph = MakeGlyph(c.mode, &receiver);
        EXPECT_EQ(glyph->GetState(), BUTTON_NORMAL) << c.name;
        for (const Step& step : c.steps) {
            Do(*glyph, step.action);
            // Take empties the log, so each step is compared only with its own events.
            EXPECT_EQ(receiver.Take(), step.heard) << c.name << ": " << step.action;
            EXPECT_NEAR(NextPeak(), step.peak, 0.01f) << c.name << ": " << step.action;
        }
        EXPECT_EQ(glyph->GetState(), c.state) << c.name;
        EXPECT_EQ(glyph->IsDown(), c.down) << c.name;
    }
}

// A button-like control of the game's kind that never applies a kind.
class KindlessButton : public AGuiBaseButton {
public:
    // The drawing and state hooks are no-ops, so only the base class's mouse handling is
    // exercised.
    explicit KindlessButton(IGuiEventReceiver* receiver) : AGuiBaseButton(0, 0, receiver) {}
    void SetVisualState(int32_t) override {}
    bool Update(float) override { return true; }
    void Render() override {}
};

TEST_F(ButtonSounds, AButtonWithoutAKindIsAPushButton)
{
    EventLog receiver;
    KindlessButton button(&receiver);
    // With no kind applied, the mode reads as click, and enter, press, release produce a click
    // without leaving the button down.
    EXPECT_EQ(button.GetMode(), BUTTON_MODE_CLICK);
    for (const char* action : {"enter", "press", "release"})
        Do(button, action);
    EXPECT_EQ(receiver.Take(), (std::vector<std::string>{"enter", "press", "release", "click"}));
    EXPECT_FALSE(button.IsDown());

    const auto glyph = MakeGlyph("LOCK", &receiver);
    // The id is set so that the warning can name the control as 'plain'.
    glyph->SetId("plain");
    // A null kind is refused and logged as a warning instead of being used.
    EXPECT_FALSE(glyph->ApplyKind(nullptr));
    EXPECT_TRUE(_log.HasWarning("Button 'plain': kind not set. Control ignored."));
}

TEST_F(ButtonSounds, AnExpandingPanelReplaysItsOpeningAndSoundEachTimeItIsShown)
{
    // The panel's open sound is the "press" alias, so its peak shows whether opening played.
    CGuiPanel panel(element(R"(<Control width="50" height="100" expand="1">
        <Corners><TopLeft tex_rect="0 0 8 20"/><BottomLeft tex_rect="0 0 8 20"/></Corners>
        <Sound open="press"/></Control>)"),
                    nullptr);
    EXPECT_EQ(NextPeak(), 0.0f) << "built shown, it has not opened";
    // Runs twice to show that each hide and show restarts the animation at frame 0 and plays the
    // sound again, not just the first time; six updates of 0.02 s bring it to frame 6.
    for (int time = 0; time < 2; ++time) {
        panel.HideNow();
        panel.ShowNow();
        EXPECT_EQ(panel.GetFrame(), 0u);
        EXPECT_NEAR(NextPeak(), kPressPeak, 0.01f);
        for (int frame = 0; frame < 6; ++frame)
            panel.Update(0.02f);
        EXPECT_EQ(panel.GetFrame(), 6u);
    }
}

// The caption starts white (FFFFFFFF) and fades toward the hover colour FF00FF00. After 10 of 20
// steps, red and blue are about halfway from 255 to 0, giving 0x7F, while green stays FF. With 0
// steps the new colour applies at once. Disabling always gives CAPTION_DISABLED_COLOR, both before
// and after the fade.
TEST(ButtonColors, CaptionFadesToTheColourOfTheNewStateOverItsSteps)
{
    struct Case {
        int steps;
        void (*act)(CGuiButton&);
        int updates;
        uint32_t color;
    };
    const auto hover = [](CGuiButton& b) { b.MouseEnter(); };
    const auto disable = [](CGuiButton& b) { b.Disable(); };
    const Case cases[] = {
        {20, hover, 0, 0xFFFFFFFFu},  {20, hover, 10, 0xFF7FFF7Fu}, {20, hover, 20, 0xFF00FF00u},
        {0, hover, 0, 0xFF00FF00u},   {0, disable, 0, CAPTION_DISABLED_COLOR},
        {20, disable, 20, CAPTION_DISABLED_COLOR},
    };
    for (const Case& c : cases) {
        CGuiButton button(element(R"(<Control width="40" height="20" color_ani_steps=")" +
                                  std::to_string(c.steps) +
                                  R"("><Caption string="ok"><Color hover="FF00FF00"/></Caption>
                                  </Control>)"),
                          nullptr);
        const auto& caption = button.GetCaption();
        // Stops this case if there is no caption, because the check below dereferences it.
        ASSERT_TRUE(caption);
        c.act(button);
        for (int i = 0; i < c.updates; ++i)
            button.Update(0.016f);
        EXPECT_EQ(caption->GetLabelText()._style._color, c.color)
            << "steps " << c.steps << ", updates " << c.updates;
    }
}

} // namespace
