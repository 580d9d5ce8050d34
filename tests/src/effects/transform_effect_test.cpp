/*
 * Builds CTransformEffect objects from "Transformation" XML and attaches each to a
 * CRecordingObject. It steps the object in quarter seconds so positions, fired events and the
 * active state can be compared with worked tables. With no duration attribute a pass takes one
 * second, so each quarter step moves the line path 25 units in x. CarriedEffect bundles the
 * object, its event log and the effect. The notifications fixture puts an observers hub into its
 * accessor cell for the one test of global events, filling the cell before registering and
 * removing itself before clearing it.
 */
#include "effects/transform_effect.h"

#include "core/accessors.h"
#include "engine/observers.h"
#include "test_gfx_objects.h"
#include "xml/xml_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovra;

namespace {

// The effect described by a "Transformation" element of the text.
boost::shared_ptr<CTransformEffect> TransformFromXml(const std::string& text)
{
    const core::ref_ptr<CXmlFile> file(new CXmlFile(text, true));
    return boost::make_shared<CTransformEffect>(file->SelectNode("Transformation"));
}

std::string Described(const std::string& attributes, const std::string& children)
{
    return "<Transformation " + attributes + ">" + children + "</Transformation>";
}

// Straight from x 0 to 100, with events at progress 0, 0.5 and 1.
const char* const kLineWithEvents = R"(
    <Path linear="true"><Point x="0" y="0"/><Point x="100" y="0"/></Path>
    <Events>
      <Point t="0" event="1" param="start"/>
      <Point t="0.5" event="2" param="middle" param2="7"/>
      <Point t="1.0" event="3"/>
    </Events>)";

std::string LineWithEvents(const char* ani_mode)
{
    return Described(std::string("ani_mode=\"") + ani_mode + "\"", kLineWithEvents);
}

// Records the events its effects fire.
class CEventLog : public IEffectObserver {
public:
    void OnEffectEvent(int event, const core::variant& param,
                       const core::variant& param2) override
    {
        ids.push_back(event);
        // Each pair is kept as "param/param2", so an absent value leaves its side empty: the third
        // event, which has neither, records "/".
        params.push_back(param.ToStringCopy() + "/" + param2.ToStringCopy());
    }
    std::vector<int> ids;
    std::vector<std::string> params;
};

// An object at x = 0 carrying one effect, stepped in quarters of a second.
struct CarriedEffect {
    explicit CarriedEffect(const std::string& xml) : effect(TransformFromXml(xml))
    {
        // The log becomes the observer before the effect is added, so an effect that starts as it
        // is attached already has somewhere to fire.
        object.SetObserver(&events);
        object.AddEffect(effect);
    }
    // Steps n quarters of a second; the x after each.
    std::vector<float> Step(int n)
    {
        std::vector<float> xs;
        for (const core::point& position : StepPositions(object, 0.25f, n))
            xs.push_back(position.x);
        return xs;
    }

    // Declared before object so the log outlives the object that points at it, since members are
    // destroyed in reverse order.
    CEventLog events;
    CRecordingObject object;
    boost::shared_ptr<CTransformEffect> effect;
};

TEST(TransformEffect, PassesRunAsTheirModeSaysAndEndOnTheirLastValues)
{
    struct Case {
        const char* mode;
        float at_start;
        std::vector<float> xs; // after each quarter second
        bool running;
    };
    // Each step covers a quarter of the one-second pass, 25 units. PINGPONG goes out in four steps
    // and back in four. LOOP jumps from 75 to 0 rather than showing 100, while LOOP PINGPONG turns
    // at 100 and carries on past 0. at_start is read before any step, so Start puts the object on
    // its first frame at once. The repeated trailing values show that a finished effect holds its
    // last value.
    const Case cases[] = {
        {"", 0, {25, 50, 75, 100, 100, 100}, false},
        {"BACKWARD", 100, {75, 50, 25, 0, 0}, false},
        {"PINGPONG", 0, {25, 50, 75, 100, 75, 50, 25, 0, 0}, false},
        {"PINGPONG BACKWARD", 100, {75, 50, 25, 0, 25, 50, 75, 100, 100}, false},
        {"LOOP", 0, {25, 50, 75, 0, 25, 50}, true},
        {"LOOP BACKWARD", 100, {75, 50, 25, 100, 75}, true},
        {"LOOP PINGPONG", 0, {25, 50, 75, 100, 75, 50, 25, 0, 25}, true},
    };
    for (const Case& c : cases) {
        CarriedEffect run(LineWithEvents(c.mode));
        run.effect->Start();
        EXPECT_EQ(run.object.GetPosition().x, c.at_start) << c.mode;
        EXPECT_EQ(run.Step(static_cast<int>(c.xs.size())), c.xs) << c.mode;
        // In this table only the looping modes still run after their steps, and the object reports
        // busy in just those cases.
        EXPECT_EQ(run.effect->IsActive(), c.running) << c.mode;
        EXPECT_EQ(run.object.IsBusy(), c.running) << c.mode;
        EXPECT_EQ(run.effect->GetTarget(), &run.object) << "stays attached: " << c.mode;
    }
}

TEST(TransformEffect, EventsFireInKeyOrderOncePerWayAndPass)
{
    struct Case {
        const char* mode;
        int quarters;
        std::vector<int> ids;
    };
    // The quarter counts cover the passes that matter: 10 is out and back, and 12 is three passes.
    // LOOP fires only in its first pass. In LOOP PINGPONG the third pass fires 2 and 3 without
    // repeating the 1 at its turning point.
    const Case cases[] = {
        {"", 6, {1, 2, 3}},
        {"BACKWARD", 6, {3, 2, 1}},
        // A loop fires them in its first pass.
        {"LOOP", 12, {1, 2, 3}},
        // On the way back they come again in reverse; the turning point fires once.
        {"PINGPONG", 10, {1, 2, 3, 2, 1}},
        {"PINGPONG BACKWARD", 10, {3, 2, 1, 2, 3}},
        {"LOOP PINGPONG", 12, {1, 2, 3, 2, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        CarriedEffect run(LineWithEvents(c.mode));
        run.effect->Start();
        run.Step(c.quarters);
        EXPECT_EQ(run.events.ids, c.ids) << c.mode;
    }
    CarriedEffect run(LineWithEvents(""));
    run.effect->Start();
    run.Step(4);
    EXPECT_EQ(run.events.params, (std::vector<std::string>{"start/", "middle/7", "/"}));
}

TEST(TransformEffect, EventAtTheEndFiresWithTheLastFrameNotBefore)
{
    // Two seconds make each quarter step advance progress by 0.125. Seven steps reach 0.875, past
    // the key at 0.5 but short of the one at 1.0, which fires only on the eighth step together
    // with the end.
    CarriedEffect run(Described("duration=\"2\"", kLineWithEvents));
    run.effect->Start();
    run.Step(7);
    EXPECT_EQ(run.events.ids, (std::vector<int>{1, 2}));
    run.Step(1);
    EXPECT_EQ(run.events.ids, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(run.effect->IsActive());
}

TEST(TransformEffect, PausedEffectHoldsItsValuesFiresNothingAndNeverEnds)
{
    CarriedEffect run(LineWithEvents(""));
    run.effect->Start();
    // One step fires the key at 0 and leaves x at 25; the key at 0.5 would come with the next
    // step.
    run.Step(1);
    run.effect->Pause();
    EXPECT_EQ(run.Step(8), std::vector<float>(8, 25.0f));
    EXPECT_EQ(run.events.ids, std::vector<int>{1});
    EXPECT_TRUE(run.effect->IsActive());
    run.effect->Resume();
    // Resuming goes on from 25 to 50, so the two paused seconds were not counted.
    EXPECT_EQ(run.Step(1), std::vector<float>{50});
}

TEST(TransformEffect, DurationOfZeroOrLessEndsInTheFirstStep)
{
    // A duration of 0 or below finishes within the first step: the object lands on the end of its
    // direction and all three events fire in that one step.
    for (const char* duration : {"0", "-1"}) {
        for (const char* mode : {"", "BACKWARD"}) {
            const std::string attributes =
                std::string("duration=\"") + duration + "\" ani_mode=\"" + mode + "\"";
            CarriedEffect run(Described(attributes, kLineWithEvents));
            run.effect->Start();
            const float end = std::string(mode).empty() ? 100.0f : 0.0f;
            EXPECT_EQ(run.Step(1), std::vector<float>{end}) << attributes;
            EXPECT_EQ(run.events.ids.size(), 3u) << attributes;
            EXPECT_FALSE(run.effect->IsActive()) << attributes;
        }
    }
}

TEST(TransformEffect, RestartPlaysFromTheStartInTheStartingDirection)
{
    for (const char* mode : {"PINGPONG", "PINGPONG BACKWARD"}) {
        CarriedEffect run(LineWithEvents(mode));
        run.effect->Start();
        run.Step(5); // on the way back
        run.effect->Stop();
        run.effect->Start();
        const bool backward = std::string(mode).find("BACKWARD") != std::string::npos;
        // After Stop and Start, the first step is that of a fresh run: 25 going out, or 75 coming
        // back from 100. It does not continue the reversed direction the run had reached.
        EXPECT_EQ(run.Step(1), std::vector<float>{backward ? 75.0f : 25.0f}) << mode;
    }
}

TEST(TransformEffect, TracksSetBaseValuesOrAddToTheDeltas)
{
    // Absolute scale and angle, relative path and transparency, on an object placed by its
    // owner at (200, 300) with transparency 0.1.
    CarriedEffect run(Described("", R"(
        <Path relative="true" linear="true"><Point x="0" y="0"/><Point x="40" y="20"/></Path>
        <Scale linear="true"><Point t="0" w="0" h="0"/><Point t="1" w="1" h="-1"/></Scale>
        <Transparency relative="true" linear="true"><Point t="0" alpha="0"/>
          <Point t="1" alpha="0.5"/></Transparency>
        <Rotation><Point t="0" angle="0"/><Point t="1" angle="90"/></Rotation>)"));
    run.object.SetPosition(200, 300);
    run.object.SetTransparency(0.1f);
    run.effect->Start();
    // Two quarter steps are half the pass. The relative path adds half of (40, 20) to (200, 300),
    // giving (220, 310). The relative transparency adds 0.25 to 0.1, giving 0.35. The absolute
    // scale and angle sit halfway, at (0.5, -0.5) and 45.
    run.Step(2);
    EXPECT_EQ(run.object.GetPosition(), core::point(220, 310));
    EXPECT_FLOAT_EQ(run.object.GetTransparency(), 0.35f);
    EXPECT_EQ(run.object.GetScale(), core::point(0.5f, -0.5f));
    EXPECT_FLOAT_EQ(run.object.GetAngle(), 45);
    // The owner's values stay the bases.
    const STransformState& record = *run.object.GetTransformState();
    EXPECT_EQ(record._position._base, core::point(200, 300));
    EXPECT_FLOAT_EQ(record._transparency._base, 0.1f);
}

TEST(TransformEffect, WalkTrackChoosesWhereOnThePathTheObjectIs)
{
    // Out to the end in the first quarter, then back to the middle.
    CarriedEffect run(Described("", R"(
        <Path linear="true"><Point x="0" y="0"/><Point x="100" y="0"/></Path>
        <Walk linear="true"><Point t="0" path="0"/><Point t="0.25" path="1"/>
          <Point t="1" path="0.5"/></Walk>)"));
    run.effect->Start();
    // Each walk key is a fraction along the path: at 0.25 seconds it reaches 1, which is x 100,
    // then winds back to 0.5, x 50, at one second. EXPECT_NEAR allows for float rounding in the
    // interpolation.
    const std::vector<float> xs = run.Step(4);
    EXPECT_NEAR(xs[0], 100, 1e-3f);
    EXPECT_NEAR(xs[3], 50, 1e-3f);
}

TEST(TransformEffect, DescriptionReadsItsDefaultsAndAutoStartsWhenAttached)
{
    CRecordingObject object(7, 8);
    const auto still = TransformFromXml("<Transformation/>");
    object.AddEffect(still);
    EXPECT_FALSE(still->IsActive());
    still->Start();
    object.Update(0.5f);
    EXPECT_EQ(object.GetPosition(), core::point(7, 8)) << "no path, no tracks";
    EXPECT_EQ(object._hooks, std::vector<std::string>{}) << "nothing changed";
    object.Update(0.5f);
    EXPECT_FALSE(still->IsActive()) << "one second by default";

    CRecordingObject other;
    const auto starter = TransformFromXml(LineWithEvents("AUTOSTART"));
    other.AddEffect(starter);
    // AUTOSTART makes the effect run as soon as AddEffect attaches it, with no Start call.
    EXPECT_TRUE(starter->IsActive());
}

TEST(TransformEffect, CopyOfARunningObjectPlaysTheSameDescriptionOnItsOwn)
{
    CarriedEffect run(LineWithEvents("LOOP"));
    run.effect->Start();
    run.Step(1);
    const boost::shared_ptr<AGfxObject> copy = run.object.Clone();
    const boost::shared_ptr<AEffect> copied = copy->GetEffect(0);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, run.effect);
    EXPECT_EQ(copied->GetTarget(), copy.get());
    // The clone gets its own effect bound to the copy, and the original's running state is not
    // carried over.
    EXPECT_FALSE(copied->IsActive());

    CEventLog events;
    copy->SetObserver(&events);
    copied->Start();
    // Half a second from the copy's own start reaches x 50 and fires the keys at 0 and 0.5 into
    // the copy's log only.
    copy->Update(0.5f);
    EXPECT_EQ(copy->GetPosition().x, 50);
    EXPECT_EQ(events.ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(run.object.GetPosition().x, 25) << "the original is left alone";
}

TEST(TransformEffect, SettersRefreshARunningObjectAtOnce)
{
    CRecordingObject object;
    auto effect = boost::make_shared<CTransformEffect>();
    object.AddEffect(effect);
    effect->SetPath(CTransformEffect::ABSOLUTE, {{10, 10}, {30, 10}}, true);
    effect->SetDefaultWalk();
    EXPECT_EQ(object.GetPosition(), core::point(0, 0)) << "not running yet";
    effect->Start();
    EXPECT_EQ(object.GetPosition(), core::point(10, 10));
    effect->SetPath(CTransformEffect::ABSOLUTE, {{50, 60}, {70, 60}}, true);
    // A new path on a running effect moves the object without waiting for a step; the transparency
    // and scale setters below do the same.
    EXPECT_EQ(object.GetPosition(), core::point(50, 60));
    effect->SetTransparencyTrack(CTransformEffect::ABSOLUTE, {0, 1}, {0.4f, 0.4f}, true);
    EXPECT_FLOAT_EQ(object.GetTransparency(), 0.4f);
    effect->SetScaleTrack(CTransformEffect::ABSOLUTE, {0}, {2}, {3}, false);
    EXPECT_EQ(object.GetScale(), core::point(2, 3));
}

// The notification hub in its cell for the life of the fixture.
class TransformEffectNotifications : public testing::Test, public IObserver {
protected:
    void SetUp() override
    {
        // The hub is created first and its observers placed in the cell, so engine::observers
        // resolves when the fixture registers itself.
        _hub = engine_impl::CreateObserversSystem();
        core::accessor<IObservers>::Fill(_hub->GetObservers());
        engine::observers->AddObserver(this, 0);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the fixture leaves the hub while the cell still reaches it,
        // then the cell is cleared before the hub is destroyed.
        engine::observers->RemoveObserver(this, 0);
        core::accessor<IObservers>::Clear();
        _hub->Destroy();
    }
    void OnNotify(int kind, const core::variant& a, const core::variant& b) override
    {
        notified.push_back(std::to_string(kind) + ":" + a.ToStringCopy() + "," + b.ToStringCopy());
    }

    std::vector<std::string> notified;

private:
    core::singleton_ref<engine_impl::IObserversProvider> _hub;
};

TEST_F(TransformEffectNotifications, GlobalEventsGoToEveryObserverOfTheirKind)
{
    CarriedEffect run(Described("", R"(
        <Events>
          <Point t="0.2" global_event="40" param="a" param2="b"/>
          <Point t="0.4" event="5" global_event="41"/>
          <Point t="0.6" command="stop_sound" param="x"/>
          <Point t="0.8" global_event="42"/>
        </Events>)"));
    run.effect->Start();
    // Four quarter steps pass all keys. The key at 0.4 carries both an effect event and a global
    // one, and only the effect event is delivered. The sound command at 0.6 reaches neither list.
    run.Step(4);
    EXPECT_EQ(notified, (std::vector<std::string>{"40:a,b", "42:,"}));
    EXPECT_EQ(run.events.ids, std::vector<int>{5}) << "an effect event wins over a global one";
}

} // namespace
