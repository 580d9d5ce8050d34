/*
 * Tests AGfxObject through CRecordingObject, which records its hooks, updates and renders, and
 * through CStepEffect effects. They cover how setters call their hooks and report their bits to an
 * IPostEffecter parent, how a signed scale and a size derive each other, and how effects held in
 * three slots add their deltas over the owner's base values. CRecordingPostEffecter and
 * CRecordingObserver act as the parent and the observer and keep what reached them. Further tests
 * check when the transform state exists, how effects move between objects, and what cloning,
 * restarting, destruction and rendering do.
 */
#include "objects/gfx_object.h"

#include "test_gfx_objects.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

// Records what a child reports to its parent.
class CRecordingPostEffecter : public IPostEffecter {
public:
    // Keeps only the mask of each report, one entry per call.
    void OnChildTransform(AGfxObject*, STransformState&, int mask) override
    {
        _masks.push_back(mask);
    }
    std::vector<int> _masks;
};

class CRecordingObserver : public IEffectObserver {
public:
    void OnEffectEvent(int event, const core::variant& param,
                       const core::variant& param2) override
    {
        _events.push_back(event);
        // Keeps the last event's two parameters joined as text, so "a" and 2 give "a2".
        _text = param.ToStringCopy() + param2.ToStringCopy();
    }
    std::vector<int> _events;
    std::string _text;
};

// One row of the size test: the scale is set first, then SetSize unless wanted_size.x is negative,
// and both size and scale are read back.
struct SizeCase {
    const char* name;
    core::point base;
    bool with_effect_state;
    core::point scale;          // set first
    core::point wanted_size;    // then SetSize, unless negative
    core::point expected_size;
    core::point expected_scale;
};

// Lets googletest print a case by its name.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class GfxObjectSize : public testing::TestWithParam<SizeCase> {};

TEST_P(GfxObjectSize, ScaleAndSizeFollowEachOther)
{
    const SizeCase& c = GetParam();
    CRecordingObject object;
    CRecordingPostEffecter parent;
    // The WithEffects rows give the object a parent first, so the same numbers are checked both
    // with and without one.
    if (c.with_effect_state)
        object.SetPostEffecter(&parent);
    object.SetBaseSize(c.base.x, c.base.y, true);
    object.SetScale(c.scale.x, c.scale.y);
    if (c.wanted_size.x >= 0)
        object.SetSize(c.wanted_size.x, c.wanted_size.y);
    EXPECT_FLOAT_EQ(object.GetSize().x, c.expected_size.x);
    EXPECT_FLOAT_EQ(object.GetSize().y, c.expected_size.y);
    EXPECT_FLOAT_EQ(object.GetScale().x, c.expected_scale.x);
    EXPECT_FLOAT_EQ(object.GetScale().y, c.expected_scale.y);
}

// A signed scale s means the factor 1 + s when s is at least 0 and 1 / (1 - s) below it: 3 turns
// 100 into 400 and -3 turns 40 into 10. SetSize goes back the other way: 200 / 100 is 2, scale 1;
// 20 / 40 is a half, scale -1. A size of 0 is clamped to 0.01, which on a base of 10 is the factor
// 0.001, scale -999.
INSTANTIATE_TEST_SUITE_P(
    Cases, GfxObjectSize,
    testing::Values(
        SizeCase{"HalfScale", {100, 40}, false, {-1, -1}, {-1, -1}, {50, 20}, {-1, -1}},
        SizeCase{"HalfScaleWithEffects", {100, 40}, true, {-1, -1}, {-1, -1}, {50, 20}, {-1, -1}},
        SizeCase{"SizeGivesScale", {100, 40}, false, {-1, -1}, {200, 20}, {200, 20}, {1, -1}},
        SizeCase{"SizeGivesScaleWithEffects", {100, 40}, true, {-1, -1}, {200, 20}, {200, 20},
                 {1, -1}},
        SizeCase{"QuarterAndFourfold", {100, 40}, false, {3, -3}, {-1, -1}, {400, 10}, {3, -3}},
        SizeCase{"ZeroSizeClamps", {10, 10}, false, {0, 0}, {0, 0}, {0.01f, 0.01f}, {-999, -999}},
        SizeCase{"ZeroSizeClampsWithEffects", {10, 10}, true, {0, 0}, {0, 0}, {0.01f, 0.01f},
                 {-999, -999}}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(GfxObject, SizeWithoutBaseSizeChangesNothingButStillTellsTheParent)
{
    CRecordingObject object;
    CRecordingPostEffecter parent;
    object.SetPostEffecter(&parent);
    object.SetSize(50, 50);
    // With no base size nothing changes and no hook runs, yet the SIZE bit still reaches the
    // parent.
    EXPECT_EQ(object.GetSize(), core::point(0, 0));
    EXPECT_TRUE(object._hooks.empty());
    EXPECT_EQ(parent._masks, std::vector<int>{SIZE});
}

TEST(GfxObject, SettersCallTheirHookAndTellTheParentTheirBits)
{
    CRecordingObject object;
    CRecordingPostEffecter parent;
    object.SetPostEffecter(&parent);
    object.SetPosition(1, 2);
    object.SetPositionAsWhole(1, 2, true);
    object.SetTransparency(0.5f);
    object.SetScale(1, 1);
    object.SetAngle(30);
    object.SetVisible(false);
    // The second SetVisible(false) changes nothing and calls no hook; visibility also sends the
    // parent no bits.
    object.SetVisible(false);
    EXPECT_EQ(object._hooks, (std::vector<std::string>{"position", "whole", "transparency",
                                                       "scale", "angle", "visibility"}));
    EXPECT_EQ(parent._masks, (std::vector<int>{POSITION, POSITION | AS_WHOLE, TRANSPARENCY,
                                               SCALE, ANGLE}));
    // SetPositionAsWhole with true adds (1,2) to the (1,2) set before, which gives (2,4).
    EXPECT_EQ(object.GetPosition(), core::point(2, 4));
}

TEST(GfxObject, OwnerSettersLayerUnderTheEffectDelta)
{
    CRecordingObject object;
    auto effect = boost::make_shared<CStepEffect>();
    ASSERT_EQ(object.AddEffect(effect), 0);
    effect->Start();
    object.SetPosition(100, 0);
    object.Update(0.016f);
    // The running default effect adds 10 to x over the owner's base of 100, and the base itself
    // stays 100.
    EXPECT_FLOAT_EQ(object.GetPosition().x, 110);
    EXPECT_FLOAT_EQ(object.GetTransformState()->_position._base.x, 100);

    // Removal clears the delta but marks nothing: the visible value waits for a setter.
    object.RemoveEffect(effect);
    EXPECT_FLOAT_EQ(object.GetPosition().x, 110);
    object.SetPosition(100, 0);
    EXPECT_FLOAT_EQ(object.GetPosition().x, 100);
    // The removed effect is detached: no target, slot -1, and stopped.
    EXPECT_EQ(effect->GetTarget(), nullptr);
    EXPECT_EQ(effect->GetSlot(), -1);
    EXPECT_FALSE(effect->IsActive());
}

TEST(GfxObject, EffectsRecombineEveryPropertyAndCallHooksInOrder)
{
    CRecordingObject object(5, 5);
    object.SetBaseSize(10, 10, true);
    auto effect = boost::make_shared<CStepEffect>(nullptr, POSITION | TRANSPARENCY | ANGLE, 1);
    object.AddEffect(effect);
    effect->Start();
    object._hooks.clear();
    object.Update(0.1f);
    // The hooks run in a fixed order, position, transparency, then angle, and each property gets
    // the step of 1: x from 5 to 6, transparency from 0 to 1, angle from 0 to 1.
    EXPECT_EQ(object._hooks, (std::vector<std::string>{"position", "transparency", "angle"}));
    EXPECT_EQ(object.GetPosition(), core::point(6, 5));
    EXPECT_FLOAT_EQ(object.GetTransparency(), 1);
    EXPECT_FLOAT_EQ(object.GetAngle(), 1);
    EXPECT_FLOAT_EQ(object._updated, 0.1f);
}

TEST(GfxObject, ScaleDeltaSizesFromTheEffectiveScale)
{
    CRecordingObject object;
    object.SetBaseSize(100, 40, true);
    auto effect = boost::make_shared<CStepEffect>(nullptr, SCALE, 1);
    object.AddEffect(effect);
    effect->Start();
    object.Update(0.1f);
    // A scale delta of 1 on x gives the factor 2, so the 100-wide base draws 200 wide.
    EXPECT_EQ(object.GetSize(), core::point(200, 40));
    // An effect that writes the size sets the base scale from it.
    auto sizer = boost::make_shared<CStepEffect>(nullptr, SIZE, 50);
    effect->Stop();
    object.AddEffect(sizer);
    sizer->Start();
    object.Update(0.1f);
    // Once the scale effect is stopped, a size of 50 over the base of 100 is the factor one half,
    // stored as the base scale -1.
    EXPECT_FLOAT_EQ(object.GetTransformState()->_scale._base.x, -1);
    EXPECT_EQ(object.GetSize(), core::point(50, 40));
}

TEST(GfxObject, AFourthEffectIsRefused)
{
    CRecordingObject object;
    std::vector<boost::shared_ptr<CStepEffect>> effects;
    for (int i = 0; i < 3; ++i) {
        effects.push_back(boost::make_shared<CStepEffect>());
        EXPECT_EQ(object.AddEffect(effects.back()), i);
    }
    auto fourth = boost::make_shared<CStepEffect>();
    // Only three slots exist; a fourth effect gets -1 and stays unattached, and so does a null
    // one.
    EXPECT_EQ(object.AddEffect(fourth), -1);
    EXPECT_EQ(fourth->GetTarget(), nullptr);
    EXPECT_EQ(object.GetEffectCount(), 3);
    EXPECT_EQ(object.AddEffect(nullptr), -1);

    // A freed slot is taken again.
    object.RemoveEffectAt(1);
    // RemoveEffectAt(1) frees the middle slot, and the next effect added takes that index.
    EXPECT_EQ(object.AddEffect(fourth), 1);
}

TEST(GfxObject, AddingAnAttachedEffectMovesIt)
{
    CRecordingObject first, second;
    auto effect = boost::make_shared<CStepEffect>();
    first.AddEffect(boost::make_shared<CStepEffect>());
    EXPECT_EQ(first.AddEffect(effect), 1);
    effect->Start();
    // Adding an effect that belongs to another object takes it from its old slot and stops it,
    // which leaves the first object with one idle effect.
    EXPECT_EQ(second.AddEffect(effect), 0);
    EXPECT_EQ(first.GetEffect(1), nullptr);
    EXPECT_EQ(first.GetEffectCount(), 1);
    EXPECT_FALSE(first.IsBusy());
    EXPECT_EQ(effect->GetTarget(), &second);
    EXPECT_FALSE(effect->IsActive());
}

TEST(GfxObject, AnEffectMadeForItsObjectIsAttachedAndRemovable)
{
    CRecordingObject object;
    auto effect = boost::make_shared<CStepEffect>(&object);
    EXPECT_EQ(object.AddEffect(effect), 0);
    EXPECT_EQ(effect->GetSlot(), 0);
    // An effect built with its target still has to be added; RemoveFromTarget then empties the
    // slot and clears the target.
    effect->RemoveFromTarget();
    EXPECT_EQ(object.GetEffectCount(), 0);
    EXPECT_EQ(effect->GetTarget(), nullptr);
}

TEST(GfxObject, SlotOperationsOutsideOccupiedSlotsDoNothing)
{
    CRecordingObject bare;
    int calls = 0;
    bare.RemoveEffectAt(0);
    bare.ForEachEffect(-1, [&](AEffect&) { ++calls; });
    // An object that never had effects or a parent has no transform state.
    EXPECT_EQ(bare.GetTransformState(), nullptr);

    CRecordingObject object;
    object.AddEffect(boost::make_shared<CStepEffect>());
    // Slots past the three, empty slots and negative values other than -1 are ignored; -1 reaches
    // every effect, as the Start call after the loop shows.
    for (int slot : {1, 2, 3, -2, 7}) {
        object.RemoveEffectAt(slot);
        object.ForEachEffect(slot, [&](AEffect&) { ++calls; });
        EXPECT_FALSE(object.IsEffectRunning(slot));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(object.GetEffectCount(), 1);
    object.ForEachEffect(-1, &AEffect::Start);
    EXPECT_TRUE(object.IsEffectRunning(0));
    EXPECT_TRUE(object.IsBusy());
}

TEST(GfxObject, RestartRewindsOnlyRunningEffects)
{
    CRecordingObject object;
    auto running = boost::make_shared<CStepEffect>();
    auto idle = boost::make_shared<CStepEffect>();
    object.AddEffect(running);
    object.AddEffect(idle);
    running->Start();
    object.Restart();
    // Restart resets only running effects: the running one records two resets, both to 0, and
    // keeps running, and the object's restart hook runs last.
    EXPECT_EQ(running->_resets, (std::vector<int>{0, 0}));
    EXPECT_TRUE(idle->_resets.empty());
    EXPECT_EQ(object._hooks.back(), "restart");
    EXPECT_TRUE(object.IsEffectRunning(0));
}

TEST(GfxObject, EffectStateLivesWhileEffectsOrAParentNeedIt)
{
    CRecordingObject object;
    CRecordingPostEffecter parent;
    object.AddEffect(boost::make_shared<CStepEffect>());
    object.SetPostEffecter(&parent);
    object.RemoveAllEffects(true);
    // The parent alone keeps the transform state alive after all effects are removed; once the
    // parent is gone too, the state is freed.
    ASSERT_NE(object.GetTransformState(), nullptr);
    object.SetPostEffecter(nullptr);
    EXPECT_EQ(object.GetTransformState(), nullptr);
}

TEST(GfxObject, DestroyingAnObjectDetachesItsEffectsWithoutRunningThem)
{
    auto first = boost::make_shared<CStepEffect>();
    auto second = boost::make_shared<CStepEffect>();
    {
        CRecordingObject object;
        object.AddEffect(first);
        object.AddEffect(second);
        first->Start();
        second->Start();
        first->_steps.clear();
        second->_steps.clear();
    }
    // By then the derived object is gone: an effect applied to it would touch freed members.
    for (const auto& effect : {first, second}) {
        // Destruction detaches every effect without a last step, stopping each one and clearing
        // its target and slot.
        EXPECT_TRUE(effect->_steps.empty());
        EXPECT_EQ(effect->GetTarget(), nullptr);
        EXPECT_EQ(effect->GetSlot(), -1);
        EXPECT_FALSE(effect->IsActive());
    }
}

TEST(GfxObject, CopyClonesEffectsAndKeepsTheParent)
{
    CRecordingObject object(3, 4);
    CRecordingPostEffecter parent;
    object.SetBaseSize(10, 20, true);
    object.AddEffect(boost::make_shared<CStepEffect>());
    object.SetPostEffecter(&parent);
    const auto copy = object.Clone();
    EXPECT_EQ(copy->GetPosition(), core::point(3, 4));
    EXPECT_EQ(copy->GetSize(), core::point(10, 20));
    EXPECT_EQ(copy->GetEffectCount(), 1);
    EXPECT_NE(copy->GetEffect(0), object.GetEffect(0));
    EXPECT_EQ(copy->GetEffect(0)->GetTarget(), copy.get());
    // The clone gets its own copies of the effects, attached to the clone, and keeps the same
    // parent.
    EXPECT_EQ(copy->GetPostEffecter(), &parent);
}

TEST(GfxObject, RenderRespectsVisibilityAndEventsReachTheObserver)
{
    CRecordingObject object;
    CRecordingObserver observer;
    object.Render();
    object.SetVisible(false);
    object.Render();
    // A hidden object is not rendered, so the two calls count as one render.
    EXPECT_EQ(object._renders, 1);
    object.OnEffectEvent(7, "a", 2);
    object.SetObserver(&observer);
    object.OnEffectEvent(8, "a", 2);
    // An event sent before an observer is set is dropped; only event 8 arrives.
    EXPECT_EQ(observer._events, std::vector<int>{8});
    EXPECT_EQ(observer._text, "a2");
}

} // namespace
