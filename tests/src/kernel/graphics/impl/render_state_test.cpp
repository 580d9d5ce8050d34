/*
 * Checks the graphics render-state table and how its records reach the device. Id 1 holds the
 * default record before any registration, so the first distinct record gets id 2. Setters edit
 * either the current state or a stored record. Switching state sends only changed values to the
 * device. Alpha test, blending and stage programs are checked in drawn pixels.
 */
#include "graphics_fixture.h"

namespace ovra::kernel_impl {
namespace {

using RenderStateTest = GraphicsFixture;

TEST_F(RenderStateTest, RegistrationReusesEqualRecords)
{
    // A default-constructed record equals the one already held as id 1, so registration hands back
    // 1 and adds no entry.
    EXPECT_EQ(graphics->RegisterRenderState(SRenderState{}), 1);
    SRenderState additive;
    additive._dest_blend = BLEND_ONE;
    const int id = graphics->RegisterRenderState(additive);
    EXPECT_EQ(id, 2);
    // Registering an equal record again returns the existing id, so duplicates do not grow the
    // table.
    EXPECT_EQ(graphics->RegisterRenderState(additive), id);
    EXPECT_EQ(graphics->GetRenderState(id)._dest_blend, BLEND_ONE);
    // An id never registered, such as 99, reads as record 1, the default.
    EXPECT_EQ(graphics->GetRenderState(99), graphics->GetRenderState(1));
}

TEST_F(RenderStateTest, SettersFollowTheCurrentState)
{
    SRenderState a, b;
    a._src_blend = BLEND_ONE;
    b._src_blend = BLEND_ZERO;
    graphics->RegisterRenderState(a);
    // Record a takes id 2 and b takes id 3, because id 1 already holds the default.
    const int third = graphics->RegisterRenderState(b);
    ASSERT_EQ(third, 3);

    graphics->SetRenderState(3);
    // A last argument of 0 edits only the current copy, so record 3 itself keeps z off. Selecting
    // 3 again copies the stored record back over that edit.
    graphics->SetZEnable(true, 0);
    EXPECT_TRUE(graphics->GetCurrentRenderState()._z_enable);
    EXPECT_FALSE(graphics->GetRenderState(3)._z_enable);
    graphics->SetRenderState(3);
    EXPECT_FALSE(graphics->GetCurrentRenderState()._z_enable);

    // Naming record 3, which is also current, writes both the stored record and the current copy.
    // With zero passed for them, dest blend still reads INV_SRC_ALPHA and the op ADD.
    graphics->SetBlend(0, BLEND_DEST_COLOR, 0, 3);
    EXPECT_EQ(graphics->GetCurrentRenderState()._src_blend, BLEND_DEST_COLOR);
    EXPECT_EQ(graphics->GetCurrentRenderState()._dest_blend, BLEND_INV_SRC_ALPHA);
    EXPECT_EQ(graphics->GetCurrentRenderState()._blend_op, BLENDOP_ADD);
    EXPECT_EQ(graphics->GetRenderState(3)._src_blend, BLEND_DEST_COLOR);

    const SRenderState before = graphics->GetCurrentRenderState();
    // A colour operation on stage 2 leaves every field of the current record equal to the snapshot
    // taken before it.
    graphics->SetColorOp(2, TOP_ADD, TA_TEXTURE, TA_CURRENT, 0);
    EXPECT_EQ(graphics->GetCurrentRenderState(), before);

    // Naming record 2, which is not current, changes only that record: it gets reference 9 and
    // greater-or-equal, while the current copy keeps reference 1.
    graphics->SetAlphaFunc(0, 9, 2);
    EXPECT_EQ(graphics->GetRenderState(2)._alpha_ref, 9);
    EXPECT_EQ(graphics->GetRenderState(2)._alpha_func, CMP_GREATER_EQUAL);
    EXPECT_EQ(graphics->GetCurrentRenderState()._alpha_ref, 1);

    // Selecting an unknown id such as 50, or 0, makes the current state a copy of record 1.
    graphics->SetRenderState(50);
    EXPECT_EQ(graphics->GetCurrentRenderState(), graphics->GetRenderState(1));
    graphics->SetRenderState(0);
    EXPECT_EQ(graphics->GetCurrentRenderState(), graphics->GetRenderState(1));
}

TEST_F(RenderStateTest, OnlyChangedValuesReachTheDevice)
{
    SRenderState no_stage_two_args;
    no_stage_two_args._color_arg1[1] = TA_TEXTURE;
    no_stage_two_args._color_arg2[1] = TA_TFACTOR;
    const int id = graphics->RegisterRenderState(no_stage_two_args);

    graphics->BeginScene(nullptr);
    const int sends = graphics->GetStateSends();
    // The record differs from the current state only in stage 1 operands, and stage 1 is disabled,
    // so the switch sends nothing. The count taken after BeginScene is the baseline.
    graphics->SetRenderState(id);
    EXPECT_EQ(graphics->GetStateSends(), sends) << "stage 1 is disabled: its operands stay";
    // Two quads with the same state cause no state send and are merged into one draw call, as the
    // count after EndScene shows.
    graphics->DrawQuad(Quad(0, 0, 1, 1, 0xFFFFFFFFu, nullptr, id));
    graphics->DrawQuad(Quad(0, 0, 1, 1, 0xFFFFFFFFu, nullptr, id));
    EXPECT_EQ(graphics->GetStateSends(), sends);
    graphics->EndScene();
    EXPECT_EQ(graphics->GetLastSceneDrawCalls(), 1);
}

TEST_F(RenderStateTest, AlphaTestAndBlendShowInPixels)
{
    SRenderState additive;
    additive._dest_blend = BLEND_ONE;
    const int add = graphics->RegisterRenderState(additive);
    BeginBlackScene();
    // Under the default record a fragment with alpha 0 leaves the black background unchanged at
    // (1, 1).
    graphics->DrawQuad(Quad(0, 0, 4, 4, 0x00FFFFFFu));
    graphics->DrawQuad(Quad(10, 0, 14, 4, 0xFF400000u));
    // The additive record keeps the red 0x40 of the quad below and adds green 0x40, giving
    // 0x404000 at (11, 1).
    graphics->DrawQuad(Quad(10, 0, 14, 4, 0xFF004000u, nullptr, add));
    EXPECT_EQ(RgbAt(1, 1), 0u);
    EXPECT_EQ(RgbAt(11, 1), 0x404000u);

    // A reference of 128 drops the fragments below it, whatever blending would make of them.
    graphics->SetAlphaFunc(CMP_GREATER_EQUAL, 128, 0);
    graphics->SetAlphaBlendEnable(false, 0);
    // Alpha 0x7F is 127, below the reference, so this quad is dropped. Alpha 0x80 is 128 and
    // passes, and with blending off it writes full white.
    graphics->DrawQuad(Quad(20, 0, 24, 4, 0x7FFFFFFFu));
    graphics->DrawQuad(Quad(30, 0, 34, 4, 0x80FFFFFFu));
    EXPECT_EQ(RgbAt(21, 1), 0u);
    EXPECT_EQ(RgbAt(31, 1), 0xFFFFFFu);
    graphics->EndScene();
}

// A stage value the programs do not know (here the texture factor with a modifier bit) never
// lends its program to the known value sharing its low bits.
TEST_F(RenderStateTest, UnknownStageValuesKeepToTheirOwnProgram)
{
    core::ref_ptr<ITexture> white = SolidTexture(4, 4, 0xFFFFFFFFu);
    BeginBlackScene();
    // Stage 0 gets the texture-factor operand with the extra bit, then the plain one. Only the
    // second quad is checked: it must show the red vertex colour that the plain value's program
    // gives.
    graphics->SetColorOp(0, 0, TA_TFACTOR | 0x10, 0, 0);
    graphics->DrawQuad(Quad(0, 0, 10, 10, 0xFFFF0000u, white));
    graphics->SetColorOp(0, 0, TA_TFACTOR, 0, 0);
    graphics->DrawQuad(Quad(20, 0, 30, 10, 0xFFFF0000u, white));
    EXPECT_EQ(RgbAt(25, 5), 0xFF0000u);
    graphics->EndScene();
}

} // namespace
} // namespace ovra::kernel_impl
