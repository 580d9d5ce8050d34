/*
 * Tests the text edit control: which characters its class attributes let through, a length counted
 * in characters with a backspace that removes whole UTF-8 characters, Enter committing and Escape
 * reverting, the displayed text for bars and passwords, and the blinking caret drawn after the
 * text. MakeFocused builds an edit and clicks inside it to give it the focus, then drops the
 * click's events so that each test sees only what its own typing causes. Type feeds one frame's
 * characters through the keyboard queue, lets the edit process them, then moves input on to the
 * next frame.
 */
#include "control_draw_fixture.h"

#include "gui/controls/text_edit.h"
#include "test_font_locale.h"

#include <boost/make_shared.hpp>

#include <optional>

using namespace controls_test;

namespace {

// Character codes for the keys the edit acts on.
constexpr int backspace = 8, enter = 13, escape = 27;
constexpr int euro = 0x20AC;     // in the test font: three bytes of UTF-8
constexpr int cyrillic = 0x416;  // a letter the test font cannot draw

class TextEdit : public ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        // The "edit" style named by MakeFocused has to exist before any edit is built.
        font_locale->locale().AddStyle("edit", test::TestFontLocale::FontStyle());
    }

    // An edit at (100, 100), 200 by 30, with the extra attributes, focused by a click.
    boost::shared_ptr<CGuiTextEdit> MakeFocused(const std::string& attributes = "")
    {
        const auto edit = boost::make_shared<CGuiTextEdit>(
            element(R"(<Control id="name" style="edit" left="100" top="100" width="200" height="30" )" +
                    attributes + "/>"),
            &events);
        // (110, 110) lies inside the edit's 100 to 300 by 100 to 130.
        Click(*edit, 110, 110);
        EXPECT_TRUE(edit->IsFocused());
        events.Take();
        return edit;
    }
    // The characters typed in one frame, through the keyboard's queue.
    void Type(AWidget& edit, std::initializer_list<int> characters)
    {
        input.keyboard.chars.assign(characters);
        edit.ProcessInput(0);
        input.NextFrame();
    }

};

TEST_F(TextEdit, ClassesDecideWhatMayBeTyped)
{
    struct Case {
        const char* attributes;
        int typed;
        const char* text;  // after the character
        const char* event; // "" for none
    };
    // Each case starts from an empty, focused edit. text is what the edit holds afterwards, and
    // event is the one event expected, if any.
    const Case cases[] = {
        {"", 'a', "a", "changed"},
        {"letters=\"0\"", 'a', "", "rejected"},
        {"letters=\"0\"", '5', "5", "changed"},
        {"digits=\"0\"", '5', "", "rejected"},
        {"digits=\"0\"", 'x', "x", "changed"},
        {"punctuation=\"0\"", '!', "", "rejected"},
        {"others=\"0\"", ' ', "", "rejected"},
        {"others=\"0\"", '.', ".", "changed"},
        {"", euro, "\xE2\x82\xAC", "changed"},
        {"letters=\"0\"", euro, "", "rejected"}, // above 127 counts as a letter
        {"", cyrillic, "", "rejected"},          // the font has no glyph for it
        {"", '|', "", "rejected"},               // the label's line break
        {"", 1, "", ""},                         // control characters are dropped
        {"", backspace, "", ""},                 // nothing to delete
    };
    for (const Case& c : cases) {
        const auto edit = MakeFocused(c.attributes);
        Type(*edit, {c.typed});
        EXPECT_EQ(edit->GetText(), c.text) << c.attributes << " typed " << c.typed;
        const std::vector<std::string> expected =
            *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
        EXPECT_EQ(events.Take(), expected) << c.attributes << " typed " << c.typed;
    }
}

TEST_F(TextEdit, LengthCountsCharactersAndBackspaceRemovesWholeOnes)
{
    const auto edit = MakeFocused(R"(max_length="3")");
    // 'a', the euro sign and 'b' make three characters (five bytes), which reach max_length, so
    // 'c' is refused.
    Type(*edit, {'a', euro, 'b', 'c'});
    EXPECT_EQ(edit->GetText(), "a\xE2\x82\xAC"
                               "b");
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"changed", "changed", "changed"}))
        << "the fourth character is dropped without an event";
    // The first backspace removes 'b', and the second removes all three bytes of the euro sign.
    Type(*edit, {backspace, backspace});
    EXPECT_EQ(edit->GetText(), "a") << "the euro sign went as a whole";
    // After "a", only 'd' and 'e' fit within three characters.
    Type(*edit, {'d', 'e', 'f'});
    EXPECT_EQ(edit->GetText(), "ade");
}

TEST_F(TextEdit, EnterCommitsAndEscapeRevertsBothEndingTheEditing)
{
    const auto edit = MakeFocused();
    // Enter commits "ab" and ends the editing, so the 'c' after it in the same frame is not
    // processed.
    Type(*edit, {'a', 'b', enter, 'c'});
    EXPECT_EQ(edit->GetCommittedText(), "ab");
    EXPECT_EQ(edit->GetText(), "ab") << "what follows Enter in the frame is not taken";
    EXPECT_FALSE(edit->IsFocused());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"changed", "changed", "finished"}));

    Type(*edit, {'z'});
    EXPECT_EQ(edit->GetText(), "ab") << "without the focus nothing is typed";
    // The click gives the focus back and raises only a click event.
    Click(*edit, 110, 110);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"click"}));
    // 'c' raises one "changed", and Escape restores "ab" with another before "finished".
    Type(*edit, {'c', escape});
    EXPECT_EQ(edit->GetText(), "ab");
    EXPECT_FALSE(edit->IsFocused());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"changed", "changed", "finished"}));

    // Escape goes back to SetText's text, not to an edited one.
    edit->SetText("start");
    edit->SetEditedText("draft");
    Click(*edit, 110, 110);
    Type(*edit, {escape});
    EXPECT_EQ(edit->GetText(), "start");
}

TEST_F(TextEdit, ShowsBarsAsTypedAndStarsForPasswords)
{
    const auto plain = MakeFocused();
    plain->SetText("a|b");
    plain->Update(0);
    // The displayed text doubles the single bar held in the text.
    EXPECT_EQ(plain->GetDisplayedText(), "a||b") << "the label shows one bar";

    const auto secret = MakeFocused(R"(password="1")");
    Type(*secret, {'a', euro, 'b'});
    secret->Update(0);
    // One star for each character, so the three-byte euro sign shows as one star.
    EXPECT_EQ(secret->GetDisplayedText(), "***");
    EXPECT_EQ(secret->GetText(), "a\xE2\x82\xAC"
                                 "b");
}

TEST_F(TextEdit, DrawsItsTextAndABlinkingCaret)
{
    const auto edit = MakeFocused();
    Type(*edit, {'W', 'W'});
    // The text's extent, and the caret's after it, by the lit pixels of the edit's rows.
    const auto lit_columns = [&] {
        int right = 0, count = 0;
        BeginBlackScene();
        edit->IRenderableRender();
        for (int x = 95; x < 200; ++x)
            for (int y = 95; y < 130; ++y)
                if (RgbAt(x, y) != black) {
                    right = x, ++count;
                    break;
                }
        // Ends the scene that BeginBlackScene started.
        graphics->EndScene();
        return std::pair{right, count};
    };
    // At 0.1 s the caret is in its hidden phase, so only the text is measured.
    edit->Update(0.1f); // the caret is hidden for the first 0.3 s of each 0.6 s
    const auto [text_right, text_columns] = lit_columns();
    EXPECT_GT(text_columns, 20) << "two W of a 20-pixel font";
    // At 0.4 s the caret is in its shown phase, from 0.3 to 0.6 s.
    edit->Update(0.3f);
    EXPECT_TRUE(edit->IsCaretVisible());
    const auto [caret_right, caret_columns] = lit_columns();
    EXPECT_GT(caret_right, text_right + 5) << "the caret follows the text";
    // At 0.7 s the caret is hidden again.
    edit->Update(0.3f);
    EXPECT_FALSE(edit->IsCaretVisible());
    edit->KillFocus();
    // At 1.0 s the caret would be in a shown phase, yet it stays hidden without the focus.
    edit->Update(0.3f);
    EXPECT_FALSE(edit->IsCaretVisible()) << "only a focused edit shows it";
}

} // namespace
