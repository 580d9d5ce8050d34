/*
 * Tests pictures built from XML: layers of sprite, emitter and label items, the effects on layers
 * and items, and the observer handed to every object. The fixture adds to a GUI scene test with a
 * real device. SetUp registers the sprite "red", the particle effect "dot", the "caption" style
 * and the "HI" string. Make builds a CPicture from a snippet's Picture node, and Draw renders one
 * frame so that FrameRgb and CountLit can read its pixels.
 */
#include "effects/scroll_effect.h"
#include "effects/transform_effect.h"
#include "gui/widget/picture.h"
#include "gui_scene_fixture.h"
#include "objects/emitter.h"
#include "test_particles.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>

#include <optional>
#include <string>

namespace ovra::test {
namespace {

// RGB values without alpha, as FrameRgb returns them; an alpha byte is added when the texture is
// made.
constexpr uint32_t kRed = 0xFF0000u, kWhite = 0xFFFFFFu;

// Pictures drawn by the real device: the sprite "red" (16 x 16), the particle effect "dot"
// (one white 16 x 16 particle centred on its emitter) and the text style "caption" of the test
// font with the string "HI".
class PictureTest : public GuiSceneTest {
protected:
    void SetUp() override
    {
        GuiSceneTest::SetUp();
        sprites->AddSolidTexture("red", 16, 16, 0xFF000000u | kRed);
        sprites->LoadScript("graphics.xml",
                            R"(<Sprite alias="red" texture="red" rect="0, 0, 16, 16"/>)");
        // Kept in an optional so it can be built after the base SetUp and reset before the base
        // TearDown.
        particles.emplace(TestParticles::dot_effect);
        font_locale->locale().AddStyle("caption", TestFontLocale::FontStyle());
        font_locale->locale().AddString({"HI", "HI", TestFontLocale::FontStyle()});
    }
    void TearDown() override
    {
        particles.reset();
        GuiSceneTest::TearDown();
    }

    static boost::shared_ptr<CPicture> Make(const std::string& text,
                                            IEffectObserver* observer = nullptr)
    {
        const core::ref_ptr<CXmlFile> file(new CXmlFile(text, true));
        // The observer may be null; the effects test checks that it reaches every layer and item.
        return boost::make_shared<CPicture>(file->SelectNode("Picture"), observer);
    }
    void Draw(CPicture& picture)
    {
        DrawFrame([&] { picture.Render(); });
    }

    std::optional<TestParticles> particles;
};

TEST_F(PictureTest, ItemsOfEachKindDrawAtTheirOffsetsFromThePicture)
{
    // With the picture at (100, 50), the sprite lands at (110, 60), the emitter at (300, 150) and
    // the label at (400, 240). The sprite with no alias and the "picture" item are not built.
    const auto picture = Make(R"(<Picture left="100" top="50"><Layer>
        <Item type="sprite" alias="red" offset="10, 10"/>
        <Item type="emitter" alias="dot" offset="200, 100"/>
        <Item type="label" style="caption" string="HI" offset="300, 200"/>
        <Item type="sprite" offset="0, 0"/>
        <Item type="picture" alias="red" offset="0, 0"/>
      </Layer></Picture>)");
    ASSERT_EQ(picture->GetLayers().size(), 1u);
    ASSERT_EQ(picture->GetLayers()[0]->GetChildren().size(), 3u) << "two items skipped";
    // One update runs before the first draw.
    picture->Update(0.033f);
    Draw(*picture);

    EXPECT_EQ(FrameRgb(110, 60), kRed);
    EXPECT_EQ(FrameRgb(125, 75), kRed);
    // 109 is one pixel left of the sprite's left edge at 110.
    EXPECT_EQ(FrameRgb(109, 60), 0u);
    EXPECT_EQ(FrameRgb(300, 150), kWhite) << "the particle is centred on its emitter";
    // The particle's box is the emitter's point ± 8, for a 16 x 16 particle centred on it.
    const core::rect sprite(110, 60, 126, 76), particle(292, 142, 308, 158),
        label(400, 240, 430, 270);
    const SLit lit = CountLit({sprite, particle, label});
    EXPECT_EQ(lit.outside, 0);
    // More than the 256 pixels each of the sprite and the particle, plus at least 21 lit by the
    // label.
    EXPECT_GT(lit.inside, 256 + 256 + 20) << "the label's glyphs are lit";

    // A move carries every layer and every item along; the sprite shows it.
    picture->SetPosition(110, 50);
    for (const auto& item : picture->GetLayers()[0]->GetChildren())
        EXPECT_GE(item->GetX(), 120.0f);
    EXPECT_EQ(picture->GetLayers()[0]->GetChildren()[1]->GetX(), 310.0f);
    Draw(*picture);
    EXPECT_EQ(FrameRgb(119, 60), 0u);
    EXPECT_EQ(FrameRgb(120, 60), kRed);
    EXPECT_EQ(FrameRgb(135, 75), kRed);
}

TEST_F(PictureTest, AScrollingLayerMovesARunningCopyOfItsScrollWithEveryItem)
{
    const auto picture = Make(R"(<Picture><Layer>
        <Scrolling speed="100, 0" rect="0, 0, 800, 600"/>
        <Item type="sprite" alias="red" offset="0, 0"/>
        <Item type="sprite" alias="red" offset="200, 0"/>
        <Item type="sprite" alias="red" offset="400, 0"/>
      </Layer></Picture>)");
    const auto& items = picture->GetLayers().at(0)->GetChildren();
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        // Slot 0 of each item holds the layer's scroll; the inner loop checks that no two items
        // share the same object.
        const boost::shared_ptr<AEffect> scroll = items[i]->GetEffect(0);
        ASSERT_TRUE(scroll) << i;
        EXPECT_TRUE(scroll->IsActive()) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(scroll, items[j]->GetEffect(0)) << "a copy of its own";
    }
    Draw(*picture);
    for (int x : {0, 200, 400})
        EXPECT_EQ(FrameRgb(x + 5, 8), kRed) << x;

    // 0.1 s at 100 px/s moves each sprite 10 px, from x..x+15 to x+10..x+25, so x+5 and x+26 are
    // both unlit.
    picture->Update(0.1f);
    Draw(*picture);
    for (int x : {0, 200, 400}) {
        EXPECT_EQ(FrameRgb(x + 5, 8), 0u) << x;
        EXPECT_EQ(FrameRgb(x + 15, 8), kRed) << x;
        EXPECT_EQ(FrameRgb(x + 26, 8), 0u) << x;
    }
}

// Ignores its events; only its address is compared.
struct HeardEvents : IEffectObserver {
    void OnEffectEvent(int, const core::variant&, const core::variant&) override {}
};

TEST_F(PictureTest, AnItemTakesAtMostThreeEffectsAndEveryObjectTheObserver)
{
    HeardEvents observer;
    // The layer has a transformation and a scroll. The first item has three transformations and a
    // scroll; the second has only a scroll.
    const auto picture = Make(R"(<Picture><Layer>
        <Transformation duration="1"/>
        <Scrolling speed="10, 0" rect="0, 0, 800, 600"/>
        <Item type="sprite" alias="red">
          <Transformation duration="1"/><Transformation duration="1"/>
          <Transformation duration="1"/><Scrolling speed="10, 0" rect="0, 0, 800, 600"/>
        </Item>
        <Item type="sprite" alias="red"><Scrolling speed="10, 0" rect="0, 0, 800, 600"/></Item>
      </Layer><Layer/></Picture>)",
                              &observer);
    ASSERT_EQ(picture->GetLayers().size(), 2u) << "an empty layer is kept";
    const auto& layer = *picture->GetLayers()[0];
    EXPECT_EQ(layer.GetEffectCount(), 1);
    EXPECT_EQ(layer.GetObserver(), &observer);
    EXPECT_EQ(picture->GetLayers()[1]->GetObserver(), &observer);

    const auto& full = *layer.GetChildren().at(0);
    // The three transformations take all three slots in order, leaving no room for either scroll.
    EXPECT_EQ(full.GetEffectCount(), 3);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(boost::dynamic_pointer_cast<CTransformEffect>(full.GetEffect(slot))) << slot;
    EXPECT_FALSE(full.IsEffectRunning(0) || full.IsEffectRunning(1) || full.IsEffectRunning(2))
        << "no scroll started for want of a slot";

    const auto& scrolled = *layer.GetChildren().at(1);
    EXPECT_EQ(scrolled.GetEffectCount(), 2) << "its own scroll, then the layer's";
    // Its own scroll is in slot 0 and the layer's copy in slot 1, and both are running.
    EXPECT_TRUE(scrolled.IsEffectRunning(0) && scrolled.IsEffectRunning(1));
    for (const auto& item : layer.GetChildren())
        EXPECT_EQ(item->GetObserver(), &observer);
}

TEST_F(PictureTest, AnEmitterItemTakesItsLoopModeOnlyWhenGiven)
{
    // The loop mode an emitter has when none is given. The second item asks for the opposite, so
    // the two cases differ.
    const bool own_mode = CMagicEmitter("dot", 0, 0, false).GetLoopMode();
    const auto picture = Make(std::string(R"(<Picture><Layer>
        <Item type="emitter" alias="dot"/>
        <Item type="emitter" alias="dot" loop=")") +
                              (own_mode ? "false" : "true") + R"("/>
      </Layer></Picture>)");
    const auto& items = picture->GetLayers().at(0)->GetChildren();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(boost::dynamic_pointer_cast<AEmitter>(items[0])->GetLoopMode(), own_mode);
    EXPECT_EQ(boost::dynamic_pointer_cast<AEmitter>(items[1])->GetLoopMode(), !own_mode);
}

} // namespace
} // namespace ovra::test
