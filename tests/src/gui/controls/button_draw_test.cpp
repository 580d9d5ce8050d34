/*
 * Draws glyphs and buttons through ControlDrawTest and samples single pixels with RgbAt. SetUp
 * adds an 8 x 8 red sprite "face" and an all-blue texture "back". The tests cover the gray picture
 * of a disabled button, a panel found by texture name that moves with its button, and the sprite a
 * glyph shows in each state.
 */
#include "gui/controls/button.h"
#include "gui/controls/glyph.h"
#include "control_draw_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ovra;
using controls_test::element;

namespace {

using controls_test::blue;
using controls_test::green;
using controls_test::red;
using controls_test::white;

class ButtonDrawing : public controls_test::ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        AddSolidSprite("face", 8, 8, red);
        AddTexture("back", 8, 8, [](int, int) { return blue; });
    }
    // Takes one 8-bit channel: shift 16 gives bits 16 to 23, 8 the next byte and 0 the lowest, so
    // 0x808080 gives 0x80 for each.
    uint32_t Channel(uint32_t rgb, int shift) const { return (rgb >> shift) & 0xFF; }
};

TEST_F(ButtonDrawing, DisabledButtonsDrawTheGrayCopyOfTheirPicture)
{
    // Both put their face at (160, 100) to (224, 132).
    const char* const buttons[] = {
        R"(<Control type="GLYPH" left="160" top="100" width="64" height="32">
             <Sprite normal="face"/></Control>)",
        R"(<Control type="BUTTON" left="128" top="100" width="64" height="32">
             <Panel texture="back"><Glass tex_rect="0 0 8 8"/></Panel>
             <Glyph offset="32, 0"><Sprite normal="face" hover="face"/></Glyph></Control>)",
    };
    // The glyph's face starts at its own left of 160, and the button's at 128 plus the glyph
    // offset of 32.
    for (const char* xml : buttons) {
        const CXmlNode node = element(xml);
        const std::unique_ptr<AGuiBaseButton> button(
            node.GetString("type") == "GLYPH"
                ? static_cast<AGuiBaseButton*>(new CGuiGlyph(node, nullptr))
                : new CGuiButton(node, nullptr));
        Draw(*button, [this, xml] { EXPECT_EQ(RgbAt(200, 116), red) << xml; });

        button->Disable();
        Draw(*button, [this, xml] {
            const uint32_t face = RgbAt(200, 116);
            EXPECT_NE(face, 0u) << xml;
            // A gray pixel has three equal channels, and being nonzero shows the face is still
            // drawn.
            EXPECT_EQ(Channel(face, 16), Channel(face, 8)) << xml;
            EXPECT_EQ(Channel(face, 8), Channel(face, 0)) << xml;
        });
        button->Enable();
        Draw(*button, [this, xml] { EXPECT_EQ(RgbAt(200, 116), red) << xml; });
    }
}

TEST_F(ButtonDrawing, AButtonsPanelFindsItsTextureByName)
{
    CGuiButton button(element(R"(<Control left="100" top="100" width="64" height="32">
        <Panel texture="back"><Glass tex_rect="0 0 8 8"/></Panel></Control>)"),
                      nullptr);
    ASSERT_TRUE(button.GetPanel());
    EXPECT_TRUE(button.GetPanel()->GetDesc()._texture_ptr);
    // The 64 x 32 button covers x 100 to 163 and y 100 to 131, so (164, 131) is just outside and
    // stays empty.
    Draw(button, [this] {
        EXPECT_EQ(RgbAt(100, 100), blue);
        EXPECT_EQ(RgbAt(163, 131), blue);
        EXPECT_EQ(RgbAt(164, 131), 0u);
    });
    // The parts move with the button.
    button.SetPosition(300, 100);
    Draw(button, [this] {
        EXPECT_EQ(RgbAt(100, 100), 0u);
        EXPECT_EQ(RgbAt(300, 100), blue);
    });
}

TEST_F(ButtonDrawing, GlyphShowsTheSpriteOfEachStateAndItsFocusOnTop)
{
    AddSolidSprite("lit", 8, 8, green);
    AddSolidSprite("off", 8, 8, blue);
    AddSolidSprite("ring", 8, 8, white);
    CGuiGlyph glyph(element(R"(<Control left="100" top="100" width="64" height="64">
        <Sprite normal="face" hover="lit" disabled="off" focus="ring"/></Control>)"),
                    nullptr);
    struct Step {
        const char* name;
        void (*act)(CGuiGlyph&);
        uint32_t middle;
    };
    // The steps build on one another: focus draws its ring over the hover sprite. With no pressed
    // sprite, the pressed glyph falls back to its normal face.
    const Step steps[] = {
        {"hovered", [](CGuiGlyph& g) { g.MouseEnter(); }, green},
        {"focused", [](CGuiGlyph& g) { g.SetFocus(); }, white},
        {"unfocused", [](CGuiGlyph& g) { g.KillFocus(); }, green},
        {"pressed: no sprite of its own", [](CGuiGlyph& g) { g.OnLeftDown(); }, red},
        {"disabled", [](CGuiGlyph& g) { g.Disable(); }, blue},
    };
    for (const Step& step : steps) {
        step.act(glyph);
        Draw(glyph, [&] { EXPECT_EQ(RgbAt(132, 132), step.middle) << step.name; });
    }
    EXPECT_TRUE(glyph.IsPointInside(132, 132));
    EXPECT_FALSE(glyph.IsPointInside(170, 132));
}

} // namespace
