/*
 * Tests the image control: its size, its start frame, the grey look and paused animation while
 * disabled, hit testing by pixel opacity, its busy state, and the factory types IMAGE and VIDEO.
 * SetUp registers three textures and a script of sprites over them; "blink" takes four 16-pixel
 * frames out of the 64-pixel-wide strip. Make wraps attributes and children in an IMAGE element
 * with no receiver. Shown draws one frame with only the control and reads back one pixel, which
 * later FrameRgb calls read again without redrawing.
 */
#include "core/parsers.h"
#include "gui/controls/control_busy.h"
#include "effects/transform_effect.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/controls/video.h"
#include "gui/widget/picture.h"
#include "gui_scene_fixture.h"
#include "objects/sprite.h"
#include "systems/controls/impl/controls_system_impl.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ovra::test {
namespace {

// Colours are packed 0xRRGGBB with no alpha; the textures OR in 0xFF000000 to make them opaque.
constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u, kBlue = 0x0000FFu, kWhite = 0xFFFFFFu;

bool is_gray(uint32_t rgb)
{
    const uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    // Equal channels above zero count as grey, so the black background does not.
    return r == g && g == b && r > 0;
}

// Image controls drawn by the real device over sprites of the sprite cache: "red" (16 x 16),
// "half" (16 x 16, its left half opaque red, its right half clear) and "blink" (four frames
// of 16 x 16 at 10 a second: red, green, blue, white).
class ImageTest : public GuiSceneTest {
protected:
    void SetUp() override
    {
        GuiSceneTest::SetUp();
        sprites->AddSolidTexture("red", 16, 16, 0xFF000000u | kRed);
        sprites->AddTexture("half", 16, 16,
                            [](int x, int) { return x < 8 ? 0xFF000000u | kRed : 0u; });
        sprites->AddTexture("strip", 64, 16, [](int x, int) {
            constexpr uint32_t colors[] = {kRed, kGreen, kBlue, kWhite};
            // Each 16-pixel cell takes one colour, e.g. x = 20 gives index 1, green.
            return 0xFF000000u | colors[x / 16];
        });
        sprites->LoadScript("graphics.xml", R"(
            <Sprite alias="red" texture="red" rect="0, 0, 16, 16"/>
            <Sprite alias="half" texture="half" rect="0, 0, 16, 16"/>
            <Sprite alias="blink" texture="strip" rect="0, 0, 16, 16" frames="4" fps="10"/>)");
    }

    static boost::shared_ptr<CGuiImage> Make(const std::string& attributes,
                                             const std::string& children = "")
    {
        return boost::make_shared<CGuiImage>(
            element("<Control type=\"IMAGE\" " + attributes + ">" + children + "</Control>"),
            nullptr);
    }
    // The colour the control shows at (x, y).
    uint32_t Shown(AGuiSpriteControl& control, int x, int y)
    {
        DrawFrame([&] { control.Render(); });
        return FrameRgb(x, y);
    }
    static int Frame(const AGuiSpriteControl& control)
    {
        // The index of the frame the sprite's animation is on now.
        return control.GetSprite()->GetAnimation()->GetCurrentFrame();
    }
};

TEST_F(ImageTest, TakesTheSizeOfItsSpriteUnlessItHasOne)
{
    const struct {
        const char* attributes;
        float width, height;
    } cases[] = {{R"(sprite="red")", 16, 16}, {R"(sprite="red" width="50" height="20")", 50, 20}};
    for (const auto& c : cases) {
        const auto image = Make(std::string(R"(left="100" top="40" )") + c.attributes);
        EXPECT_EQ(image->GetSize(), core::point(c.width, c.height)) << c.attributes;
        // Right and bottom are exclusive: with width 50 the pixel at x = 149 is red and the one at
        // 150 is black.
        const int right = 100 + static_cast<int>(c.width), bottom = 40 + static_cast<int>(c.height);
        EXPECT_EQ(Shown(*image, right - 1, bottom - 1), kRed) << c.attributes;
        EXPECT_EQ(FrameRgb(right, bottom - 1), 0u) << c.attributes;
        EXPECT_EQ(FrameRgb(right - 1, bottom), 0u) << c.attributes;
    }
}

TEST_F(ImageTest, AFixedStartModeShowsTheStartFrame)
{
    const struct {
        const char* mode;
        int frame;
        uint32_t color;
    } cases[] = {{"LOOP FIXEDSTART", 3, kWhite}, {"LOOP", 0, kRed}};
    for (const auto& c : cases) {
        const auto image =
            Make(std::string(R"(sprite="blink" start_frame="3" mode=")") + c.mode + "\"");
        EXPECT_EQ(image->GetSprite()->GetAnimationMode(), ParseAniMode(c.mode)) << c.mode;
        EXPECT_EQ(Frame(*image), c.frame) << c.mode;
        EXPECT_EQ(Shown(*image, 8, 8), c.color) << c.mode;
    }
}

TEST_F(ImageTest, DisabledItShowsGreyAndItsAnimationWaits)
{
    const auto image = Make(R"(sprite="blink" mode="LOOP AUTOSTART")");
    // At 10 frames a second, 0.1 s advances exactly one frame, to green.
    image->Update(0.1f);
    ASSERT_EQ(Frame(*image), 1);
    EXPECT_EQ(Shown(*image, 8, 8), kGreen);

    image->Disable();
    EXPECT_TRUE(is_gray(Shown(*image, 8, 8))) << std::hex << FrameRgb(8, 8);
    // Disabled, 0.3 s (three frames' worth) leaves the animation on frame 1, and the control is
    // not busy.
    image->Update(0.3f);
    EXPECT_EQ(Frame(*image), 1);
    EXPECT_FALSE(image->IsBusy());
    // Restarting keeps the grey look and the pause.
    image->PlayAnimation();
    image->Update(0.1f);
    EXPECT_EQ(Frame(*image), 0);
    EXPECT_TRUE(is_gray(Shown(*image, 8, 8)));

    // Enabling restores the colours at once, and the next 0.1 s advances from frame 0 to frame 1.
    image->Enable();
    EXPECT_EQ(Shown(*image, 8, 8), kRed);
    image->Update(0.1f);
    EXPECT_EQ(Frame(*image), 1);
    EXPECT_EQ(Shown(*image, 8, 8), kGreen);

    const auto disabled = Make(R"(sprite="red" enabled="false")");
    EXPECT_TRUE(is_gray(Shown(*disabled, 8, 8)));
}

TEST_F(ImageTest, IsHitOnPixelsAsOpaqueAsItsThreshold)
{
    const struct {
        int threshold;
        float x;
        bool hit;
    } cases[] = {{128, 104, true}, {128, 112, false}, {0, 112, true}, {0, 117, false}};
    for (const auto& c : cases) {
        const auto image = Make(R"(sprite="half" left="100" top="100" mouse_transparency=")" +
                                std::to_string(c.threshold) + "\"");
        EXPECT_EQ(image->ContainsPoint(c.x, 108), c.hit) << c.threshold << " at " << c.x;
    }
}

TEST_F(ImageTest, IsBusyWhileAnEffectRunsOrItsAnimationPlays)
{
    // The transformation lasts 0.1 s and starts running as soon as the control is built.
    const auto moving = Make(R"(sprite="red")", R"(<Transformation duration="0.1"/>)");
    const auto blinking = Make(R"(sprite="blink" mode="AUTOSTART")");
    const auto still = Make(R"(sprite="red")");
    EXPECT_TRUE(moving->HasEffects());
    EXPECT_FALSE(still->HasEffects());
    EXPECT_TRUE(IsControlBusy(moving));
    EXPECT_TRUE(IsControlBusy(blinking));
    EXPECT_FALSE(IsControlBusy(still));
    moving->Update(0.2f);
    // Without LOOP, four frames at 10 a second last 0.4 s, so 0.5 s runs past the end of the
    // animation.
    blinking->Update(0.5f);
    EXPECT_FALSE(IsControlBusy(moving)) << "the effect ended";
    // The finished effect stays attached; only the busy state ends.
    EXPECT_TRUE(moving->HasEffects());
    EXPECT_FALSE(IsControlBusy(blinking)) << "the animation ended";

    // A label is busy while an effect runs on its text.
    const auto label =
        boost::make_shared<CGuiLabel>(element(R"(<Control type="LABEL"/>)"), nullptr);
    EXPECT_FALSE(IsControlBusy(label));
    const auto fade =
        boost::make_shared<CTransformEffect>(element(R"(<Transformation duration="0.1"/>)"));
    // An effect added by hand to a label needs its own Start call before the label counts as busy.
    label->AddEffect(fade);
    fade->Start();
    EXPECT_TRUE(IsControlBusy(label));
    label->Update(0.2f);
    EXPECT_FALSE(IsControlBusy(label));

    EXPECT_FALSE(IsControlBusy(boost::make_shared<CPicture>(element("<Picture/>"), nullptr)));
    // A picture is never busy, and a null control counts as not busy.
    EXPECT_FALSE(IsControlBusy(nullptr));
}

TEST_F(ImageTest, TheFactoryMakesImagesAndVideos)
{
    const auto provider = engine_impl::CreateControlsSystem();
    IControls& controls = *provider->GetControls()._ptr;
    const std::unique_ptr<AWidget> image(
        controls.CreateControl(element(R"(<Control type="IMAGE" sprite="red"/>)"), nullptr));
    EXPECT_TRUE(dynamic_cast<CGuiImage*>(image.get()));
    const std::unique_ptr<AWidget> video(
        controls.CreateControl(element(R"(<Control type="VIDEO" video="none.ogv"/>)"), nullptr));
    EXPECT_TRUE(dynamic_cast<CGuiVideo*>(video.get()));
    provider->Destroy();
}

} // namespace
} // namespace ovra::test
