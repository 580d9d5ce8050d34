#include "Scenes/Intro/intro_dialog.h"
#include "Scenes/Intro/intro_event.h"
#include "Scenes/Intro/intro_timeline.h"
#include "intro_transform_effect.h"
#include "screen_fader.h"

#include "game/panel_scene_fixture.h"
#include "test_rgb.h"
#include "xml_text.h"

#include "core/accessors.h"
#include "gui/widget/picture.h"
#include "objects/gfx_object_container.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

CTimelineEvent ReadEvent(const std::string& attributes, const std::string& inside = "")
{
    return CTimelineEvent(XmlElement("<Event " + attributes + ">" + inside + "</Event>", "Event"));
}

TEST(IntroScript, ReadsEventsAsWritten)
{
    const CTimelineEvent ids = ReadEvent(R"(type="show" ids="z a,b  c m")");
    EXPECT_EQ(ids._type, IntroEventType::SHOW);
    EXPECT_EQ(ids._ids, (Ids{"a,b", "c", "m", "z"}));
    EXPECT_TRUE(ids._from_script);

    const CTimelineEvent fade = ReadEvent(R"(type="fade" from="" to="dark" duration="2")");
    EXPECT_EQ(fade._type, IntroEventType::FADE);
    EXPECT_FALSE(fade._has_from);
    EXPECT_TRUE(fade._has_to);
    EXPECT_EQ(fade._to_value, 0.0f);
    EXPECT_EQ(fade._duration, 2.0f);

    const CTimelineEvent scale = ReadEvent(R"(type="scale" from="0.5" to="1, -1")");
    EXPECT_EQ(scale._from_scale, ovra::core::point(0.5f, 0.5f));
    EXPECT_EQ(scale._to_scale, ovra::core::point(1.0f, -1.0f));

    const CTimelineEvent move = ReadEvent(R"(type="move" time="1.5" to="10, 20")");
    EXPECT_EQ(move._time, 1.5f);
    EXPECT_EQ(move._duration, -1.0f);
    EXPECT_EQ(move._to_point, ovra::core::point(10.0f, 20.0f));
    EXPECT_FALSE(move._has_from);

    EXPECT_EQ(ReadEvent(R"(type="Show" ids="a")")._type, IntroEventType::NONE);
    EXPECT_EQ(ReadEvent("")._type, IntroEventType::NONE);

    // Each kind keeps what it needs: two effects for a transform, a typing, a default skip.
    const CTimelineEvent transform = ReadEvent(R"(type="transform")", "<Transformation/>");
    ASSERT_TRUE(transform._picture_effect && transform._control_effect);
    EXPECT_NE(transform._picture_effect, transform._control_effect);
    EXPECT_TRUE(ReadEvent(R"(type="type_label")")._effect);
    const CTimelineEvent skip = ReadEvent(R"(type="set_skip_point")");
    const auto leaving = boost::dynamic_pointer_cast<CIntroTransformEffect>(skip._effect);
    ASSERT_TRUE(leaving);
    EXPECT_EQ(leaving->GetDuration(), 0.5f);
    EXPECT_TRUE(ReadEvent(R"(type="play_sound")")._sound);
}

TEST(IntroScript, TheTimelineHoldsEventsByTimeAndAnEmptyOneIsFinished)
{
    const CTimeline timeline(XmlElement(R"(<Timeline><Event type="show" time="5"/>
        <Event type="hide" time="1"/><Event type="show" time="3"/></Timeline>)",
                                        "Timeline"),
                             nullptr);
    std::vector<float> times;
    for (const auto& event : timeline.GetEvents())
        times.push_back(event->_time);
    EXPECT_EQ(times, (std::vector<float>{1.0f, 3.0f, 5.0f}));
    EXPECT_FALSE(timeline.IsFinished());
    EXPECT_TRUE(CTimeline(ovra::CXmlNode(), nullptr).IsFinished());
}

// An unknown event becomes due, starts, and is done at the next step without acting.
TEST(IntroScript, AnInertEventStartsAndEnds)
{
    CTimeline timeline(XmlElement(R"(<Timeline><Event type="wave" time="0.5"/></Timeline>)",
                                  "Timeline"),
                       nullptr);
    const CTimelineEvent& event = *timeline.GetEvents().front();
    timeline.Update(0.25f, false);
    EXPECT_EQ(event._state, IntroEventState::WAITING);
    timeline.Update(0.25f, false);
    EXPECT_EQ(event._state, IntroEventState::STARTING);
    timeline.Update(0.25f, false);
    EXPECT_EQ(event._state, IntroEventState::DONE);
    EXPECT_TRUE(timeline.IsFinished());
}

class IntroDialog : public PanelSceneTest {
protected:
    void SetUp() override
    {
        PanelSceneTest::SetUp();
        AddSolidSprite("red", 20, 20, kRed);
        AddSolidSprite("blue", 10, 10, kBlue);
    }
    void TearDown() override
    {
        dialog.reset();
        PanelSceneTest::TearDown();
    }

    // Two pictures, a control and a fader, with the script's events.
    void Make(const std::string& events, const std::string& fader = R"(<Fader id="fader"/>)")
    {
        dialog = boost::make_shared<CIntroDialog>(Element(
            R"(<IntroDialog>
                 <Control type="IMAGE" id="logo" sprite="red" left="100" top="50"/>
                 <Picture id="sky" hot_spot="3, 4" transparency="0.2">
                   <Layer><Item type="sprite" alias="blue"/></Layer></Picture>
                 <Picture id="sea"><Layer><Item type="sprite" alias="blue"/></Layer></Picture>)" +
            fader + "<Timeline>" + events + "</Timeline></IntroDialog>"));
        dialog->ShowNow();
    }
    void Frame(float dt)
    {
        dialog->IUpdatableUpdate(dt);
        input->NextFrame();
    }
    ovra::CGfxObjectContainer& FirstLayer(const std::string& picture)
    {
        return *dialog->GetChild<ovra::CPicture>(picture)->GetLayers().front();
    }
    std::vector<int> TypesOfDerivedEvents() const
    {
        std::vector<int> types;
        for (const auto& event : dialog->GetTimeline().GetEvents())
            if (!event->_from_script)
                types.push_back(event->_type);
        return types;
    }

    boost::shared_ptr<CIntroDialog> dialog;
};

TEST_F(IntroDialog, ReadsPicturesAndOnlyTheFirstFader)
{
    Make("", R"(<Fader id="first"/><Fader id="second"/>)");
    EXPECT_TRUE(dialog->FindChild<CScreenFader>("first"));
    EXPECT_FALSE(dialog->FindChild("second"));
    EXPECT_EQ(FirstLayer("sky").GetOrigin(), ovra::core::point(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(FirstLayer("sky").GetTransparency(), 0.2f);
    // No events: the first update ends the intro.
    Frame(0.01f);
    EXPECT_FALSE(dialog->IsVisible());
}

// A fade of a picture and a control from invisible to opaque: the picture's layers change in
// steps of the frame and stop before the step that reaches the duration; the control is drawn
// through its transform only while it runs.
TEST_F(IntroDialog, AFadeOfAPictureAndAControlRunsThroughDerivedTransforms)
{
    Make(R"(<Event type="fade" ids="sky logo" from="1" to="0" duration="1"/>
            <Event type="show" time="10"/>)");
    Frame(0.25f); // the fade starts and is split
    Frame(0.25f); // the picture fade and control fade make their transforms
    EXPECT_EQ(TypesOfDerivedEvents(), (std::vector<int>{IntroEventType::PICTURE_FADE,
                                                         IntroEventType::CONTROL_FADE}));
    Frame(0.25f); // the transforms start
    ASSERT_EQ(dialog->GetControlTransforms().count("logo"), 1u);
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.25f, 0.25f};
    for (float transparency : expected) {
        Frame(0.25f);
        EXPECT_FLOAT_EQ(FirstLayer("sky").GetTransparency(), transparency);
    }
    EXPECT_EQ(dialog->GetControlTransforms().count("logo"), 0u);
    EXPECT_EQ(TypesOfDerivedEvents(),
              (std::vector<int>{IntroEventType::PICTURE_FADE, IntroEventType::CONTROL_FADE,
                                IntroEventType::PICTURE_TRANSFORM,
                                IntroEventType::CONTROL_TRANSFORM}));
}

// Each picture of a move gets its own effect, starting from its own hot spot.
TEST_F(IntroDialog, AMoveStartsEachPictureWhereItIs)
{
    Make(R"(<Event type="move" ids="sky sea fader" to="50, 60" duration="1"/>
            <Event type="show" time="10"/>)");
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.5f);
    EXPECT_EQ(TypesOfDerivedEvents(),
              (std::vector<int>{IntroEventType::PICTURE_MOVE, IntroEventType::PICTURE_TRANSFORM,
                                IntroEventType::PICTURE_TRANSFORM}));
    // Half way: sky from (3, 4), sea from (0, 0).
    EXPECT_NEAR(FirstLayer("sky").GetOrigin().x, 26.5f, 1e-3);
    EXPECT_NEAR(FirstLayer("sky").GetOrigin().y, 32.0f, 1e-3);
    EXPECT_NEAR(FirstLayer("sea").GetOrigin().x, 25.0f, 1e-3);
    EXPECT_NEAR(FirstLayer("sea").GetOrigin().y, 30.0f, 1e-3);
}

// A fade of the fader alone: alpha 0 to 255 over 2 s; its event runs while the fader fades.
TEST_F(IntroDialog, AFadeOfTheFaderFollowsItsDuration)
{
    Make(R"(<Event type="fade" ids="fader" from="1" to="0" duration="2"/>
            <Event type="show" time="10"/>)");
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_EQ(TypesOfDerivedEvents(), (std::vector<int>{IntroEventType::FADER_FADE}));
    const auto fader = dialog->GetChild<CScreenFader>("fader");
    for (int frame = 0; frame < 100; ++frame)
        Frame(0.01f);
    EXPECT_NEAR(fader->GetAlpha(), 127, 3);
    EXPECT_TRUE(fader->IsFading());
    for (int frame = 0; frame < 110; ++frame)
        Frame(0.01f);
    EXPECT_EQ(fader->GetAlpha(), 255);
    EXPECT_FALSE(fader->IsFading());
    const auto& events = dialog->GetTimeline().GetEvents();
    EXPECT_EQ(events[1]->_type, IntroEventType::FADER_FADE);
    EXPECT_EQ(events[1]->_state, IntroEventState::DONE);
}

// A control under a transform of scale 1 is drawn twice as large about the screen's corner.
TEST_F(IntroDialog, AControlUnderATransformIsDrawnScaledFromTheCorner)
{
    Make(R"(<Event type="scale" ids="logo" from="1" to="1" duration="5"/>
            <Event type="show" time="10"/>)");
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.1f);
    ASSERT_EQ(dialog->GetControlTransforms().count("logo"), 1u);
    DrawFrame([&] { dialog->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(205, 105), kRed);
    EXPECT_EQ(FrameRgb(235, 135), kRed);
    EXPECT_EQ(FrameRgb(105, 55), 0u);
}

// A click with a skip point ahead freezes the screen, runs the script to the skip point in the
// same frame and lets the frozen picture fade out while the clock waits; clicks during the
// cross-fade are ignored and Escape ends the intro at once.
TEST_F(IntroDialog, ASkipLandsOnTheNextSkipPoint)
{
    Make(R"(<Event type="hide" ids="logo" time="3"/>
            <Event type="set_skip_point" time="5"/>
            <Event type="show" ids="logo" time="20"/>)");
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.1f);
    EXPECT_NEAR(dialog->GetTimeline().GetTime(), 2.0f, 1e-3);
    dialog->OnControlClick(nullptr);
    Frame(0.1f);
    // The clock moved on in steps of 0.1 s to the first step at or past the skip point.
    const float landed = dialog->GetTimeline().GetTime();
    EXPECT_GT(landed, 4.999f);
    EXPECT_LT(landed, 5.101f);
    EXPECT_FALSE(dialog->GetChild("logo")->IsVisible());
    ASSERT_TRUE(dialog->IsSnapshotActive() && dialog->GetSnapshot());

    // The frozen picture still shows the logo and starts fading while the clock stands.
    DrawFrame([&] { dialog->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(110, 60), kRed);
    Frame(0.25f);
    EXPECT_EQ(dialog->GetTimeline().GetTime(), landed);
    EXPECT_NEAR(dialog->GetSnapshot()->GetTransparency(), 0.5f, 0.05f);
    dialog->OnControlClick(nullptr);
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.1f);
    EXPECT_FALSE(dialog->IsSnapshotActive());
    EXPECT_GT(dialog->GetTimeline().GetTime(), landed);
    EXPECT_LT(dialog->GetTimeline().GetTime(), landed + 0.5f);

    // Shown again, the script starts over.
    dialog->HideNow();
    dialog->ShowNow();
    EXPECT_EQ(dialog->GetTimeline().GetTime(), 0.0f);
    dialog->OnControlClick(nullptr);
    Frame(0.1f);
    ASSERT_TRUE(dialog->IsSnapshotActive());
    input->SetKey(1, true);
    Frame(0.1f);
    EXPECT_FALSE(dialog->IsVisible());
}

} // namespace
