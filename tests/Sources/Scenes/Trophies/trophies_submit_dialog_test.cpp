/*
 * Tests the trophy submission dialog, built from the inline layout below and driven through the
 * menu fixture's Click, Type, PressKey and Frame helpers. Each test starts from the same point.
 * The fixture maps one server error code to two locale strings and opens the dialog empty. It then
 * finishes the fade so clicks land, and sets the SUBMIT_NONE state so the status page is blank.
 * The tests cover when Send is enabled, how Enter moves focus and then sends, and how refused
 * characters are filtered with a timed warning. They also cover the result codes that the two
 * message dialogs report.
 */
#include "Scenes/Trophies/trophies_submit_dialog.h"

#include "game/menu_dialog_fixture.h"

#include "gui/controls/check_box.h"
#include "gui/controls/page_control.h"
#include "gui/controls/text_edit.h"
#include "objects/locale.h"
#include "test_font_locale.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// The tests click by these coordinates. The login edit covers x 100..300 and y 100..124, so a
// click at (110, 110) focuses it, and (110, 150) lands in the password edit. ID_REGISTER starts at
// x 180, so (190, 230) hits it. The 0.5 s warning duration sets the timing in the refusal test.
const char* const kSubmitDialog = R"(<TrophySubmitDialog press_invalid_symbol_warning_duration="0.5">
  <Control type="EDIT" id="ID_LOGIN" left="100" top="100" width="200" height="24"/>
  <Control type="EDIT" id="ID_PASSWORD" left="100" top="140" width="200" height="24" password="true"/>
  <Control type="CHECKBOX" id="ID_REMEMBER" kind="box" left="100" top="180"/>
  <Control type="BUTTON" id="ID_SEND" kind="plain" left="100" top="220"/>
  <Control type="BUTTON" id="ID_BACK" kind="plain" left="140" top="220"/>
  <Control type="BUTTON" id="ID_REGISTER" kind="plain" left="180" top="220"/>
  <Control type="IMAGE" id="ID_PRESS_INVALID_SYMBOL" sprite="red" left="320" top="100"/>
  <Control type="PAGECONTROL" id="ID_SEND_STATE" left="400" top="300">
    <Page id="NONE"/>
    <Page id="SENDING"><Control type="IMAGE" id="ID_SENDING_ANI" sprite="gold"/></Page>
    <Page id="ERROR"><Control type="LABEL" id="ID_ERROR" string="name"/>
      <Control type="LABEL" id="ID_ERROR_DESC" string="name" top="30"/></Page>
  </Control>
</TrophySubmitDialog>)";

class SubmitDialog : public MenuDialogTest {
protected:
    void SetUp() override
    {
        MenuDialogTest::SetUp();
        // Maps a server code to a pair of string ids, the title first and then the description,
        // which the ERROR page's two labels show.
        errors["TOOMANYLOGINS"] = {"too_many", "too_many_desc"};
        // Registered in the test locale so the labels resolve to readable text that the tests
        // compare against.
        font_locale->locale().AddString(ovra::SLabelText{
            "too_many", "Too many logins", ovra::test::TestFontLocale::FontStyle()});
        font_locale->locale().AddString(ovra::SLabelText{
            "too_many_desc", "Use a login you used before",
            ovra::test::TestFontLocale::FontStyle()});
        // The dialog keeps a pointer to errors. The map is declared before dialog, and TearDown
        // resets dialog first, so the map outlives the dialog.
        dialog = boost::make_shared<CTrophiesSubmitDialog>(Element(kSubmitDialog), &errors);
        // Opens with no login, no password and Remember unchecked, so Send starts disabled.
        dialog->Open("", "", false);
        dialog->FinishShowing();
        dialog->SetState(SUBMIT_NONE, "");
    }
    void TearDown() override
    {
        dialog.reset();
        MenuDialogTest::TearDown();
    }
    bool SendEnabled() const { return dialog->GetChild("ID_SEND")->IsEnabled(); }
    ovra::CGuiDialog& Page() const
    {
        // Returns whichever page ID_SEND_STATE shows now, so a test can search only the page the
        // state chose.
        return *dialog->GetChild<ovra::CGuiPageControl>("ID_SEND_STATE")->GetCurrentPage();
    }

    TrophyErrorStringMap errors;
    boost::shared_ptr<CTrophiesSubmitDialog> dialog;
};

TEST_F(SubmitDialog, SendIsLiveOnlyWithALoginAndAPasswordAndNotWhileSending)
{
    // The password is typed first to show that a password alone does not enable Send.
    Click(*dialog, 110, 150); // the password edit
    Type(*dialog, "pw");
    EXPECT_FALSE(SendEnabled());
    Click(*dialog, 110, 110);
    Type(*dialog, "a");
    EXPECT_TRUE(SendEnabled());
    EXPECT_EQ(dialog->GetLogin(), "a");
    EXPECT_EQ(dialog->GetPassword(), "pw");

    // While sending, the edits, Remember and Send are all disabled, and the SENDING page with its
    // animation is shown.
    dialog->SetState(SUBMIT_SENDING, "");
    EXPECT_FALSE(SendEnabled());
    EXPECT_FALSE(dialog->GetChild("ID_LOGIN")->IsEnabled());
    EXPECT_FALSE(dialog->GetChild("ID_REMEMBER")->IsEnabled());
    EXPECT_TRUE(Page().FindChild("ID_SENDING_ANI"));

    // A known code shows its mapped strings and enables Send again.
    dialog->SetState(SUBMIT_ERROR, "TOOMANYLOGINS");
    EXPECT_TRUE(SendEnabled());
    EXPECT_EQ(LabelText(Page(), "ID_ERROR"), "Too many logins");
    // An unmapped code falls back to fixed generic texts rather than leaving the labels stale.
    dialog->SetState(SUBMIT_ERROR, "NOSUCHERROR");
    EXPECT_EQ(LabelText(Page(), "ID_ERROR"), "UNKNOWN ERROR");
    EXPECT_EQ(LabelText(Page(), "ID_ERROR_DESC"), "Check your connection");
}

// Enter in the login moves on to the password; Enter there sends even without a password.
TEST_F(SubmitDialog, EnterMovesOnAndThenSends)
{
    Click(*dialog, 110, 110);
    // The trailing \r acts as Enter. In the login edit it only moves focus, so _result stays 0,
    // which means no answer yet.
    Type(*dialog, "ann\r");
    EXPECT_EQ(dialog->GetFocusedChild()->GetId(), "ID_PASSWORD");
    EXPECT_EQ(dialog->_result, 0);
    Type(*dialog, "\r");
    EXPECT_EQ(dialog->_result, CTrophiesSubmitDialog::RESULT_SEND);
    // Cleared so the next check sees only the click's answer.
    dialog->_result = 0;
    // A click on a button leaves the typing where it was.
    Click(*dialog, 190, 230);
    EXPECT_EQ(dialog->_result, CTrophiesSubmitDialog::RESULT_REGISTER);
    EXPECT_EQ(dialog->GetFocusedChild()->GetId(), "ID_PASSWORD");
    // The key with code 1 answers as Back.
    PressKey(*dialog, 1);
    EXPECT_EQ(dialog->_result, CTrophiesSubmitDialog::RESULT_BACK);
}

// Letters beyond ASCII are refused like any refused character, and each refusal keeps the
// warning up for the whole time again.
TEST_F(SubmitDialog, OnlyAsciiIsTypedAndRefusalsShowTheWarning)
{
    Click(*dialog, 110, 110);
    const auto warning = dialog->GetChild("ID_PRESS_INVALID_SYMBOL");
    EXPECT_FALSE(warning->IsVisible());
    // Only the first byte is kept. Each refused byte counts as a refusal and shows the warning.
    Type(*dialog, "r\xC3\xA9");
    EXPECT_EQ(dialog->GetLogin(), "r");
    EXPECT_TRUE(warning->IsVisible());
    for (int frame = 0; frame < 6; ++frame)
        Frame(*dialog, 0.05f); // 0.35 s after the refusal
    // The second refusal restarts the 0.5 s warning from zero. More than 0.5 s has passed since
    // the first refusal by the check below, so the warning stays up only because of the restart.
    // One more 0.1 s frame then passes 0.5 s and hides it.
    Type(*dialog, "\xC3\xA9");
    for (int frame = 0; frame < 8; ++frame)
        Frame(*dialog, 0.05f); // 0.45 s after the second
    EXPECT_TRUE(warning->IsVisible());
    Frame(*dialog, 0.1f);
    EXPECT_FALSE(warning->IsVisible());
}

TEST_F(SubmitDialog, MessageDialogsAnswerByTheirButtons)
{
    // The plain message dialog answers 1 through its only button. The success dialog answers 4 for
    // ID_VIEW_PROFILE and 2 for ID_BACK, each button placed at the clicked point.
    CMessageDialog error(Element(R"(<SubmitErrorDialog>
      <Control type="BUTTON" id="ID_BACK" kind="plain" left="10" top="10"/></SubmitErrorDialog>)"));
    error.ShowNow();
    Click(error, 15, 15);
    EXPECT_EQ(error._result, 1);
    CSubmitSuccededDialog success(Element(R"(<SubmitSucceededDialog>
      <Control type="BUTTON" id="ID_VIEW_PROFILE" kind="plain" left="10" top="10"/>
      <Control type="BUTTON" id="ID_BACK" kind="plain" left="50" top="10"/></SubmitSucceededDialog>)"));
    success.ShowNow();
    Click(success, 15, 15);
    EXPECT_EQ(success._result, 4);
    Click(success, 55, 15);
    EXPECT_EQ(success._result, 2);
}

} // namespace
