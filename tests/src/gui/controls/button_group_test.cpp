/*
 * Builds CGuiButtonGroup controls in a dialog from XML, each item a 20 x 20 glyph of a kind
 * registered in SetUp. It checks where items stand, which are shown, which is selected and
 * pressed, and what is reported. Selections collects each report as "key:caption"; Take empties
 * it, so every check sees only the reports since the last one. Make varies the attributes and the
 * item kind of the same three-item group.
 */
#include "control_draw_fixture.h"
#include "gui/controls/base_button.h"
#include "gui/controls/button.h"
#include "gui/controls/button_group.h"
#include "gui/widget/gui_dialog.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovra;
using controls_test::element;

namespace {

// The selections a group reported, as "key:caption".
struct Selections : IGuiEventReceiver {
    std::vector<std::string> heard;
    void OnGroupSelectionChanged(CGuiButtonGroup*, int32_t key, const std::string& caption) override
    {
        heard.push_back(std::to_string(key) + ":" + caption);
    }
    // std::exchange hands back the list and leaves an empty one in its place.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

// Groups of glyph items of 20 x 20 in the modes RADIO ("radio"), LOCK ("lock") and CLICK
// ("click"), in a dialog.
class ButtonGroupTest : public controls_test::ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        // Captions are locale aliases; these stand for themselves.
        for (const char* caption : {"a", "b", "c"})
            font_locale->locale().AddString(
                SLabelText{caption, caption, test::TestFontLocale::FontStyle()});
        AddSolidSprite("face", 20, 20, controls_test::red);
        for (const auto& [name, mode] : {std::pair("radio", "RADIO"), std::pair("lock", "LOCK"),
                                         std::pair("click", "CLICK")})
            kinds.AddGlyph(std::string("<Glyph name=\"") + name + "\" mode=\"" + mode +
                           R"(" width="20" height="20"><Sprite normal="face"/></Glyph>)");
    }

    // A group at (100, 100) with items "a", "b", "c" placed (0, 40) apart.
    boost::shared_ptr<CGuiButtonGroup> Make(const std::string& attributes = "",
                                            const std::string& kind = "radio")
    {
        auto group = boost::make_shared<CGuiButtonGroup>(
            element(R"(<Control type="BUTTONGROUP" id="g" left="100" top="100" step="0, 40"
                         glyph_kind=")" + kind + "\" " + attributes +
                    R"(><Item caption="a"/><Item caption="b"/><Item caption="c"/></Control>)"),
            &selections);
        // Parenting the group to the dialog also makes the dialog the parent of each item button.
        group->SetParent(dialog.get());
        return group;
    }
    static std::vector<core::point> Places(const CGuiButtonGroup& group)
    {
        std::vector<core::point> places;
        for (const auto& item : group.GetItems())
            places.push_back(item.button->GetPosition());
        return places;
    }
    // Which item buttons are pressed, as "a-c" and the like.
    static std::string Pressed(const CGuiButtonGroup& group)
    {
        std::string pressed;
        for (const auto& item : group.GetItems())
            if (item.button->IsPressed())
                pressed += (pressed.empty() ? "" : "-") + item.caption;
        return pressed;
    }
    static void Click(AGuiBaseButton& button)
    {
        // Entering, pressing and releasing make one full click.
        button.MouseEnter();
        button.OnLeftDown();
        button.OnLeftUp();
    }

    boost::shared_ptr<CGuiDialog> dialog = boost::make_shared<CGuiDialog>(nullptr);
    Selections selections;
};

using P = std::vector<core::point>;

TEST_F(ButtonGroupTest, ItemsStandStepApartAndCloseUpBesideTheGroup)
{
    const auto group = Make();
    // Step "0, 40" places item n at (100, 100 + 40 n).
    EXPECT_EQ(Places(*group), (P{{100, 100}, {100, 140}, {100, 180}}));
    for (const auto& item : group->GetItems())
        EXPECT_EQ(item.button->GetParent(), dialog.get()) << item.caption;

    // An item of its own place; the next automatic one follows it.
    group->InsertItem(1, 300, NAN, "own", nullptr, nullptr);
    // NAN as the y leaves the place to the group. The item takes x 300 one step below the item
    // before it, and each later automatic item follows its predecessor, so all of them move to x
    // 300.
    EXPECT_EQ(Places(*group), (P{{100, 100}, {300, 140}, {300, 180}, {300, 220}}));
    group->RemoveAt(1);
    EXPECT_EQ(Places(*group), (P{{100, 100}, {100, 140}, {100, 180}}));
    group->RemoveAt(0);
    // After the first item goes, the rest close up from the group's own place.
    EXPECT_EQ(Places(*group), (P{{100, 100}, {100, 140}}));

    group->SetPosition(150, 90);
    EXPECT_EQ(Places(*group), (P{{150, 90}, {150, 130}}));
    // The group's area is its items: (155, 125) lies in the gap between the items at y 90 and y
    // 130, which are 20 high.
    EXPECT_TRUE(group->ContainsPoint(155, 135));
    EXPECT_FALSE(group->ContainsPoint(155, 125));

    group->Disable();
    EXPECT_FALSE(group->GetItems()[1].button->IsEnabled());
    group->RemoveFromParent();
    EXPECT_EQ(group->GetItems()[0].button->GetParent(), nullptr);
}

// With two rows the group shows two items from the first shown one, each in the row it has.
TEST_F(ButtonGroupTest, RowsShowAWindowOfTheItemsThatScrolls)
{
    const auto group = Make(R"(rows="2")");
    const auto shown = [&] {
        std::string names;
        for (const auto& item : group->GetItems())
            if (item.button->IsVisible())
                names += item.caption + std::to_string(static_cast<int>(item.button->GetTop()));
        return names;
    };
    EXPECT_EQ(shown(), "a100b140");
    // Scrolling to 5 stops at 1, the last start that still fills both rows with three items.
    group->ScrollTo(5);
    EXPECT_EQ(shown(), "b100c140") << "no further than the last row filled";
    group->Select(0);
    EXPECT_EQ(shown(), "a100b140") << "the selected item comes into view";
    group->AddItem("d");
    group->Select(3);
    EXPECT_EQ(shown(), "c100d140");
    group->RemoveAt(3);
    EXPECT_EQ(shown(), "b100c140") << "the window closes up from below";
    group->RemoveAll();
    group->AddItem("e");
    EXPECT_EQ(shown(), "e100");
}

TEST_F(ButtonGroupTest, ItemsBeyondMaxItemsAreLeftOutWithAWarning)
{
    // The third item is dropped and logged, and once full AddItem returns -1.
    const auto group = Make(R"(max_items="2")");
    EXPECT_EQ(group->GetItems().size(), 2u);
    EXPECT_TRUE(log.Has(2, "ButtonGroup 'g': number of items (3) is greater than max_items (2). "
                           "1 items ignored"));
    EXPECT_EQ(group->AddItem("d"), -1) << "full";
}

TEST_F(ButtonGroupTest, SelectAlwaysSelectsTheFirstItemAndTellsTheReceiver)
{
    const auto group = Make(R"(select_always="true")");
    EXPECT_EQ(group->GetSelectedCaption(), "a");
    EXPECT_EQ(Pressed(*group), "a");
    EXPECT_EQ(selections.Take(), (std::vector<std::string>{"0:a"}));
    // Without select_always no item is chosen, and the key reads -1.
    EXPECT_TRUE(Make()->GetSelectedKey() == -1);
}

TEST_F(ButtonGroupTest, RemovalsKeepTheSelectedItemOrChooseAnother)
{
    // Keys stay with their items, so c is still reported as 2 after an earlier item goes. In these
    // cases a removal before the selected item reports the selection again, and one after it does
    // not. Removing the selected item passes the selection on only under select_always: to the
    // item now in its place or, if the last went, to the first.
    const struct {
        bool select_always;
        uint32_t selected, removed;
        const char* now; // the selected caption afterwards
        std::vector<std::string> heard;
    } cases[] = {
        {true, 1, 1, "c", {"2:c"}},  // the item that is now second
        {true, 2, 2, "a", {"0:a"}},  // the last went: the first
        {false, 1, 1, "", {}},       // nothing chosen, nothing told
        {false, 2, 0, "c", {"2:c"}}, // the same item, told again
        {true, 2, 1, "c", {"2:c"}},
        {false, 0, 2, "a", {}},
    };
    for (const auto& c : cases) {
        const auto group = Make(c.select_always ? R"(select_always="true")" : "");
        group->Select(c.selected);
        // Clears the report of the initial selection so only the removal's reports are compared.
        selections.Take();
        EXPECT_TRUE(group->RemoveAt(c.removed));
        const std::string name = std::to_string(c.selected) + " selected, " +
                                 std::to_string(c.removed) + " removed";
        EXPECT_EQ(group->GetSelectedCaption(), c.now) << name;
        EXPECT_EQ(Pressed(*group), c.now) << name << ": only the selected item is down";
        EXPECT_EQ(selections.Take(), c.heard) << name;
    }
}

TEST_F(ButtonGroupTest, ClicksSelectByTheModeOfTheItems)
{
    const auto radio = Make(R"(select_always="true")");
    selections.Take();
    Click(*radio->GetItems()[2].button);
    EXPECT_EQ(Pressed(*radio), "c");
    EXPECT_EQ(selections.Take(), (std::vector<std::string>{"2:c"}));
    Click(*radio->GetItems()[2].button);
    EXPECT_EQ(Pressed(*radio), "c");
    // Clicking the selected radio item again keeps it down and reports nothing.
    EXPECT_TRUE(selections.Take().empty());

    // A latching item clicked while selected goes up; the group still holds it.
    const auto lock = Make(R"(select_always="true")", "lock");
    Click(*lock->GetItems()[0].button);
    EXPECT_EQ(Pressed(*lock), "");
    EXPECT_EQ(lock->GetSelectedCaption(), "a");

    const auto click = Make("", "click");
    Click(*click->GetItems()[1].button);
    // Clicking a CLICK item does not make it the selection.
    EXPECT_EQ(click->GetSelectedKey(), -1);
}

TEST_F(ButtonGroupTest, UnknownCaptionsKeysAndKindsAreReported)
{
    const auto group = Make();
    EXPECT_FALSE(group->SelectByCaption("z"));
    EXPECT_TRUE(log.Has(2, "ButtonGroup 'g': select item - caption(z) does not exist, selection "
                           "ignored."));
    EXPECT_FALSE(group->RemoveItem(7));
    EXPECT_TRUE(log.Has(2, "ButtonGroup 'g': remove item - key(7) does not exist."));
    EXPECT_TRUE(group->SelectByCaption("b"));
    // Removing by the selected key takes b out of the group.
    EXPECT_TRUE(group->RemoveItem(group->GetSelectedKey()));
    EXPECT_FALSE(group->HasItem("b"));

    const auto kindless = Make("", "none");
    // "none" names no registered kind, so the group makes no items. An item added later still gets
    // 0 but is a button without a kind or any parts.
    EXPECT_TRUE(log.Has(2, "ButtonGroup 'g': button kind is not set. Control ignored."));
    EXPECT_TRUE(kindless->GetItems().empty());
    EXPECT_EQ(kindless->AddItem("x"), 0);
    EXPECT_TRUE(log.Has(2, "Button '': kind not set. Control ignored."));
    EXPECT_FALSE(kindless->ContainsPoint(100, 100)) << "a glyph without parts";
}

// A list of names: the item kind's caption has a style and no text of its own, so each item
// shows its caption in that style, and there is no empty alias to look up in the locale.
TEST_F(ButtonGroupTest, ItemsOfAKindWithAStyleOnlyCaptionShowTheirCaptions)
{
    font_locale->locale().AddStyle("item", test::TestFontLocale::FontStyle());
    kinds.AddButton(R"(<Button name="listed" mode="RADIO" width="120" height="24">
                         <Caption style="item" offset="4, 4"/></Button>)");
    const auto group = boost::make_shared<CGuiButtonGroup>(
        element(R"(<Control type="BUTTONGROUP" id="names" button_kind="listed" left="100"
                     top="100" step="0, 30"/>)"),
        &selections);
    group->SetParent(dialog.get());
    // AddItem returns 0 for the first item of an empty group.
    ASSERT_EQ(group->AddItem("Tester"), 0);
    // The kind is a Button, not a Glyph, so the item is a CGuiButton that owns a caption part.
    const auto* button = dynamic_cast<const CGuiButton*>(group->GetItems()[0].button.get());
    ASSERT_TRUE(button && button->GetCaption());
    button->GetCaption()->UpdateBounds();
    EXPECT_EQ(button->GetCaption()->GetFormattedText(), "Tester");
    EXPECT_FALSE(log.Has(2, "String with alias '' not found."));
}

} // namespace
