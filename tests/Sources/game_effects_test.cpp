/*
 * Tests the game's object effects by attaching them to a CRecordingObject or a CLabel, stepping
 * time, and reading back transparency, scale, position, angle or label colour. Frames runs a list
 * of frame lengths and collects one value after each, so every case states its expected sequence.
 * Effects are shared pointers attached with AddEffect. The tests check whether an effect is still
 * active after its run, whether it removed itself from its target, and what Clone gives for it.
 */
#include "color_effect.h"
#include "fade_effects.h"
#include "intro_transform_effect.h"
#include "linear_effects.h"
#include "speed_effects.h"

#include "test_gfx_objects.h"

#include "core/parsers.h"
#include "objects/label.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using ovra::core::point;

// Runs frames of the given length and gives the object's values after each.
template <class Read>
std::vector<float> Frames(CRecordingObject& object, std::initializer_list<float> steps, Read read)
{
    // Each value is read right after its own Update, so the i-th value is the state after the
    // first i + 1 frames.
    std::vector<float> values;
    for (float dt : steps) {
        object.Update(dt);
        values.push_back(read(object));
    }
    return values;
}

float Transparency(const CRecordingObject& o) { return o.GetTransparency(); }
float ScaleX(const CRecordingObject& o) { return o.GetScale().x; }
float X(const CRecordingObject& o) { return o.GetPosition().x; }
float Y(const CRecordingObject& o) { return o.GetPosition().y; }

TEST(GameEffects, MoveLastsTheLargerAxisDistanceOverTheSpeed)
{
    CRecordingObject object;
    // The axis distances are 30 and 40; the larger at speed 100 takes 0.4 s, so after 0.2 s y is
    // halfway, at 20.
    const auto move = boost::make_shared<CMoveEffect>(100.0f, point(0, 0), point(30, 40), false,
                                                      true, true);
    EXPECT_FLOAT_EQ(move->GetDuration(), 0.4f);
    ASSERT_EQ(object.AddEffect(move), 0);
    EXPECT_EQ(Frames(object, {0.2f}, Y), std::vector<float>{20.0f});
    EXPECT_TRUE(move->IsActive());
    object.Update(0.2f);
    EXPECT_FLOAT_EQ(X(object), 30.0f);
    EXPECT_FLOAT_EQ(Y(object), 40.0f);
    EXPECT_FALSE(move->IsActive());
    EXPECT_EQ(move->GetTarget(), nullptr); // removed itself
}

TEST(GameEffects, StillMovesEndInTheirFirstFrameAtTheStart)
{
    const struct {
        float speed;
        point to;
    } cases[] = {{0.0f, {50, 50}}, {80.0f, {10, 20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        CRecordingObject object;
        const auto offset =
            boost::make_shared<COffsetEffect>(c.speed, point(10, 20), c.to, false, true);
        object.AddEffect(offset);
        object.Update(0.01f);
        EXPECT_FALSE(offset->IsActive());
        EXPECT_FLOAT_EQ(X(object), 10.0f);
        EXPECT_FLOAT_EQ(Y(object), 20.0f);
    }
}

TEST(GameEffects, TransparencyRunsEvenlyAndAZeroDurationShowsItsEndAtOnce)
{
    CRecordingObject object;
    const auto fade = boost::make_shared<CTransparencyEffect>(1.0f, 0.0f, 1.0f, true, false);
    object.AddEffect(fade);
    // Over one second the transparency reaches 0.25, 0.5 and 1.0 after 0.25, 0.5 and 1.0 s.
    EXPECT_EQ(Frames(object, {0.25f, 0.25f, 0.5f}, Transparency),
              (std::vector<float>{0.25f, 0.5f, 1.0f}));
    EXPECT_FALSE(fade->IsActive());
    EXPECT_EQ(fade->GetTarget(), &object); // kept: not asked to remove itself

    CRecordingObject other;
    // With a duration of 0, the first frame already shows the end value 0.3, and the effect
    // removes itself.
    other.AddEffect(boost::make_shared<CTransparencyEffect>(0.0f, 1.0f, 0.3f, true, true));
    EXPECT_EQ(Frames(other, {0.01f}, Transparency), std::vector<float>{0.3f});
    EXPECT_EQ(other.GetEffectCount(), 0);
}

TEST(GameEffects, ScaleWaitsOutItsDelayAndThenUsesTheWholeFrame)
{
    CRecordingObject waiting;
    waiting.AddEffect(boost::make_shared<CScaleEffect>(0.3f, 1.0f, 0.0f, 1.0f, true, false));
    // The 0.3 s delay covers the first 0.2 s frame. Once the delay is over, the whole second frame
    // counts, giving 0.2 rather than 0.1; a single 0.5 s frame gives 0.5.
    EXPECT_EQ(Frames(waiting, {0.2f, 0.2f}, ScaleX), (std::vector<float>{0.0f, 0.2f}));

    CRecordingObject late;
    late.AddEffect(boost::make_shared<CScaleEffect>(0.3f, 1.0f, 0.0f, 1.0f, true, false));
    EXPECT_EQ(Frames(late, {0.5f}, ScaleX), std::vector<float>{0.5f});
}

TEST(GameEffects, BlinkIsATriangleWaveStartedOnlyWhenAsked)
{
    CRecordingObject object;
    const auto blink = boost::make_shared<CBlinkEffect>(2.0f);
    object.AddEffect(blink);
    EXPECT_FALSE(blink->IsActive());
    blink->Start();
    // With a 2 s period the transparency goes from 1 to 0 after 1 s, back to 1 after 2 s, and is
    // halfway down again at 2.5 s.
    EXPECT_EQ(Frames(object, {0.0f, 1.0f, 1.0f, 0.5f}, Transparency),
              (std::vector<float>{1.0f, 0.0f, 1.0f, 0.5f}));
}

TEST(GameEffects, ACopiedObjectLosesItsBlinkButKeepsOtherEffects)
{
    CRecordingObject object;
    const auto blink = boost::make_shared<CBlinkEffect>(2.0f);
    object.AddEffect(blink);
    blink->Start();
    object.AddEffect(boost::make_shared<CRotateEffect>(1.0f, 0.0f, 90.0f, false, true));
    // Blink gives no copy, so the copied object keeps only the rotation, which turns 0 to 90 over
    // one second: 45 after 0.5 s.
    EXPECT_EQ(blink->Clone(), nullptr);

    const auto copy = boost::static_pointer_cast<CRecordingObject>(object.Clone());
    EXPECT_EQ(copy->GetEffectCount(), 1);
    copy->Update(0.5f);
    EXPECT_FLOAT_EQ(copy->GetAngle(), 45.0f);
}

TEST(GameEffects, MouseOutGoesOnFromTheTransparencyItStartedAt)
{
    CRecordingObject object;
    const auto fade = boost::make_shared<CMouseInOutEffect>(0.25f, false, 1.0f);
    object.AddEffect(fade);
    EXPECT_TRUE(fade->IsActive());
    // Active from construction, it goes from 0.25 toward 1 at one unit per second: 0.5 after 0.25
    // s, and 1.0 when done, after which it removes itself.
    EXPECT_EQ(Frames(object, {0.25f, 0.5f}, Transparency), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(object.GetEffectCount(), 0);

    CRecordingObject in;
    in.AddEffect(boost::make_shared<CMouseInOutEffect>(0.5f, true, 1.0f));
    // Fading in from 0.5 goes down at the same rate: 0.25 after 0.25 s and 0 at the end.
    EXPECT_EQ(Frames(in, {0.25f, 0.5f}, Transparency), (std::vector<float>{0.25f, 0.0f}));
    EXPECT_EQ(in.GetEffectCount(), 0);
}

// A colour effect of one second whose red runs evenly from 0 to 200 under an opaque alpha.
boost::shared_ptr<CColorEffect> RedRamp(int ani_mode)
{
    // The single alpha key holds 255 throughout; the red keys at 0 and 1 s rise by 50 every
    // quarter second.
    auto effect = boost::make_shared<CColorEffect>(ani_mode, 1.0f);
    effect->SetTrack(CColorEffect::ALPHA, {0.0f}, {255.0f}, true);
    effect->SetTrack(CColorEffect::RED, {0.0f, 1.0f}, {0.0f, 200.0f}, true);
    return effect;
}

// The colour holds alpha in its top byte, red in the next, then green and blue.
uint32_t ColorOf(const ovra::CLabel& label) { return label.GetLabelText()._style._color; }

// The red channels of the label after each quarter second.
std::vector<int> RedSteps(ovra::CLabel& label, int quarters)
{
    std::vector<int> reds;
    for (int i = 0; i < quarters; ++i) {
        label.Update(0.25f);
        reds.push_back(static_cast<int>(ColorOf(label) >> 16 & 0xFF));
    }
    return reds;
}

TEST(GameEffects, ColorPassesRunAsTheirModeSays)
{
    const struct {
        const char* mode;
        std::vector<int> reds;
        bool running;
    } cases[] = {
        {"", {50, 100, 150, 200, 200}, false},
        {"BACKWARD", {150, 100, 50, 0, 0}, false},
        {"PINGPONG", {50, 100, 150, 200, 150, 100, 50, 0, 0}, false},
        {"LOOP", {50, 100, 150, 0, 50}, true},
        {"LOOP PINGPONG", {50, 100, 150, 200, 150, 100, 50, 0, 50}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ovra::CLabel label;
        const auto effect = RedRamp(ovra::ParseAniMode(c.mode));
        label.AddEffect(effect);
        effect->Start();
        EXPECT_EQ(RedSteps(label, static_cast<int>(c.reds.size())), c.reds);
        EXPECT_EQ(effect->IsActive(), c.running);
        EXPECT_EQ(ColorOf(label) >> 24, 0xFFu) << "alpha from its own track";
    }
}

TEST(GameEffects, ColorLoopStopsAtItsNextEndWhenAsked)
{
    ovra::CLabel label;
    const auto effect = RedRamp(ovra::LOOP);
    label.AddEffect(effect);
    effect->Start();
    RedSteps(label, 2);
    // Asked after 0.5 s, the loop plays on through 150 and stops at its next end, showing 0 from
    // then on.
    effect->RequestStop();
    EXPECT_EQ(RedSteps(label, 3), (std::vector<int>{150, 0, 0}));
    EXPECT_FALSE(effect->IsActive());
}

TEST(GameEffects, ColorChannelsHoldToTheirRangeAndCopiesPlayFromTheStart)
{
    ovra::CLabel label;
    auto effect = boost::make_shared<CColorEffect>(ovra::AUTOSTART, 1.0f);
    // Alpha runs from -100 to 300 over one second, so it is -60 at 0.1 s and 260 at 0.9 s, held to
    // 0 and 255. Green 128 is 0x80.
    effect->SetTrack(CColorEffect::ALPHA, {0.0f, 1.0f}, {-100.0f, 300.0f}, true);
    effect->SetTrack(CColorEffect::GREEN, {0.0f}, {128.0f}, true);
    label.AddEffect(effect);
    EXPECT_TRUE(effect->IsActive()) << "started when attached";
    label.Update(0.1f);
    EXPECT_EQ(ColorOf(label), 0x00008000u) << "alpha -60 holds at 0; no red or blue keys";
    label.Update(0.8f);
    EXPECT_EQ(ColorOf(label), 0xFF008000u) << "alpha 260 holds at 255";

    // The copy is attached to nothing and plays from time 0: at 0.5 s its alpha is 100, which is
    // 0x64.
    const auto copy = boost::dynamic_pointer_cast<CColorEffect>(effect->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTarget(), nullptr);
    ovra::CLabel other;
    other.AddEffect(copy);
    other.Update(0.5f);
    EXPECT_EQ(ColorOf(other), 0x64008000u) << "halfway from the start: alpha 100";

    // On anything but a label it runs without a colour to write.
    CRecordingObject object;
    // After two seconds the effect has ended even though it had no label colour to write.
    const auto stray = RedRamp(ovra::AUTOSTART);
    object.AddEffect(stray);
    object.Update(2.0f);
    EXPECT_FALSE(stray->IsActive());
}

TEST(GameEffects, IntroTransformCopiesAreIntroTransforms)
{
    // A linear path from x 0 to 100 over 2 s is at 25 after 0.5 s and at 100, finished, after 2 s.
    const ovra::core::ref_ptr<ovra::CXmlFile> file = new ovra::CXmlFile(
        R"(<Transformation duration="2"><Path linear="true"><Point x="0" y="0"/>)"
        R"(<Point x="100" y="0"/></Path></Transformation>)",
        true);
    const auto intro =
        boost::make_shared<CIntroTransformEffect>(file->SelectNode("Transformation"));
    const auto copy = boost::dynamic_pointer_cast<CIntroTransformEffect>(intro->Clone());
    ASSERT_TRUE(copy);
    CRecordingObject object;
    object.AddEffect(copy);
    copy->Start();
    EXPECT_EQ(Frames(object, {0.5f, 1.5f}, X), (std::vector<float>{25.0f, 100.0f}));
    EXPECT_FALSE(copy->IsActive());
}

} // namespace
