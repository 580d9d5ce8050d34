#include "Scenes/Game/GameField/bounce_effect.h"
#include "Scenes/Game/GameField/cell_shape.h"

#include "test_gfx_objects.h"
#include "xml_text.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// The bounce settings are shared by every bounce: each test starts and ends with the defaults.
class Bounce : public ::testing::Test {
protected:
    void SetUp() override { Read("<Common/>"); }
    void TearDown() override { Read("<Common/>"); }

    static void Read(const std::string& common)
    {
        ReadBounceSettings(XmlElement(common, "Common"));
    }

    struct Sample {
        float y;
        float scale_y;
    };

    // Runs the object by dt and gives its vertical offset and scale.
    static Sample Step(CRecordingObject& chip, float dt)
    {
        chip.Update(dt);
        return {chip.GetY() - 100.0f, chip.GetScale().y};
    }
};

TEST_F(Bounce, SquashesJumpsFallsBackAndDetachesInOrderWithTheDefaults)
{
    CRecordingObject chip(50, 100);
    const auto bounce = boost::make_shared<CBounceEffect>(4, 4);
    ASSERT_EQ(chip.AddEffect(bounce), 0);
    EXPECT_TRUE(bounce->IsActive()); // starts as soon as it is attached

    const struct {
        float dt;
        float y;
        float scale_y;
        const char* phase;
    } frames[] = {
        {0.75f, 0.0f, -0.4f, "half the squash"},
        {0.75f, 0.0f, -0.8f, "deepest squash"},
        {0.25f, -5.0f, -0.4f, "half way up, half its shape back"},
        {0.25f, -10.0f, 0.0f, "top of the jump"},
        {0.25f, -5.0f, 0.0f, "half way down"},
        {0.25f, 0.0f, 0.0f, "landed: the end"},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.phase);
        const Sample s = Step(chip, f.dt);
        EXPECT_NEAR(s.y, f.y, 1e-4f);
        EXPECT_NEAR(s.scale_y, f.scale_y, 1e-4f);
    }
    EXPECT_FALSE(bounce->IsActive());
    EXPECT_EQ(chip.GetEffectCount(), 0);
}

TEST_F(Bounce, HigherRowsStartOneRowDelayLaterPerRow)
{
    CRecordingObject low(0, 100);
    CRecordingObject high(0, 100);
    low.AddEffect(boost::make_shared<CBounceEffect>(7, 7));
    high.AddEffect(boost::make_shared<CBounceEffect>(5, 7));
    EXPECT_LT(Step(low, 0.2f).scale_y, 0.0f);
    EXPECT_EQ(Step(high, 0.2f).scale_y, 0.0f); // still waiting its 0.2 s
    EXPECT_NEAR(Step(high, 0.75f).scale_y, -0.4f, 1e-4f);
    // 2.5 s after its own start the low chip has landed; the high one lands 0.2 s later.
    Step(low, 2.3f - 0.01f);
    EXPECT_EQ(low.GetEffectCount(), 1);
    Step(low, 0.02f);
    EXPECT_EQ(low.GetEffectCount(), 0);
    Step(high, 2.7f - 0.95f - 0.01f);
    EXPECT_EQ(high.GetEffectCount(), 1);
    Step(high, 0.02f);
    EXPECT_EQ(high.GetEffectCount(), 0);
}

TEST_F(Bounce, HeightFlatteningAndTimesFollowTheSettings)
{
    Read("<Common><BounceEffect height='20' time='1' row_delay='0.5' flattening_time='0.5' "
         "flattening_scale='-0.5'/></Common>");
    const BounceSettings& s = GetBounceSettings();
    EXPECT_EQ(s.height, 20.0f);
    EXPECT_EQ(s.flattening_scale, -0.5f);

    CRecordingObject chip(0, 100);
    chip.AddEffect(boost::make_shared<CBounceEffect>(2, 3)); // one row up: 0.5 s later
    EXPECT_EQ(Step(chip, 0.5f).scale_y, 0.0f);
    EXPECT_NEAR(Step(chip, 0.5f).scale_y, -0.5f, 1e-4f);
    const Sample top = Step(chip, 1.0f);
    EXPECT_NEAR(top.y, -20.0f, 1e-4f);
    EXPECT_NEAR(top.scale_y, 0.0f, 1e-4f);

    // A missing attribute takes its default, not the value read before.
    Read("<Common><BounceEffect time='2'/></Common>");
    EXPECT_EQ(GetBounceSettings().height, 10.0f);
    EXPECT_EQ(GetBounceSettings().time, 2.0f);
}

TEST_F(Bounce, ALongFrameSkipsThePhasesBetween)
{
    CRecordingObject chip(0, 100);
    chip.AddEffect(boost::make_shared<CBounceEffect>(0, 0));
    const Sample s = Step(chip, 2.25f); // from waiting straight into the fall back
    EXPECT_NEAR(s.y, -5.0f, 1e-4f);
    EXPECT_NEAR(s.scale_y, 0.0f, 1e-4f);
}

TEST_F(Bounce, ACloneStartsAgainWithTheSameRowDelayAndResetJumpsToTheEnd)
{
    CRecordingObject chip(0, 100);
    const auto bounce = boost::make_shared<CBounceEffect>(1, 3); // 0.2 s delay
    chip.AddEffect(bounce);
    Step(chip, 1.0f);

    CRecordingObject copy(0, 100);
    copy.AddEffect(bounce->Clone());
    EXPECT_EQ(Step(copy, 0.2f).scale_y, 0.0f);
    EXPECT_NEAR(Step(copy, 0.75f).scale_y, -0.4f, 1e-4f);

    // Wound to its end, the next frame lands the chip and detaches the bounce.
    bounce->Reset(1);
    const Sample s = Step(chip, 0.01f);
    EXPECT_EQ(s.y, 0.0f);
    EXPECT_EQ(s.scale_y, 0.0f);
    EXPECT_EQ(chip.GetEffectCount(), 0);
}

TEST(CellShape, ReadsCellsInOrderAndKeepsTheShapeWithoutANode)
{
    CellShape shape;
    ASSERT_TRUE(LoadCellShape(XmlElement("<Shape><Cell dx='-1' dy='0' power='2'/>"
                                         "<Cell dx='0' dy='1' power='1'/><Cell/></Shape>",
                                         "Shape"),
                              shape));
    ASSERT_EQ(shape.size(), 3u);
    EXPECT_EQ(shape[0].dx, -1);
    EXPECT_EQ(shape[0].power, 2);
    EXPECT_EQ(shape[1].dy, 1);
    EXPECT_EQ(shape[2].dx, 0);
    EXPECT_EQ(shape[2].dy, 0);
    EXPECT_EQ(shape[2].power, 0);

    EXPECT_FALSE(LoadCellShape(ovra::CXmlNode(), shape));
    EXPECT_EQ(shape.size(), 3u);
    EXPECT_TRUE(LoadCellShape(XmlElement("<Shape/>", "Shape"), shape));
    EXPECT_TRUE(shape.empty());
}

} // namespace
