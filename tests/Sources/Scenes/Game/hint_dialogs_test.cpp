/*
 * Checks the arrow hint dialog, the info hint dialog and the info dialog against descriptions
 * built in this file. ArrowHint makes a panel with four corner anchors, a two-page hint control, a
 * continue button and an optional skip box; the fixture adds 20 by 20 solid sprites and a plain
 * button kind. The tests check which anchor SetAnchor shows and where it moves the dialog, what is
 * drawn over a grey backdrop, what clicks return with and without the skip box, how out-of-range
 * pages are handled, and how the info dialog is shown at a point and closed with a right-button
 * release.
 */
#include "Scenes/Common/arrow_hint_dialog.h"
#include "Scenes/Common/info_dialog.h"

#include "game/panel_scene_fixture.h"
#include "test_rgb.h"

#include "core/accessors.h"
#include "gui/controls/check_box.h"
#include "gui/controls/page_control.h"
#include "kernel/graphics.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

// The panel at (100, 100), w by h; 20 by 20 arrows below its bottom corners and above its top
// ones; two hint pages.
std::string ArrowHint(int w, int h, bool with_skip = true)
{
    // Gives the left and top attributes for a control at x, y.
    const auto at = [](int x, int y) {
        return " left=\"" + std::to_string(x) + "\" top=\"" + std::to_string(y) + "\"";
    };
    std::string text = "<Dialog id=\"ArrowHintDialog\">"
                       "<Control type=\"IMAGE\" id=\"ID_PANEL\" sprite=\"blue\"" + at(100, 100) +
                       " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
    // Bottom anchors start at the panel's bottom edge, 100 + h, and top anchors at 80, one arrow
    // height above it; right anchors start at 80 + w, so a 20-wide arrow ends at the panel's right
    // edge.
    text += "<Control type=\"IMAGE\" id=\"ID_ANCHOR_BL\" sprite=\"red\"" + at(100, 100 + h) + "/>";
    text += "<Control type=\"IMAGE\" id=\"ID_ANCHOR_BR\" sprite=\"red\"" + at(80 + w, 100 + h) + "/>";
    text += "<Control type=\"IMAGE\" id=\"ID_ANCHOR_TL\" sprite=\"red\"" + at(100, 80) + "/>";
    text += "<Control type=\"IMAGE\" id=\"ID_ANCHOR_TR\" sprite=\"red\"" + at(80 + w, 80) + "/>";
    text += R"(<Control type="PAGECONTROL" id="ID_HINTS" left="0" top="0">
                 <Page id="first"/><Page id="second"/></Control>
               <Control type="BUTTON" id="ID_CONTINUE" kind="plain" left="110" top="110"/>)";
    // Without the box, the continue button is expected to give RESULT_DONE.
    if (with_skip)
        text += R"(<Control type="CHECKBOX" id="ID_SKIP" left="140" top="110">
                     <Box sprite="red"/><Check sprite="green"/></Control>)";
    return text + "</Dialog>";
}

class HintDialogs : public PanelSceneTest {
protected:
    void SetUp() override
    {
        PanelSceneTest::SetUp();
        AddSolidSprite("red", 20, 20, kRed);
        AddSolidSprite("blue", 20, 20, kBlue);
        AddSolidSprite("green", 20, 20, kGreen);
        LoadKinds(R"(<Buttons><Button kind="plain" width="20" height="20"/></Buttons>)");
    }

    // Lists the visible anchors by their suffix, such as "BL TR"; id + 10 skips the ten characters
    // of "ID_ANCHOR_".
    static std::string ShownAnchors(const ovra::CGuiDialog& dialog)
    {
        std::string shown;
        for (const char* id : {"ID_ANCHOR_BL", "ID_ANCHOR_BR", "ID_ANCHOR_TL", "ID_ANCHOR_TR"})
            if (dialog.FindChild(id)->IsVisible())
                shown += std::string(shown.empty() ? "" : " ") + (id + 10);
        return shown;
    }
};

TEST_F(HintDialogs, ArrowPointsFromTheFirstCornerThatKeepsThePanelOnTheScreen)
{
    // The expected positions hold only for an 800 by 600 screen.
    ASSERT_EQ(ovra::kernel::graphics->GetWidth(), 800);
    ASSERT_EQ(ovra::kernel::graphics->GetHeight(), 600);
    const struct Case {
        const char* what;
        int w, h;
        ovra::core::rect target; // the points above and below the thing pointed at
        const char* anchor;
        ovra::core::point position; // of the dialog, which starts at (0, 0)
    } cases[] = {
        {"middle", 200, 100, {400, 300, 400, 330}, "BL", {300, 100}},
        {"near the right edge", 200, 100, {770, 300, 770, 330}, "BR", {490, 100}},
        {"near the top edge", 200, 100, {400, 20, 400, 50}, "TL", {300, -30}},
        {"near the top right corner", 200, 100, {770, 20, 770, 50}, "TR", {490, -30}},
        // Nothing fits: the panel is centred, (300, 250) to (500, 350).
        {"a target as tall as the screen", 200, 100, {400, 5, 400, 595}, "", {200, 150}},
        {"an oversize panel", 600, 450, {400, 300, 400, 330}, "", {0, -25}},
        // A hint about no one thing, where the top-left arrow would fit at the origin.
        {"no target", 200, 100, {0, 0, 0, 0}, "", {200, 150}},
    };
    // In the middle case the BL anchor, at (100, 300) in the description, moves by (300, 100) onto
    // the target's upper point (400, 300), so the panel spans (400, 200) to (600, 300). Top
    // anchors put their corner on the lower point instead: in the top-edge case TL lands on (400,
    // 50).
    for (const Case& c : cases) {
        const auto hint = boost::make_shared<CArrowHintDialog>(Element(ArrowHint(c.w, c.h)));
        hint->ShowNow();
        hint->SetAnchor(c.target);
        EXPECT_EQ(ShownAnchors(*hint), c.anchor) << c.what;
        // With no anchor shown, the panel is centred on (400, 300): (200, 150) does this for the
        // 200 by 100 panel, and (0, -25) for the 600 by 450 one.
        EXPECT_EQ(hint->GetPosition(), c.position) << c.what;
        // The panel keeps its description offset of (100, 100) and moves with the dialog.
        EXPECT_EQ(hint->FindChild("ID_PANEL")->GetPosition(),
                  (ovra::core::point{100, 100} + c.position))
            << c.what;
    }
}

TEST_F(HintDialogs, ArrowHintIsDrawnOverTheSceneWithItsArrowAtTheTarget)
{
    AddSolidSprite("grey", 20, 20, kGrey);
    const auto scene = boost::make_shared<EmptyScene>();
    const auto backdrop = boost::make_shared<ovra::CGuiDialog>(
        Element(R"(<Dialog id="Backdrop"><Control type="IMAGE" id="ID_GREY" sprite="grey"
                     left="0" top="0" width="800" height="600"/></Dialog>)"),
        nullptr, ovra::WIDGET_SHOWN);
    const auto hint = boost::make_shared<CArrowHintDialog>(Element(ArrowHint(200, 100)));
    // Both dialogs hang from the scene, so rendering the scene draws them both; the checks expect
    // the hint on top of the grey backdrop.
    backdrop->SetParent(scene.get());
    hint->SetParent(scene.get());
    scene->ShowNow();
    hint->ShowNow();
    hint->SetAnchor({400, 300, 400, 330});
    DrawFrame([&] { scene->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(500, 250), kBlue); // the panel, above the target
    EXPECT_EQ(FrameRgb(410, 310), kRed);  // its bottom-left arrow, its corner on the point above
    EXPECT_EQ(FrameRgb(410, 190), kGrey); // no arrow at its top
    EXPECT_EQ(FrameRgb(200, 150), kGrey); // nothing where the description put the panel
}

TEST_F(HintDialogs, ArrowHintResultsFollowTheSkipBox)
{
    const auto hint = boost::make_shared<CArrowHintDialog>(Element(ArrowHint(200, 100)));
    // Toggling the box gives no result by itself; only the continue button answers.
    Click(*hint, "ID_SKIP");
    EXPECT_EQ(hint->_result, 0);
    Click(*hint, "ID_CONTINUE");
    EXPECT_EQ(hint->_result, CHintDialog::RESULT_DONE);
    hint->FindChild<ovra::CGuiCheckBox>("ID_SKIP")->SetChecked(true);
    Click(*hint, "ID_CONTINUE");
    EXPECT_EQ(hint->_result, CHintDialog::RESULT_SKIP_TUTORIALS);
    // Clearing the skip box returns continue to the plain result.
    hint->ClearSkip();
    Click(*hint, "ID_CONTINUE");
    EXPECT_EQ(hint->_result, CHintDialog::RESULT_DONE);

    const auto without_skip =
        boost::make_shared<CArrowHintDialog>(Element(ArrowHint(200, 100, false)));
    Click(*without_skip, "ID_CONTINUE");
    EXPECT_EQ(without_skip->_result, CHintDialog::RESULT_DONE);
}

TEST_F(HintDialogs, InfoHintTurnsToItsPageAndAnswersOk)
{
    const auto hint = boost::make_shared<CInfoHintDialog>(Element(R"(<Dialog id="InfoHintDialog">
        <Control type="PAGECONTROL" id="ID_HINTS" left="0" top="0">
          <Page id="a"/><Page id="b"/><Page id="c"/></Control>
        <Control type="BUTTON" id="ID_OK" kind="plain" left="10" top="10"/>
      </Dialog>)"));
    const auto pages = hint->FindChild<ovra::CGuiPageControl>("ID_HINTS");
    // With three pages, -1 and 3 are out of range and leave page 2 showing, while 0 selects the
    // first page.
    for (const auto& [page, shown] : {std::pair{2, 2u}, {-1, 2u}, {3, 2u}, {0, 0u}}) {
        hint->SetPage(page);
        EXPECT_EQ(pages->GetCurrentIndex(), shown) << page;
    }
    // Clicking the page control gives no result; only ID_OK does.
    Click(*hint, "ID_HINTS");
    EXPECT_EQ(hint->_result, 0);
    Click(*hint, "ID_OK");
    EXPECT_EQ(hint->_result, CHintDialog::RESULT_DONE);
}

// The offset is added to the point given to ShowAt, so (100, 50) becomes (110, 30). Page "N_2" is
// what SelectPage finds for name "N" with index 2.
const char* const kInfoDialog = R"(<Dialog id="InfoDialog" offset="10, -20">
    <Control type="PAGECONTROL" id="ID_PAGES" left="0" top="0">
      <Page id="N"><Control type="IMAGE" id="ID_N" sprite="blue" left="0" top="0"/></Page>
      <Page id="N_2"/><Page id="M"/></Control>
    <Control type="IMAGE" id="ID_BACK" sprite="red" left="40" top="0"/>
  </Dialog>)";

TEST_F(HintDialogs, InfoDialogPicksTheIndexedPageThenTheNamedOne)
{
    const auto info = boost::make_shared<CInfoDialog>(Element(kInfoDialog));
    const struct Case {
        const char* name;
        int index;
        const char* page; // shown afterwards
    } cases[] = {
        {"N", 2, "N_2"}, {"M", 2, "M"}, {"N", -1, "N"}, {"N", 5, "N"},
        {"X", 0, "N"}, // no such page: the page stays
    };
    for (const Case& c : cases) {
        // Name plus index picks "N_2" when that page exists and otherwise the plain name, as with
        // M, N at -1 and N at 5; an unknown name keeps the current page. The call returns the page
        // control, which is empty when the dialog has none.
        const auto pages = info->SelectPage(c.name, c.index);
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->GetCurrentPage()->GetId(), c.page) << c.name << " " << c.index;
    }
    const auto without_pages = boost::make_shared<CInfoDialog>(Element("<Dialog/>"));
    EXPECT_FALSE(without_pages->SelectPage("N", 2));
}

TEST_F(HintDialogs, InfoDialogOpensAtThePointAndClosesOnARightClick)
{
    const auto info = boost::make_shared<CInfoDialog>(Element(kInfoDialog));
    info->ShowAt("N", 100, 50, 2);
    EXPECT_EQ(info->GetPosition(), (ovra::core::point{110, 30}));
    EXPECT_EQ(info->GetShowState(), ovra::WIDGET_SHOWN);
    // Shown again where it stands, without adding the offset once more.
    info->HideNow();
    // Hidden and shown again, the dialog keeps its place instead of adding the offset a second
    // time.
    info->Show("M", -1);
    EXPECT_EQ(info->GetPosition(), (ovra::core::point{110, 30}));
    EXPECT_EQ(info->GetShowState(), ovra::WIDGET_SHOWN);

    // Presses the button in one frame and releases it in the next, both over x, y, since the
    // dialog acts on the release.
    const auto release_over = [&](int button, int x, int y) {
        input->MoveTo(x, y);
        input->SetButton(button, true);
        info->ProcessInput(0.01f);
        input->NextFrame();
        input->SetButton(button, false);
        info->ProcessInput(0.01f);
        input->NextFrame();
    };
    release_over(0, 155, 35); // left, over ID_BACK, now at (150, 30)
    EXPECT_EQ(info->GetShowState(), ovra::WIDGET_SHOWN);
    // Button 1 is the right button, and its release hides the dialog even over ID_BACK.
    release_over(1, 155, 35);
    EXPECT_EQ(info->GetShowState(), ovra::WIDGET_HIDDEN);
}

} // namespace
