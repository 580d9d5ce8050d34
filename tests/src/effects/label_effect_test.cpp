/*
 * Checks ALabelEffect's view of its target and the CLabelTypingEffect that sets a label's typing
 * progress. The typing effect is added to a label, started and stepped through label.Update. The
 * checks read GetTypingProgress after each step, and the effect's activity and attachment when it
 * ends. The tests vary the duration and the two constructor flags: with both flags set, the effect
 * leaves its label and is freed after its last frame, and a duration of 0 or less shows the whole
 * text at Start.
 */
#include "effects/label_effect.h"
#include "effects/label_typing_effect.h"

#include "test_gfx_objects.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ovra;

namespace {

class CFadeLabelEffect : public ALabelEffect {
public:
    using ALabelEffect::ALabelEffect;
    void Reset(int) override {}
    boost::shared_ptr<AEffect> Clone() const override { return {}; }

protected:
    void Apply(float, int, STransformState&) override {}
};

TEST(LabelEffect, SeesItsTargetOnlyWhenItIsALabel)
{
    CLabel label;
    CRecordingObject other;
    // Built with the label, so GetLabel answers it before any AddEffect.
    auto effect = boost::make_shared<CFadeLabelEffect>(&label);
    EXPECT_EQ(effect->GetLabel(), &label);
    other.AddEffect(effect);
    // Moved to an object that is not a label, the effect sees no label.
    EXPECT_EQ(effect->GetLabel(), nullptr);
    label.AddEffect(effect);
    EXPECT_EQ(effect->GetLabel(), &label);
    effect->RemoveFromTarget();
    EXPECT_EQ(effect->GetLabel(), nullptr);
}

TEST(LabelTypingEffect, RevealsTheTextOverItsDurationThenStops)
{
    CLabel label;
    auto effect = boost::make_shared<CLabelTypingEffect>(2.0f, false, false);
    label.AddEffect(effect);
    effect->Start();
    EXPECT_EQ(label.GetTypingProgress(), 0.0f);
    std::vector<float> shown;
    // Progress is time over duration: 0.5 s steps of a 2 s effect give 0.25, 0.5, 0.75 and 1.
    // After the fourth step the effect has stopped, so the fifth leaves 1.
    for (int i = 0; i < 5; ++i) {
        label.Update(0.5f);
        shown.push_back(label.GetTypingProgress());
    }
    EXPECT_EQ(shown, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(effect->GetTarget(), &label) << "kept on its label";
}

TEST(LabelTypingEffect, EffectMadeToGoRemovesItselfSafelyAfterItsLastFrame)
{
    CLabel label;
    boost::weak_ptr<AEffect> watched;
    {
        auto effect = boost::make_shared<CLabelTypingEffect>(1.0f, true, true);
        // The weak pointer watches the effect without owning it.
        watched = effect;
        label.AddEffect(effect);
        effect->Start();
    }
    // The label's slot is its only owner now.
    label.Update(0.75f);
    EXPECT_EQ(label.GetEffectCount(), 1);
    // 0.75 + 0.75 = 1.5 passes the 1 s end: progress reaches 1, the effect leaves its slot and,
    // with no owner left, the weak pointer expires.
    label.Update(0.75f);
    EXPECT_EQ(label.GetTypingProgress(), 1.0f);
    EXPECT_EQ(label.GetEffectCount(), 0);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(label.IsBusy());
}

TEST(LabelTypingEffect, NoDurationShowsEverythingAtOnce)
{
    for (const float duration : {0.0f, -1.0f}) {
        CLabel label;
        // Half shown beforehand, so the check proves Start itself raised progress to 1.
        label.SetTypingProgress(0.5f, false);
        auto effect = boost::make_shared<CLabelTypingEffect>(duration, false, false);
        label.AddEffect(effect);
        effect->Start();
        EXPECT_EQ(label.GetTypingProgress(), 1.0f) << duration;
        EXPECT_FALSE(effect->IsActive()) << duration;
    }
}

TEST(LabelTypingEffect, OnAnythingButALabelItEndsWithoutChangingIt)
{
    CRecordingObject other;
    auto effect = boost::make_shared<CLabelTypingEffect>(1.0f, false, true);
    other.AddEffect(effect);
    effect->Start();
    // Half way through it still runs; the next second ends it and it leaves the object.
    other.Update(0.5f);
    EXPECT_TRUE(effect->IsActive());
    other.Update(1.0f);
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(other.GetEffectCount(), 0);
    EXPECT_TRUE(other._hooks.empty());
}

} // namespace
