#include "effects/label_effect.h"

#include "test_gfx_objects.h"

#include <gtest/gtest.h>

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
    auto effect = boost::make_shared<CFadeLabelEffect>(&label);
    EXPECT_EQ(effect->GetLabel(), &label);
    other.AddEffect(effect);
    EXPECT_EQ(effect->GetLabel(), nullptr);
    label.AddEffect(effect);
    EXPECT_EQ(effect->GetLabel(), &label);
    effect->RemoveFromTarget();
    EXPECT_EQ(effect->GetLabel(), nullptr);
}

} // namespace
