/*
 * Tests the menu's profile dialogs: how names are compared and trimmed, what the add-user dialog
 * allows as a name is typed, how its warnings are timed and how a name is confirmed, how the
 * user-select list's buttons, scrolling and height follow its names, and a whole choose, add and
 * delete run kept in step with CUserProfiles. ProfileDialogs builds on MenuDialogTest, creates
 * profiles for Ann and Bob with Ann current, and shows each dialog from inline XML. Dialog answers
 * are read from _result, which the tests set back to 0 before a step so an earlier answer is not
 * taken for a new one.
 */
#include "menu_dialog_fixture.h"
#include "saved_games_stub.h"

#include "Scenes/Menu/add_user_dialog.h"
#include "Scenes/Menu/profile_choice.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "User/profile_names.h"
#include "User/profiles.h"
#include "depot_providers.h"

#include "gui/controls/base_button.h"
#include "gui/controls/button_group.h"
#include "gui/controls/page_control.h"
#include "gui/controls/text_edit.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Three names at most, 30 apart from (100, 100); the buttons along y 300.
const char* const kUserSelect = R"(<Dialog id="UserSelectDialog">
  <Control type="BUTTONGROUP" id="ID_USERS" button_kind="item" left="100" top="100" step="0, 30" max_items="3"/>
  <Control type="BUTTON" id="ID_OK" kind="plain" left="100" top="300"/>
  <Control type="BUTTON" id="ID_DELETE" kind="plain" left="140" top="300"/>
  <Control type="BUTTON" id="ID_NEW" kind="plain" left="180" top="300"/>
  <Control type="BUTTON" id="ID_CANCEL" kind="plain" left="220" top="300"/>
</Dialog>)";

// Three rows of names 30 apart from (100, 100) that scroll, with their arrows beside them; the
// buttons along y 300.
const char* const kScrollingUserSelect = R"(<Dialog id="UserSelectDialog">
  <Control type="BUTTON" id="ID_UP" kind="plain" left="300" top="100"/>
  <Control type="BUTTONGROUP" id="ID_USERS" button_kind="item" left="100" top="100" step="0, 30" rows="3"/>
  <Control type="BUTTON" id="ID_DOWN" kind="plain" left="300" top="160"/>
  <Control type="BUTTON" id="ID_OK" kind="plain" left="100" top="300"/>
  <Control type="BUTTON" id="ID_DELETE" kind="plain" left="140" top="300"/>
  <Control type="BUTTON" id="ID_NEW" kind="plain" left="180" top="300"/>
  <Control type="BUTTON" id="ID_CANCEL" kind="plain" left="220" top="300"/>
</Dialog>)";

// The name entry keeps its controls in the page of its box; no punctuation, eight characters.
std::string AddUser(const std::string& cancel)
{
    // The half-second warning time, the limit of eight characters and the ban on punctuation are
    // what the entry tests below depend on. The cancel text is spliced into the page, so a test
    // can build the dialog with or without a Cancel button.
    return R"(<Dialog id="AddUserDialog" press_invalid_symbol_warning_duration="0.5"
                  default_player_name_id="default_name">
  <Control type="PAGECONTROL" id="ID_BOX" left="0" top="0"><Page id="main">
    <Control type="EDIT" id="ID_USER_NAME" left="100" top="100" width="200" height="24"
             max_length="8" punctuation="false"/>
    <Control type="BUTTON" id="ID_OK" kind="plain" left="100" top="200"/>)" +
           cancel + R"(
    <Control type="LABEL" id="ID_PRESS_INVALID_SYMBOL" string="name" left="100" top="140"/>
    <Control type="LABEL" id="ID_NAME_ALREADY_EXIST" string="name" left="100" top="160"/>
  </Page></Control>
</Dialog>)";
}
// Cancel stands 40 pixels right of OK. Passing an empty string instead gives a dialog with no
// Cancel, as the Escape test does.
const std::string kCancel = R"(<Control type="BUTTON" id="ID_CANCEL" kind="plain" left="140" top="200"/>)";

// The label takes the name passed to SetUserName. OK is clicked at (110, 210), inside its top-left
// corner.
const char* const kDeleteUser = R"(<Dialog id="DeleteUserDialog">
  <Control type="LABEL" id="ID_DELETE_USER_TEXT" string="name" left="100" top="100"/>
  <Control type="BUTTON" id="ID_OK" kind="plain" left="100" top="200"/>
  <Control type="BUTTON" id="ID_CANCEL" kind="plain" left="140" top="200"/>
</Dialog>)";

class ProfileDialogs : public MenuDialogTest {
protected:
    void SetUp() override
    {
        MenuDialogTest::SetUp();
        MakeUser();
        profiles = user_profiles_holder.Create(0u, "profiles.xml", nullptr, nullptr);
        // The saved-games stub is set before any player is added.
        profiles->SetSerializable(std::make_unique<SavedGamesStub>());
        for (const char* name : {"Ann", "Bob"})
            profiles->AddUser(name, false);
        profiles->SetCurUser("Ann");
    }

    template <class Dialog>
    boost::shared_ptr<Dialog> Shown(const std::string& text)
    {
        const auto dialog = boost::make_shared<Dialog>(Element(text));
        dialog->ShowNow();
        return dialog;
    }
    // The add-user controls live in the current page of ID_BOX, so they must be looked up there
    // and not on the dialog.
    static ovra::AWidgetContainer& Page(ovra::CGuiDialog& dialog)
    {
        return *dialog.GetChild<ovra::CGuiPageControl>("ID_BOX")->GetCurrentPage();
    }
    // The tests expect the order in which the players were added: Ann, Bob, then Cy.
    std::vector<std::string> ProfileNames() const
    {
        std::vector<std::string> names;
        profiles->GetUserNames(names);
        return names;
    }

    CUserProfiles* profiles = nullptr;
};

// End blanks and letter case are ignored, also for non-Latin letters, but accents and inner blanks
// are not. A name of blanks only matches the empty name.
TEST(ProfileNames, AreToldApartWithoutTheirEndBlanksOrCase)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {{"Al", "Al ", true},          {" Al", "Al", true},
                 {"Al", "al", true},           {"Zoë Ann", "zoë ann", true},
                 {"ZOË ANN", "zoë ann", true}, {"Zoë", "Zoe", false},
                 {"ÉLIE", "élie", true},       {"ДИМА", "дима", true},
                 {"A l", "Al", false},         {"  ", "", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsSameProfileName(c.a, c.b), c.same) << '"' << c.a << "\" \"" << c.b << '"';
    EXPECT_EQ(TrimmedProfileName("  Al Bo  "), "Al Bo");
}

TEST_F(ProfileDialogs, ProfilesKeepNamesTrimmedAndRefuseOnesTakenOrBlank)
{
    // Names are checked after trimming and without case, so "Ann " and "ANN" are taken, a blank
    // name is refused, and " Cy " is stored as "Cy".
    EXPECT_FALSE(profiles->AddUser("Ann ", false));
    EXPECT_FALSE(profiles->AddUser("ANN", false));
    EXPECT_FALSE(profiles->AddUser("   ", false));
    EXPECT_TRUE(profiles->AddUser(" Cy ", false));
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
}

// Typing into the name entry with players Ann and Bob and the suggestion "Player" shown.
TEST_F(ProfileDialogs, NameRulesAsTheNameIsTyped)
{
    const auto dialog = Shown<CAddUserDialog>(AddUser(kCancel));
    ovra::AWidgetContainer& page = Page(*dialog);
    const auto edit = page.GetChild<ovra::CGuiTextEdit>("ID_USER_NAME");
    // The shown dialog fills in the "Player" suggestion, which is free, so OK starts out enabled.
    EXPECT_EQ(edit->GetText(), "Player");
    EXPECT_TRUE(page.GetChild("ID_OK")->IsEnabled());

    const struct {
        const char* typed;
        const char* text;
        bool taken;
    } cases[] = {
        {"Bob", "Bob", true},
        {"Bob ", "Bob ", true}, // the end blank does not count
        {"bob", "bob", true},
        {" ", "", false}, // no blank first
        {"Al  ", "Al ", false},
        {"A  l", "A l", false}, // never two blanks in a row
        {"x", "x", false},
        {"\b", "", false},                 // the suggestion goes
        {"Abcdefghij", "Abcdefgh", false}, // at most eight
    };
    // Each case starts from a freshly shown dialog. The expected texts show that the first key
    // replaces the suggestion instead of adding to it, and that a backspace clears it all.
    for (const auto& c : cases) {
        dialog->HideNow();
        dialog->ShowNow();
        Type(*dialog, c.typed);
        EXPECT_EQ(edit->GetText(), c.text) << c.typed;
        EXPECT_EQ(page.GetChild("ID_NAME_ALREADY_EXIST")->IsVisible(), c.taken) << c.typed;
        // OK needs a text that is both free and not empty. Typing " " leaves "", so OK is off even
        // though the name is not taken.
        EXPECT_EQ(page.GetChild("ID_OK")->IsEnabled(), !c.taken && *c.text) << c.typed;
        // Blanks that are dropped and characters past the eighth raise no warning; only refused
        // symbols do.
        EXPECT_FALSE(page.GetChild("ID_PRESS_INVALID_SYMBOL")->IsVisible()) << c.typed;
    }
}

TEST_F(ProfileDialogs, RefusedCharactersWarnUntilHalfASecondAfterTheLast)
{
    const auto dialog = Shown<CAddUserDialog>(AddUser(kCancel));
    ovra::AWidgetContainer& page = Page(*dialog);
    Type(*dialog, "Bob");
    // The pair holds the refused-symbol warning first and the taken-name notice second.
    const auto warnings = [&] {
        return std::make_pair(page.GetChild("ID_PRESS_INVALID_SYMBOL")->IsVisible(),
                              page.GetChild("ID_NAME_ALREADY_EXIST")->IsVisible());
    };
    EXPECT_EQ(warnings(), std::make_pair(false, true));
    // '.' is punctuation and is refused. Its warning takes the place of the taken-name notice.
    input->keyboard.chars.push_back('.');
    Frame(*dialog, 0.05f); // refused at 0 s
    EXPECT_EQ(warnings(), std::make_pair(true, false));
    // The second refusal at 0.3 s starts the half second again, so the warning still shows at 0.75
    // s and is gone by 0.8 s. Timed from the first refusal alone, it would have ended at 0.5 s.
    Frame(*dialog, 0.25f);
    input->keyboard.chars.push_back('!');
    Frame(*dialog, 0.05f); // refused again at 0.3 s
    Frame(*dialog, 0.45f); // 0.75 s
    EXPECT_EQ(warnings(), std::make_pair(true, false));
    Frame(*dialog, 0.05f); // 0.8 s: the taken name is told again
    EXPECT_EQ(warnings(), std::make_pair(false, true));
    // Refused characters never reach the text.
    EXPECT_EQ(page.GetChild<ovra::CGuiTextEdit>("ID_USER_NAME")->GetText(), "Bob");
}

TEST_F(ProfileDialogs, NameIsConfirmedByEnterOrOkWithoutItsEndBlank)
{
    const auto dialog = Shown<CAddUserDialog>(AddUser(kCancel));
    ovra::AWidgetContainer& page = Page(*dialog);
    // "\r" is Enter. Confirming drops the end blank from the field itself as well as from the
    // name.
    Type(*dialog, "Al \r");
    EXPECT_EQ(dialog->_result, CAddUserDialog::RESULT_OK);
    EXPECT_EQ(page.GetChild<ovra::CGuiTextEdit>("ID_USER_NAME")->GetText(), "Al");
    EXPECT_EQ(dialog->GetUserName(), "Al");

    // The result is cleared and the dialog shown again so the OK button is tested apart from
    // Enter.
    dialog->_result = 0;
    dialog->HideNow();
    dialog->ShowNow();
    Type(*dialog, "Al ");
    // (110, 210) falls on OK, whose corner is at (100, 200).
    Click(*dialog, 110, 210);
    EXPECT_EQ(dialog->_result, CAddUserDialog::RESULT_OK);
    EXPECT_EQ(dialog->GetUserName(), "Al");

    dialog->_result = 0;
    Type(*dialog, "n\r"); // "Al n": free
    dialog->_result = 0;
    dialog->HideNow();
    dialog->ShowNow();
    Type(*dialog, "Bob\r");
    // Neither Enter nor OK confirms "Bob" while Bob is a player.
    EXPECT_EQ(dialog->_result, 0) << "a taken name is not confirmed";
    Click(*dialog, 110, 210);
    EXPECT_EQ(dialog->_result, 0);
}

// An Enter on a taken name confirms nothing and ends the field's edit: the field takes the
// keyboard back, and the player goes on typing without a click.
TEST_F(ProfileDialogs, AfterEnterOnATakenNameTheFieldStillTakesTheKeys)
{
    const auto dialog = Shown<CAddUserDialog>(AddUser(kCancel));
    ovra::AWidgetContainer& page = Page(*dialog);
    Type(*dialog, "Bob\r");
    EXPECT_EQ(dialog->_result, 0);
    EXPECT_TRUE(page.GetChild("ID_NAME_ALREADY_EXIST")->IsVisible());
    // The keys go on after "Bob" to make "Bobby", which is free, so this Enter confirms.
    Type(*dialog, "by\r");
    EXPECT_EQ(page.GetChild<ovra::CGuiTextEdit>("ID_USER_NAME")->GetText(), "Bobby");
    EXPECT_EQ(dialog->_result, CAddUserDialog::RESULT_OK);
}

TEST_F(ProfileDialogs, EscapeCancelsOnlyWhereThereIsACancel)
{
    // The same key press is expected to cancel only when the dialog has a Cancel button; without
    // one, _result stays 0.
    for (const bool with_cancel : {true, false}) {
        const auto dialog = Shown<CAddUserDialog>(AddUser(with_cancel ? kCancel : ""));
        Frame(*dialog);
        PressKey(*dialog, 1);
        EXPECT_EQ(dialog->_result, with_cancel ? CAddUserDialog::RESULT_CANCEL : 0) << with_cancel;
    }
}

TEST_F(ProfileDialogs, TheListsButtonsFollowItsLength)
{
    const auto dialog = Shown<CUserSelectDialog>(kUserSelect);
    const auto enabled = [&] {
        return std::vector<bool>{dialog->GetChild("ID_OK")->IsEnabled(),
                                 dialog->GetChild("ID_DELETE")->IsEnabled(),
                                 dialog->GetChild("ID_NEW")->IsEnabled()};
    };
    // An empty list can only offer New. With three names it is full at max_items, so New goes off.
    dialog->ClearUsers();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));
    for (const char* name : {"Ann", "Bob", "Cy"})
        dialog->AddUser(name);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false})) << "full at max_items";
    // The list matches names by the same rule as the profiles, ignoring end blanks and case, but
    // "Bo" is no match.
    EXPECT_TRUE(dialog->HasUser("Bob "));
    EXPECT_TRUE(dialog->HasUser("bob"));
    EXPECT_FALSE(dialog->HasUser("Bo"));

    dialog->RemoveSelectedUser(); // nothing selected: logged, nothing removed
    EXPECT_TRUE(dialog->HasUser("Ann"));
    dialog->SelectUser("Cy");
    dialog->RemoveSelectedUser();
    EXPECT_EQ(dialog->GetSelectedUser(), "Bob") << "the last one left is chosen";
    // Below max_items again, New comes back.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));

    // Each x is 10 pixels inside a button along y 300 (at 100, 140, 180 and 220), clicked at y
    // 310.
    for (const auto& [x, result] : std::vector<std::pair<int, int>>{
             {110, CUserSelectDialog::RESULT_OK}, {150, CUserSelectDialog::RESULT_DELETE},
             {190, CUserSelectDialog::RESULT_NEW}, {230, CUserSelectDialog::RESULT_CANCEL}}) {
        Click(*dialog, x, 310);
        EXPECT_EQ(dialog->_result, result) << x;
    }
}

// More names than rows: the arrows and the wheel bring each one into view, where a click
// chooses it; the list has no end, so a new player can always be made.
TEST_F(ProfileDialogs, EveryNameOfALongListScrollsIntoReach)
{
    const auto dialog = Shown<CUserSelectDialog>(kScrollingUserSelect);
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Di", "Ed", "Flo", "Gus"};
    for (const std::string& name : names)
        dialog->AddUser(name);
    dialog->SelectUser("Ann");
    const auto users = dialog->GetChild<ovra::CGuiButtonGroup>("ID_USERS");
    const auto shown = [&] {
        std::string shown_names;
        for (const auto& item : users->GetItems())
            if (item.button->IsVisible())
                shown_names += item.caption + "@" +
                               std::to_string(static_cast<int>(item.button->GetTop())) + " ";
        return shown_names;
    };
    const auto arrows = [&] {
        return std::vector<bool>{dialog->GetChild("ID_UP")->IsEnabled(),
                                 dialog->GetChild("ID_DOWN")->IsEnabled()};
    };
    // Three rows 30 apart show the first three names. Up is off at the top of the list.
    EXPECT_EQ(shown(), "Ann@100 Bob@130 Cy@160 ");
    EXPECT_EQ(arrows(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(dialog->GetChild("ID_NEW")->IsEnabled());

    // Down is clicked at (310, 170). With seven names in three rows the list can move four steps
    // at most, so the fifth click changes nothing.
    for (int click = 0; click < 5; ++click)
        Click(*dialog, 310, 170);
    EXPECT_EQ(shown(), "Ed@100 Flo@130 Gus@160 ") << "four rows down, and no further";
    EXPECT_EQ(arrows(), (std::vector<bool>{true, false}));
    // (110, 170) falls on the third row, which now holds Gus.
    Click(*dialog, 110, 170);
    EXPECT_EQ(dialog->GetSelectedUser(), "Gus");

    // The pointer is put over the names first so the wheel reaches the list. A wheel of 2 moves it
    // up two rows, from Ed at the top to Cy.
    input->MoveTo(110, 110);
    Frame(*dialog);
    input->mouse.wheel = 2; // up, over the names
    Frame(*dialog);
    EXPECT_EQ(shown(), "Cy@100 Di@130 Ed@160 ");
    // Up, clicked at (310, 110), moves the list one row.
    Click(*dialog, 310, 110);
    EXPECT_EQ(shown(), "Bob@100 Cy@130 Di@160 ");

    // Choosing a name out of view brings it in; the chosen one stays when the list goes back.
    dialog->SelectUser("Flo");
    // Flo, out of view, is brought in as the bottom row.
    EXPECT_EQ(shown(), "Di@100 Ed@130 Flo@160 ");
    dialog->RemoveSelectedUser();
    // Gus moves up into Flo's row and is chosen in its place, while the rows above stay as they
    // were.
    EXPECT_EQ(shown(), "Di@100 Ed@130 Gus@160 ");
    EXPECT_EQ(dialog->GetSelectedUser(), "Gus");
}

// Rows without a name fold away: what stands above the list comes down and what stands below
// goes up, half of the empty rows each.
TEST_F(ProfileDialogs, TheListIsAsTallAsTheNamesItShows)
{
    const auto dialog = Shown<CUserSelectDialog>(kScrollingUserSelect);
    // The tops of the Up arrow, the list and the OK button.
    const auto tops = [&] {
        return std::vector<int>{static_cast<int>(dialog->GetChild("ID_UP")->GetTop()),
                                static_cast<int>(dialog->GetChild("ID_USERS")->GetTop()),
                                static_cast<int>(dialog->GetChild("ID_OK")->GetTop())};
    };
    // With 30-pixel rows, one name leaves two rows empty, 60 pixels: things above come down 30
    // (100 to 130) and things below go up 30 (300 to 270). Two names leave 30, so the shift is 15.
    // Four names fill the rows, and an empty list is laid out like one name. Down shows only when
    // there are more names than rows.
    const struct {
        std::vector<std::string> names;
        std::vector<int> tops;
    } cases[] = {
        {{"Ann"}, {130, 130, 270}},
        {{"Ann", "Bob"}, {115, 115, 285}},
        {{"Ann", "Bob", "Cy", "Di"}, {100, 100, 300}},
        {{}, {130, 130, 270}},
    };
    for (const auto& c : cases) {
        dialog->ClearUsers();
        for (const std::string& name : c.names)
            dialog->AddUser(name);
        EXPECT_EQ(tops(), c.tops) << c.names.size() << " names";
        EXPECT_EQ(dialog->GetChild("ID_DOWN")->IsVisible(), c.names.size() > 3) << c.names.size();
    }
}

// The menu's part played by the test: players chosen, added and deleted through the dialogs
// by clicks and typed characters, the profiles changed as the menu changes them.
TEST_F(ProfileDialogs, PlayersAreChosenAddedAndDeletedThroughTheDialogs)
{
    // The add and delete dialogs are built here but shown only when the list asks for them.
    const auto list = Shown<CUserSelectDialog>(kUserSelect);
    const auto add = boost::make_shared<CAddUserDialog>(Element(AddUser(kCancel)));
    const auto remove = boost::make_shared<CDeleteUserDialog>(Element(kDeleteUser));
    // Copies the profiles into the list and chooses the current player, as the menu would.
    const auto fill_list = [&] {
        list->ClearUsers();
        for (const std::string& name : ProfileNames())
            list->AddUser(name);
        list->SelectUser(profiles->GetCurUserName());
    };
    // Reads the answer and sets it back to 0 in one step, so the next check starts clear.
    const auto answer = [](ovra::CGuiDialog& dialog) { return std::exchange(dialog._result, 0); };

    fill_list();
    // (110, 140) falls on the second row, Bob.
    Click(*list, 110, 140); // Bob
    Click(*list, 110, 310);
    ASSERT_EQ(answer(*list), CUserSelectDialog::RESULT_OK);
    profiles->SetCurUser(list->GetSelectedUser());
    EXPECT_EQ(profiles->GetCurUserName(), "Bob");

    Click(*list, 190, 310);
    ASSERT_EQ(answer(*list), CUserSelectDialog::RESULT_NEW);
    add->ShowNow();
    // "Ann " is taken once trimmed, so OK gives no answer.
    Type(*add, "Ann ");
    Click(*add, 110, 210);
    EXPECT_EQ(answer(*add), 0) << "Ann is taken";
    add->HideNow();
    add->ShowNow();
    Type(*add, "Cy \r");
    ASSERT_EQ(answer(*add), CAddUserDialog::RESULT_OK);
    // The confirmed name is "Cy", without its blank, and is new to the list.
    ASSERT_FALSE(list->HasUser(add->GetUserName()));
    list->AddUser(add->GetUserName());
    list->SelectUser(add->GetUserName());
    ASSERT_TRUE(profiles->AddUser(add->GetUserName(), true));
    profiles->SetCurUser(add->GetUserName());
    EXPECT_EQ(profiles->GetCurUserName(), "Cy");
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));

    // The current player goes: the first one left takes over.
    Click(*list, 150, 310);
    ASSERT_EQ(answer(*list), CUserSelectDialog::RESULT_DELETE);
    remove->SetUserName(list->GetSelectedUser());
    EXPECT_EQ(LabelText(*remove, "ID_DELETE_USER_TEXT"), "Cy");
    remove->ShowNow();
    Click(*remove, 110, 210);
    ASSERT_EQ(answer(*remove), CDeleteUserDialog::RESULT_OK);
    // Deleting the current player returns true and makes the first remaining player, Ann, current.
    // The profiles file is still there afterwards.
    EXPECT_TRUE(DeleteProfileKeepingACurrentPlayer(*profiles, list->GetSelectedUser()));
    list->RemoveSelectedUser();
    EXPECT_EQ(profiles->GetCurUserName(), "Ann");
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(std::filesystem::exists("profiles.xml"));

    // With the last one gone there is no player, and the list offers only a new one.
    for (const char* name : {"Ann", "Bob"}) {
        list->SelectUser(name);
        EXPECT_TRUE(DeleteProfileKeepingACurrentPlayer(*profiles, name));
        list->RemoveSelectedUser();
    }
    EXPECT_EQ(profiles->GetCurUserName(), "");
    EXPECT_FALSE(list->GetChild("ID_OK")->IsEnabled());
    EXPECT_FALSE(DeleteProfileKeepingACurrentPlayer(*profiles, "Ann"));
}

} // namespace
