/*
 * Tests the page control built from XML snippets: switching the shown page by index, by step and
 * by name, how its pages join and leave the control's parent and take on its enabled and modal
 * state, lookup by id, and the crush raised when no page is given. The fixture registers a solid
 * red sprite and a real controls system in SetUp, then releases them in TearDown in reverse order.
 * Every control is therefore built while that factory is live. Shown() checks that exactly one
 * page is shown and returns its index, which each switch is compared against.
 */
#include "core/report.h"
#include "gui/controls/image.h"
#include "gui/controls/page_control.h"
#include "gui/widget/gui_dialog.h"
#include "gui_scene_fixture.h"
#include "systems/controls/impl/controls_system_impl.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace ovra::test {
namespace {

// Page controls whose pages hold image controls of the sprite "red", made by the engine's
// controls factory.
class PageControlTest : public GuiSceneTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the sprite store exists before the texture and sprite
        // are added to it.
        GuiSceneTest::SetUp();
        sprites->AddSolidTexture("red", 16, 16, 0xFFFF0000u);
        // The alias "red" points at the solid texture added just above, and the image controls in
        // ThreePages name that sprite.
        sprites->LoadScript("graphics.xml",
                            R"(<Sprite alias="red" texture="red" rect="0, 0, 16, 16"/>)");
        // The engine's controls handle is filled from this system, so the page control can build
        // its IMAGE child through it.
        _controls = engine_impl::CreateControlsSystem();
        engine::controls.Fill(_controls->GetControls());
    }
    void TearDown() override
    {
        // The engine's handle is cleared before the system that provides those controls is
        // destroyed.
        engine::controls.Clear();
        _controls->Destroy();
        GuiSceneTest::TearDown();
    }

    static boost::shared_ptr<CGuiPageControl> Make(const std::string& pages)
    {
        // The page control sits at (100, 50), and its pages and their controls are placed relative
        // to it.
        return boost::make_shared<CGuiPageControl>(
            element(R"(<Control type="PAGECONTROL" id="pages" left="100" top="50">)" + pages +
                    "</Control>"),
            nullptr);
    }
    static boost::shared_ptr<CGuiPageControl> ThreePages()
    {
        // Only page "one" holds a control: image "a" at (10, 20), which lands at (110, 70) on
        // screen.
        return Make(R"(<Page id="one"><Control type="IMAGE" id="a" sprite="red" left="10"
                         top="20"/></Page><Page id="two"/><Page id="three"/>)");
    }
    // The index of the one page shown, or -1 when not exactly one is.
    static int Shown(const CGuiPageControl& control)
    {
        int shown = -1, count = 0;
        // The loop ends at the first index for which GetPage returns null, so it counts every
        // page.
        for (uint32_t i = 0; control.GetPage(i); ++i)
            if (control.GetPage(i)->GetShowState() == WIDGET_SHOWN) {
                shown = static_cast<int>(i);
                ++count;
            }
        // Both "none shown" and "several shown" give -1, so either breaks the comparison with a
        // valid index.
        return count == 1 ? shown : -1;
    }

    core::singleton_ref<engine_impl::IControlsProvider> _controls;
};

// Without wrap, a step stays put at either end (2 by NEXT stays 2, 0 by PREV stays 0); with wrap
// it goes round (2 to 0, 0 to 2). An unknown name leaves the page unchanged.
TEST_F(PageControlTest, SwitchesPagesAndWrapsOnlyWhenAsked)
{
    enum EOperation { NEXT, NEXT_WRAP, PREV, PREV_WRAP, SET_CURRENT, BY_UNKNOWN_NAME, BY_NAME };
    const struct {
        uint32_t from;
        EOperation operation;
        int to;
    } cases[] = {{2, NEXT, 2},  {2, NEXT_WRAP, 0},       {1, NEXT, 2},    {0, PREV, 0},
                 {0, PREV_WRAP, 2}, {2, PREV, 1},         {1, SET_CURRENT, 1},
                 {1, BY_UNKNOWN_NAME, 1}, {0, BY_NAME, 2}};
    for (const auto& c : cases) {
        // Each case builds a fresh control so that no earlier switch carries over.
        const auto control = ThreePages();
        ASSERT_EQ(Shown(*control), 0) << "the first page shows at first";
        control->SetPage(c.from);
        switch (c.operation) {
        case NEXT: control->NextPage(false); break;
        case NEXT_WRAP: control->NextPage(true); break;
        case PREV: control->PrevPage(false); break;
        case PREV_WRAP: control->PrevPage(true); break;
        case SET_CURRENT: control->SetPage(c.from); break;
        case BY_UNKNOWN_NAME: control->SetPageByName("four"); break;
        case BY_NAME: control->SetPageByName("three"); break;
        }
        // The index, the show states and the current page pointer must all agree on the same page.
        EXPECT_EQ(static_cast<int>(control->GetCurrentIndex()), c.to)
            << "from " << c.from << " by " << c.operation;
        EXPECT_EQ(Shown(*control), c.to) << "from " << c.from << " by " << c.operation;
        EXPECT_EQ(control->GetCurrentPage(), control->GetPage(static_cast<uint32_t>(c.to)));
    }
}

TEST_F(PageControlTest, PagesBecomeSiblingsInItsParentAndFollowIt)
{
    const auto dialog = boost::make_shared<CGuiDialog>(nullptr);
    const auto control = ThreePages();
    // The page's controls stand relative to the page control.
    const auto image = control->GetPage("one")->FindChild<CGuiImage>("a");
    ASSERT_TRUE(image);
    // The page control's (100, 50) plus the image's (10, 20).
    EXPECT_EQ(image->GetPosition(), core::point(110, 70));

    // Parenting the control moves all three pages into the dialog as its own children.
    control->SetParent(dialog.get());
    for (const char* name : {"one", "two", "three"}) {
        EXPECT_EQ(control->GetPage(name)->GetParent(), dialog.get()) << name;
        EXPECT_EQ(dialog->FindChild<CGuiDialog>(name), control->GetPage(name)) << name;
    }
    // Disabling the control and making it modal reaches every page.
    control->Disable();
    control->SetModal(true);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(control->GetPage(i)->IsEnabled()) << i;
        EXPECT_TRUE(control->GetPage(i)->IsModal()) << i;
    }
    control->Enable();
    EXPECT_TRUE(control->GetPage(2)->IsEnabled());

    // Removing the control from its parent detaches every page too.
    control->RemoveFromParent();
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(control->GetPage(i)->GetParent(), nullptr) << i;
    EXPECT_FALSE(dialog->FindChild<CGuiDialog>("one"));
}

TEST_F(PageControlTest, ANameFindsTheLastPageOfItsId)
{
    const auto control = Make(R"(<Page id="same"/><Page id="same"/><Page id="other"/>)");
    // With two pages named "same", the name resolves to the later one, index 1. Index 0 stays a
    // distinct page, reachable only by index.
    EXPECT_EQ(control->GetPageIndex("same"), 1u);
    EXPECT_EQ(control->GetPage("same"), control->GetPage(1));
    EXPECT_NE(control->GetPage(0), control->GetPage(1));
    EXPECT_EQ(control->GetPageIndex("none"), CGuiPageControl::kNoPage);
    EXPECT_FALSE(control->GetPage("none"));
    // Index 3 is one past the last page, so no page comes back.
    EXPECT_FALSE(control->GetPage(3));
}

std::string reported_file;

// The callback only records the reported file name, with null stored as an empty string, and
// returns 0.
int record_report_file(int, bool, const char* file, unsigned, const char*)
{
    reported_file = file ? file : "";
    return 0;
}

TEST_F(PageControlTest, APageControlWithoutPagesIsFatal)
{
    // The previous callback is saved and put back after the try block, whether or not a crush was
    // thrown, so later tests keep it.
    const core::report_callback previous = core::get_report_callback();
    core::set_report_callback(&record_report_file);
    std::string outcome = "no crush";
    try {
        Make("");
    } catch (const core::crush_exception& e) {
        outcome = reported_file + ": " + e.what();
    }
    core::set_report_callback(previous);
    // The outcome joins the reported file and the failed condition, so both are checked in one
    // string.
    EXPECT_EQ(outcome, "src/gui/controls: !_pages.empty()");
}

} // namespace
} // namespace ovra::test
