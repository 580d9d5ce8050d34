#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/Menu/add_user_dialog.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/exit_dialogs.h"
#include "Scenes/Menu/options_dialog.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/game_mode.h"
#include "User/profiles.h"
#include "User/profiles_file.h"
#include "User/user.h"
#include "depot_providers.h"
#include "scene_ids.h"
#include "screen_fader.h"

#include "menu_scene_fixture.h"
#include "scoped_temp_folder.h"

#include "core/accessors.h"
#include "engine/media.h"
#include "engine/values.h"
#include "gui/controls/base_button.h"
#include "gui/controls/button_group.h"
#include "gui/controls/label_control.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<char> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A first start: the menu comes out of black, then asks for the first player over the dimmed
// city; the name typed becomes the current player, written to the players' file at once.
TEST_F(MenuScene, AFirstStartAsksForAPlayerAndSavesThemAtOnce)
{
    StartWithPlayers({});
    ASSERT_TRUE(game->SwitchScene(SCENE_MENU, MENU_ENTRY_START));
    EXPECT_GT(Menu().GetBlackFader().GetAlpha(), 200);
    Expect(NEW_USER);
    EXPECT_TRUE(Shown(Menu().GetNewUserDialog()));
    ASSERT_TRUE(RunUntil([this] { return !Menu().GetDimFader().IsFading(); }));
    EXPECT_TRUE(Shown(Menu().GetTopPanel()) && Shown(Menu().GetBottomPanel()));
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 0);
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 135);
    EXPECT_FALSE(Menu().GetTopPanel().GetFlyingSprite()) << "no trophy arrives for a new player";
    EXPECT_FALSE(Menu().GetTopPanel().GetChild("ID_WELCOME")->IsVisible()) << "nobody to greet yet";

    Type("Tester");
    Type("\r");
    Expect(MAIN_MENU);
    EXPECT_FALSE(Menu().GetNewUserDialog().IsVisible());
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 0);
    EXPECT_EQ(Profiles().GetCurUserName(), "Tester");
    EXPECT_NE(Greeting().find("Tester"), std::string::npos) << Greeting();
    EXPECT_TRUE(Shown(*Menu().GetTopPanel().GetChild("ID_WELCOME")));
    // A kill now loses nothing: the player is already in the file.
    EXPECT_NE(SavedProfiles().find("Tester"), std::string::npos);
}

// A name another player has, confirmed as the dialog suggests it, opens the notice; every
// dialog of the stack closes back onto the one below, and the list closes without a choice.
TEST_F(MenuScene, ATakenNameShowsTheNoticeAndEveryDialogClosesBackDown)
{
    StartWithPlayers({"Ann", "Player"});
    Enter();
    ConfirmTheSuggestedNewPlayer(); // "Player", which is taken
    Expect(USER_EXISTS);
    EXPECT_TRUE(Shown(Menu().GetUserExistsDialog()));
    EXPECT_EQ(Profiles().GetUserCount(), 2u);

    ClickControl(Menu().GetUserExistsDialog(), "ID_OK");
    Expect(ADD_USER);
    EXPECT_FALSE(Menu().GetUserExistsDialog().IsVisible());
    EXPECT_TRUE(Shown(Menu().GetAddUserDialog()));
    ClickControl(Menu().GetAddUserDialog(), "ID_CANCEL");
    Expect(USER_SELECT);
    ClickControl(Menu().GetUserSelectDialog(), "ID_CANCEL");
    Expect(MAIN_MENU);
    EXPECT_FALSE(Menu().GetUserSelectDialog().IsVisible());
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 0);
    EXPECT_EQ(Profiles().GetCurUserName(), "Ann");
}

// Back from the notice of a taken name, the name field takes the keys again without a click.
TEST_F(MenuScene, AfterATakenNameTheFieldHasTheKeyboardAgain)
{
    StartWithPlayers({"Player"});
    Enter();
    ConfirmTheSuggestedNewPlayer(); // "Player", which is taken
    Expect(USER_EXISTS);
    ClickControl(Menu().GetUserExistsDialog(), "ID_OK");
    Expect(ADD_USER);
    Type("Bob\r");
    Expect(MAIN_MENU);
    EXPECT_EQ(Profiles().GetCurUserName(), "Bob");
}

// A new name in the list's add dialog becomes the current player and closes the stack.
TEST_F(MenuScene, ANewPlayerFromTheListBecomesCurrentAndIsSaved)
{
    StartWithPlayers({"Ann"});
    Enter();
    OpenPlayers();
    ClickControl(Menu().GetUserSelectDialog(), "ID_NEW");
    Expect(ADD_USER);
    Type("Bob\r");
    Expect(MAIN_MENU);
    EXPECT_FALSE(Menu().GetAddUserDialog().IsVisible() || Menu().GetUserSelectDialog().IsVisible());
    EXPECT_EQ(Profiles().GetCurUserName(), "Bob");
    EXPECT_NE(Greeting().find("Bob"), std::string::npos);
    EXPECT_NE(SavedProfiles().find("Bob"), std::string::npos);
}

// A file with more players than the list has rows: each of them is listed, the last is
// scrolled to by the wheel over the names and chosen.
TEST_F(MenuScene, EveryPlayerOfTheFileCanBeReachedAndChosen)
{
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Di", "Ed", "Flo", "Gus"};
    StartWithPlayers(names);
    Enter();
    OpenPlayers();
    const CUserSelectDialog& list = Menu().GetUserSelectDialog();
    for (const std::string& name : names)
        EXPECT_TRUE(list.HasUser(name)) << name;
    EXPECT_TRUE(list.GetChild("ID_NEW")->IsEnabled());
    const auto& items = list.GetChild<ovra::CGuiButtonGroup>("ID_USERS")->GetItems();
    ASSERT_EQ(items.size(), names.size());
    EXPECT_FALSE(items.back().button->IsVisible());
    input->MoveTo(static_cast<int>(items.front().button->GetLeft()) + 10,
                  static_cast<int>(items.front().button->GetTop()) + 10);
    Frame();
    input->mouse.wheel = -1;
    Frame();
    ASSERT_TRUE(items.back().button->IsVisible());
    ChoosePlayer("Gus");
    ClickControl(list, "ID_OK");
    Expect(MAIN_MENU);
    EXPECT_EQ(Profiles().GetCurUserName(), "Gus");
}

// Deleting the current player hands over to the next one at once and writes the file.
TEST_F(MenuScene, DeletingTheCurrentPlayerLeavesAnotherCurrent)
{
    StartWithPlayers({"Ann", "Bob"});
    Enter();
    OpenPlayers();
    EXPECT_EQ(Menu().GetUserSelectDialog().GetSelectedUser(), "Ann");
    ClickControl(Menu().GetUserSelectDialog(), "ID_DELETE");
    Expect(DELETE_USER);
    ClickControl(Menu().GetDeleteUserDialog(), "ID_OK");
    Expect(USER_SELECT);
    EXPECT_FALSE(Menu().GetUserSelectDialog().HasUser("Ann"));
    EXPECT_EQ(Profiles().GetUserCount(), 1u);
    EXPECT_EQ(Profiles().GetCurUserName(), "Bob");
    EXPECT_EQ(SavedProfiles().find("Ann"), std::string::npos);
    EXPECT_NE(Greeting().find("Bob"), std::string::npos);

    ClickControl(Menu().GetUserSelectDialog(), "ID_OK");
    Expect(MAIN_MENU);
    EXPECT_EQ(Profiles().GetCurUserName(), "Bob");
}

// With the last player deleted the list can only be left through the first player's dialog.
TEST_F(MenuScene, WithNoPlayerLeftClosingTheListAsksForANewOne)
{
    StartWithPlayers({"Ann"});
    Enter();
    OpenPlayers();
    ClickControl(Menu().GetUserSelectDialog(), "ID_DELETE");
    Expect(DELETE_USER);
    ClickControl(Menu().GetDeleteUserDialog(), "ID_CANCEL");
    Expect(USER_SELECT);
    EXPECT_EQ(Profiles().GetUserCount(), 1u);
    ClickControl(Menu().GetUserSelectDialog(), "ID_DELETE");
    Expect(DELETE_USER);
    ClickControl(Menu().GetDeleteUserDialog(), "ID_OK");
    Expect(USER_SELECT);
    EXPECT_EQ(Profiles().GetUserCount(), 0u);

    ClickControl(Menu().GetUserSelectDialog(), "ID_CANCEL");
    Expect(NEW_USER);
    EXPECT_TRUE(Shown(Menu().GetNewUserDialog()));
    ASSERT_TRUE(RunUntil([this] { return !Menu().GetDimFader().IsFading(); }));
    Type("Cid\r");
    Expect(MAIN_MENU);
    EXPECT_EQ(Profiles().GetCurUserName(), "Cid");
}

// Choosing another player saves the one who leaves and loads the chosen one; choosing the
// current one reloads nothing, so what was not saved yet stays.
TEST_F(MenuScene, ChoosingAPlayerLoadsThemOnlyWhenAnotherIsChosen)
{
    StartWithPlayers({"Ann", "Bob"});
    Enter();
    User()._was_intro_shown = true; // Ann's, not saved yet
    OpenPlayers();
    ClickControl(Menu().GetUserSelectDialog(), "ID_OK");
    Expect(MAIN_MENU);
    EXPECT_TRUE(User()._was_intro_shown);

    OpenPlayers();
    ChoosePlayer("Bob");
    ClickControl(Menu().GetUserSelectDialog(), "ID_OK");
    Expect(MAIN_MENU);
    EXPECT_EQ(Profiles().GetCurUserName(), "Bob");
    EXPECT_FALSE(User()._was_intro_shown);
    EXPECT_NE(Greeting().find("Bob"), std::string::npos);
    ASSERT_TRUE(Profiles().SetCurUser("Ann"));
    EXPECT_TRUE(User()._was_intro_shown);
}

// A player who cannot be written is reported in the log with the system's reason and told in a
// notice that names the folder in the game's own words, once, until a save works again.
TEST_F(MenuScene, APlayerThatCannotBeSavedIsReported)
{
    StartWithPlayers({});
    Enter();
    ASSERT_EQ(Menu().GetState(), NEW_USER);
    Profiles().GetSaveFile().InterruptWritesAfter(0);
    const int errors = ovra::kernel::log->GetCount(1);
    Type("Tester\r");
    Expect(SAVE_NOTICE);
    EXPECT_GT(ovra::kernel::log->GetCount(1), errors);
    CSaveNoticeDialog& notice = SaveNotice();
    EXPECT_TRUE(Shown(notice));
    const std::string folder = std::filesystem::path(SavePath("profiles.xml")).parent_path();
    EXPECT_NE(notice.GetText().find("could not be saved."), std::string::npos) << notice.GetText();
    EXPECT_EQ(notice.GetText().find("cut short"), std::string::npos) << notice.GetText();
    EXPECT_NE(notice.GetText().find(folder), std::string::npos) << notice.GetText();
    ClickControl(notice, "ID_OK");
    Expect(MAIN_MENU);
    EXPECT_FALSE(notice.IsVisible());
    Profiles().SaveCurUser(); // fails again: told once already
    Frames(5);
    EXPECT_EQ(Menu().GetState(), MAIN_MENU);
}

// The notices about a whole folder name it by its full path, which a player can find.
TEST_F(MenuScene, FolderNoticesNameTheWholeFolder)
{
    StartWithPlayers({"Ann"});
    const std::string folder = std::filesystem::path(SavePath("profiles.xml")).parent_path();
    for (const ::SaveNotice::EKind kind : {::SaveNotice::SAVE_FAILED, ::SaveNotice::FOLDER_TAKEN}) {
        SaveNotice().SetNotice(::SaveNotice{kind, folder, "a reason"});
        const std::string shown = SaveNotice().GetText();
        EXPECT_NE(shown.find(folder), std::string::npos) << kind << ": " << shown;
        EXPECT_EQ(shown.find("a reason"), std::string::npos) << kind << ": " << shown;
    }
}

// What the start found damaged in the players' file is told before anything else, naming the
// file that is kept aside; then the menu goes on as it would have.
TEST_F(MenuScene, ADamagedFileIsToldAtTheStartNamingTheFileKept)
{
    StartWithPlayers({"Ann", "Bob"});
    ASSERT_TRUE(Profiles().SaveCurUser()); // the backup holds both
    const std::string whole = SavedProfiles();
    const std::string backup = Read(SavePath("profiles.xml.bak")).value_or("");
    const std::string aside = SavePath("profiles.xml.damaged");
    const struct Case {
        const char* what;
        std::string file; // the players' file as the next start finds it
        bool with_backup;
        const char* told; // a few words of the notice
        MenuSceneState then;
    } cases[] = {
        {"cut short, with a backup", whole.substr(0, whole.size() / 2), true, "backup copy",
         MAIN_MENU},
        {"Bob's record damaged, no backup",
         std::string(whole).replace(whole.rfind("Bob") - 8, 1, "?"), false, "others are missing",
         MAIN_MENU},
        {"nothing readable, no backup", "garbage", false, "none of them", NEW_USER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"profiles.xml", "profiles.xml.bak", "profiles.xml.damaged"})
            std::filesystem::remove(SavePath(name));
        std::ofstream(SavePath("profiles.xml"), std::ios::binary) << c.file;
        if (c.with_backup)
            std::ofstream(SavePath("profiles.xml.bak"), std::ios::binary) << backup;
        ReadProfilesAgain();
        Enter();
        ASSERT_EQ(Menu().GetState(), SAVE_NOTICE);
        EXPECT_NE(SaveNotice().GetText().find(c.told), std::string::npos) << SaveNotice().GetText();
        for (const std::string& told : {std::string("profiles.xml.damaged in the folder"),
                                        std::filesystem::path(aside).parent_path().string()})
            EXPECT_NE(SaveNotice().GetText().find(told), std::string::npos)
                << SaveNotice().GetText();
        EXPECT_EQ(Read(aside), c.file);
        ClickControl(SaveNotice(), "ID_OK");
        Expect(c.then);
        ASSERT_TRUE(game->SwitchScene(SCENE_CITY, 0)); // the menu is entered afresh next
    }
}

// The current player's saved game does not load (a save of a newer build, or damaged inside):
// the menu asks what to do, naming the player and the file that keeps the game, and no answer
// writes over that save.
TEST_F(MenuScene, APlayerWhoseGameDoesNotLoadIsAskedWhatToDo)
{
    StartWithPlayers({"Ann", "Bob"});
    ProfilesImage saved = ReadBinaryProfiles(ToBytes(SavedProfiles()));
    ASSERT_EQ(saved.profiles.size(), 2u);
    saved.profiles[0].data = ToBytes("not a game this build can read");
    const std::vector<char> unread = WriteBinaryProfiles("Ann", saved.profiles);
    const std::string written(unread.begin(), unread.end());
    const auto start_with_unread_game = [&] {
        for (const char* name : {"profiles.xml.bak", "profiles.xml.kept"})
            std::filesystem::remove(SavePath(name));
        std::ofstream(SavePath("profiles.xml"), std::ios::binary) << written;
        ReadProfilesAgain();
        Enter();
        ASSERT_EQ(Menu().GetState(), UNREAD_GAME);
        const std::string shown = TextOf(Menu().GetUnreadGameDialog());
        EXPECT_NE(shown.find("Ann"), std::string::npos) << shown;
        EXPECT_NE(
            shown.find(std::filesystem::path(SavePath("profiles.xml")).parent_path().string()),
            std::string::npos)
            << shown;
    };

    start_with_unread_game();
    ClickControl(Menu().GetUnreadGameDialog(), "ID_PLAY_UNSAVED");
    Expect(MAIN_MENU);
    EXPECT_NE(Greeting().find("Ann"), std::string::npos) << Greeting();
    EXPECT_FALSE(Profiles().SaveCurUser());
    EXPECT_EQ(SavedProfiles(), written);
    ASSERT_TRUE(game->SwitchScene(SCENE_CITY, 0));

    start_with_unread_game();
    ClickControl(Menu().GetUnreadGameDialog(), "ID_START_AFRESH");
    Expect(SAVE_NOTICE);
    const std::string kept = SavePath("profiles.xml.kept");
    EXPECT_NE(SaveNotice().GetText().find("Ann starts a fresh game"), std::string::npos)
        << SaveNotice().GetText();
    EXPECT_NE(SaveNotice().GetText().find(std::filesystem::path(kept).parent_path().string()),
              std::string::npos)
        << SaveNotice().GetText();
    EXPECT_EQ(Read(kept), written);
    ClickControl(SaveNotice(), "ID_OK");
    Expect(MAIN_MENU);
    EXPECT_FALSE(Profiles().IsCurUserUnreadable());
    EXPECT_TRUE(Profiles().SaveCurUser());
    ASSERT_TRUE(game->SwitchScene(SCENE_CITY, 0));

    start_with_unread_game();
    QuitFromTheSaveQuestion(written);
}

// A players' file of a newer version is left as it is: the menu asks whether to quit or play on
// unsaved, naming the file, and offers no fresh start over it; with a whole backup of this
// version beside it, it offers that backup, and the newer file is then kept aside.
TEST_F(MenuScene, ANewerVersionsFileIsAskedAboutAndNeverWrittenOver)
{
    StartWithPlayers({"Ann"});
    const std::string whole = SavedProfiles();
    std::string newer = whole;
    ASSERT_EQ(newer.substr(0, 16), "OVRA PROFILES 2\n");
    newer[14] = '3';
    const auto start_with_newer_file = [&](const std::string* backup) {
        std::filesystem::remove(SavePath("profiles.xml.bak"));
        if (backup)
            std::ofstream(SavePath("profiles.xml.bak"), std::ios::binary) << *backup;
        std::ofstream(SavePath("profiles.xml"), std::ios::binary) << newer;
        ReadProfilesAgain();
        Enter();
        ASSERT_EQ(Menu().GetState(), UNREAD_GAME);
        const std::string shown = TextOf(Menu().GetUnreadGameDialog());
        EXPECT_NE(shown.find("newer version"), std::string::npos) << shown;
        EXPECT_NE(
            shown.find(std::filesystem::path(SavePath("profiles.xml")).parent_path().string()),
            std::string::npos)
            << shown;
        EXPECT_EQ(shown.find("profiles.xml.newer") != std::string::npos, backup != nullptr)
            << shown;
        EXPECT_FALSE(Menu().GetUnreadGameDialog().GetChild("ID_START_AFRESH")->IsVisible());
        EXPECT_EQ(Menu().GetUnreadGameDialog().GetChild("ID_USE_BACKUP")->IsVisible(),
                  backup != nullptr);
    };

    start_with_newer_file(&whole);
    ClickControl(Menu().GetUnreadGameDialog(), "ID_USE_BACKUP");
    Expect(MAIN_MENU);
    EXPECT_NE(Greeting().find("Ann"), std::string::npos) << Greeting();
    EXPECT_TRUE(Read(SavePath("profiles.xml.newer")) == newer) << "the newer file kept aside";
    EXPECT_EQ(ReadBinaryProfiles(ToBytes(SavedProfiles())).profiles.size(), 1u);
    EXPECT_TRUE(Profiles().SaveCurUser());
    ASSERT_TRUE(game->SwitchScene(SCENE_CITY, 0));
    std::filesystem::remove(SavePath("profiles.xml.newer"));

    start_with_newer_file(nullptr);
    ClickControl(Menu().GetUnreadGameDialog(), "ID_PLAY_UNSAVED");
    Expect(NEW_USER);
    Type("Dee\r");
    Expect(MAIN_MENU);
    EXPECT_NE(Greeting().find("Dee"), std::string::npos) << Greeting();
    EXPECT_EQ(SavedProfiles(), newer);
    ASSERT_TRUE(game->SwitchScene(SCENE_CITY, 0));

    start_with_newer_file(nullptr);
    QuitFromTheSaveQuestion(newer);
}

// A backup offered over a newer file that no longer reads when the player takes it (damaged
// meanwhile) moves nothing: the newer file stays in place, and the question comes again saying
// so, without the backup.
TEST_F(MenuScene, ABackupThatStoppedReadingLeavesTheNewerFileInPlace)
{
    StartWithPlayers({"Ann"});
    const std::string whole = SavedProfiles();
    std::string newer = whole;
    newer[14] = '3';
    std::ofstream(SavePath("profiles.xml.bak"), std::ios::binary) << whole;
    std::ofstream(SavePath("profiles.xml"), std::ios::binary) << newer;
    ReadProfilesAgain();
    Enter();
    ASSERT_EQ(Menu().GetState(), UNREAD_GAME);
    ASSERT_TRUE(Menu().GetUnreadGameDialog().GetChild("ID_USE_BACKUP")->IsVisible());
    std::ofstream(SavePath("profiles.xml.bak"), std::ios::binary) << whole.substr(0, 20);
    ClickControl(Menu().GetUnreadGameDialog(), "ID_USE_BACKUP");
    ASSERT_TRUE(RunUntil([this] { return Menu().GetState() == UNREAD_GAME; }, 200));
    const std::string shown = TextOf(Menu().GetUnreadGameDialog());
    EXPECT_NE(shown.find("no longer reads"), std::string::npos) << shown;
    EXPECT_FALSE(Menu().GetUnreadGameDialog().GetChild("ID_USE_BACKUP")->IsVisible());
    EXPECT_EQ(SavedProfiles(), newer);
    EXPECT_FALSE(std::filesystem::exists(SavePath("profiles.xml.newer")));
    QuitFromTheSaveQuestion(newer);
}

// A players' file that is a link into a folder that is gone (a drive not connected) neither
// stops the start nor is written over: the menu says so, naming the link and where it points,
// and offers the whole backup beside the link, played without saving.
TEST_F(MenuScene, ALinkToAMissingFileOffersTheBackupBesideItAndKeepsTheLink)
{
    StartWithPlayers({"Ann"});
    const scoped_temp_folder unmounted;
    const std::string whole = SavedProfiles();
    const std::filesystem::path link = SavePath("profiles.xml");
    const std::string target = unmounted.path() + "/drive/profiles.xml";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
    std::ofstream(SavePath("profiles.xml.bak"), std::ios::binary) << whole;
    ReadProfilesAgain();
    Enter();
    ASSERT_EQ(Menu().GetState(), UNREAD_GAME);
    const std::string shown = TextOf(Menu().GetUnreadGameDialog());
    for (const std::string& told : {std::string("link"), std::string("missing"), link.string(),
                                    target})
        EXPECT_NE(shown.find(told), std::string::npos) << told << " in " << shown;
    EXPECT_EQ(shown.find("CUserProfiles"), std::string::npos) << shown;
    ASSERT_TRUE(Menu().GetUnreadGameDialog().GetChild("ID_USE_BACKUP")->IsVisible());
    ClickControl(Menu().GetUnreadGameDialog(), "ID_USE_BACKUP");
    Expect(MAIN_MENU);
    EXPECT_NE(Greeting().find("Ann"), std::string::npos) << Greeting();
    EXPECT_FALSE(Profiles().SaveCurUser());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), target);
    EXPECT_EQ(Read(SavePath("profiles.xml.bak")), whole);
    EXPECT_FALSE(std::filesystem::exists(unmounted.path() + "/drive"));
}

// A players' file of the earlier layout (no end record) that holds fewer players than its
// backup: the menu names the missing ones and offers them back.
TEST_F(MenuScene, PlayersOnlyTheBackupHoldsAreOfferedBack)
{
    StartWithPlayers({"Ann", "Bob"});
    const ProfilesImage saved = ReadBinaryProfiles(ToBytes(SavedProfiles()));
    ASSERT_EQ(saved.profiles.size(), 2u);
    const auto earlier = [](const std::vector<char>& image) {
        std::string file(image.begin(), image.end());
        file.replace(14, 1, "1");
        return file.erase(file.rfind("REC\x1e"));
    };
    std::ofstream(SavePath("profiles.xml.bak"), std::ios::binary)
        << earlier(WriteBinaryProfiles("Ann", saved.profiles));
    std::ofstream(SavePath("profiles.xml"), std::ios::binary)
        << earlier(WriteBinaryProfiles("Ann", {saved.profiles[0]}));
    ReadProfilesAgain();
    Enter();
    ASSERT_EQ(Menu().GetState(), MISSING_PLAYERS);
    const std::string shown = TextOf(Menu().GetMissingPlayersDialog());
    EXPECT_NE(shown.find("Missing: Bob"), std::string::npos) << shown;
    ClickControl(Menu().GetMissingPlayersDialog(), "ID_BRING_BACK");
    Expect(MAIN_MENU);
    EXPECT_EQ(Profiles().GetUserCount(), 2u);
    EXPECT_EQ(ReadBinaryProfiles(ToBytes(SavedProfiles())).profiles.size(), 2u);
}

// The trophy room replaces the menu over a black screen: it lies above the black fader, so it
// is seen and answers its back button.
TEST_F(MenuScene, TheTrophyRoomReplacesTheMenuOverBlack)
{
    StartWithPlayers({"Ann"});
    User()._was_menu_trophy_button_shown = true; // its button is there
    Enter();
    ClickControl(Menu().GetTopPanel(), "ID_TROPHY_ROOM");
    Expect(TROPHY_ROOM);
    const auto room = game->GetCommonDialogs()->GetTrophyRoomDialog();
    EXPECT_TRUE(Shown(*room));
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 255);
    ClickControl(*room, "ID_BACK");
    Expect(MAIN_MENU);
    EXPECT_FALSE(room->IsVisible());
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 0);
}

// Each dialog of the players' stack dims the dialog below it while it is up, and the one below
// is lit again once it closes: a point of the lower dialog's frame beside the upper dialog (a
// list of six names, as tall as the list grows).
TEST_F(MenuScene, EachDialogOverAnotherDimsTheOneBelow)
{
    StartWithPlayers({"Ann", "Bob", "Cy", "Di", "Ed", "Player"});
    Enter();
    using Dialog = const ovra::AWidgetContainer&;
    const struct Case {
        const char* name;
        MenuSceneState below_state;
        std::function<Dialog(CMenuScene&)> below;
        std::function<void()> open;
        MenuSceneState state;
        std::function<Dialog(CMenuScene&)> dialog;
        const char* close;
    } cases[] = {
        {"a new player's name over the list", USER_SELECT,
         [](CMenuScene& menu) -> Dialog { return menu.GetUserSelectDialog(); },
         [this] { ClickControl(Menu().GetUserSelectDialog(), "ID_NEW"); }, ADD_USER,
         [](CMenuScene& menu) -> Dialog { return menu.GetAddUserDialog(); }, "ID_CANCEL"},
        {"the deletion's question over the list", USER_SELECT,
         [](CMenuScene& menu) -> Dialog { return menu.GetUserSelectDialog(); },
         [this] { ClickControl(Menu().GetUserSelectDialog(), "ID_DELETE"); }, DELETE_USER,
         [](CMenuScene& menu) -> Dialog { return menu.GetDeleteUserDialog(); }, "ID_CANCEL"},
        {"a taken name over the name", ADD_USER,
         [](CMenuScene& menu) -> Dialog { return menu.GetAddUserDialog(); },
         [this] {
             PressKey(13);
             Type("\r");
         },
         USER_EXISTS, // "Player", which is taken
         [](CMenuScene& menu) -> Dialog { return menu.GetUserExistsDialog(); }, "ID_OK"},
    };
    OpenPlayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.below_state == ADD_USER) {
            ClickControl(Menu().GetUserSelectDialog(), "ID_NEW");
            Expect(ADD_USER);
        }
        // The lower dialog's frame, just inside its top left corner.
        const ovra::core::rect frame = c.below(Menu()).GetChildren().front()->GetBounds();
        const int x = static_cast<int>(frame.left + 24);
        const int y = static_cast<int>(frame.top + 12);
        ASSERT_TRUE(RunUntil([this] { return !Menu().GetDimFader().IsFading(); }));
        const uint32_t lit = Drawn(x, y);
        c.open();
        Expect(c.state);
        Dialog dialog = c.dialog(Menu());
        ASSERT_TRUE(RunUntil([&] { return Shown(dialog); }));
        const ovra::core::rect over = dialog.GetChildren().front()->GetBounds();
        ASSERT_TRUE(Beside(over, x, y)) << "the point lies beside the upper dialog";
        ExpectDimmed(x, y, lit);
        ClickControl(dialog, c.close);
        Expect(c.below_state);
        EXPECT_EQ(Drawn(x, y), lit) << "lit again";
        if (c.below_state == ADD_USER) {
            ClickControl(Menu().GetAddUserDialog(), "ID_CANCEL");
            Expect(USER_SELECT);
        }
    }
}

// Options, help and exit lie over the dimmed menu; the exit's back returns, its OK ends the game
// after a fade to black.
TEST_F(MenuScene, OptionsAndExitOpenOverTheMenuAndTheExitEndsTheGame)
{
    StartWithPlayers({"Ann"});
    Enter();
    ClickControl(Menu().GetBottomPanel(), "ID_OPTIONS");
    Expect(OPTIONS);
    EXPECT_TRUE(Shown(Menu().GetOptionsDialog()));
    ASSERT_TRUE(RunUntil([this] { return !Menu().GetDimFader().IsFading(); }));
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 135);
    ClickControl(Menu().GetOptionsDialog(), "ID_BACK");
    Expect(MAIN_MENU);
    EXPECT_FALSE(Menu().GetOptionsDialog().IsVisible());

    // The game's help, the dialog the pause dialog opens in play.
    ClickControl(Menu().GetBottomPanel(), "ID_HELP");
    Expect(HELP);
    const auto help = game->GetCommonDialogs()->GetHelpDialog();
    EXPECT_TRUE(Shown(*help));
    ASSERT_TRUE(RunUntil([this] { return !Menu().GetDimFader().IsFading(); }));
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 135);
    ClickControl(*help, "ID_BACK");
    Expect(MAIN_MENU);
    EXPECT_FALSE(help->IsVisible());

    ClickControl(Menu().GetBottomPanel(), "ID_EXIT");
    ASSERT_TRUE(RunUntil([this] { return Shown(Menu().GetExitDialog()); }));
    ClickControl(Menu().GetExitDialog(), "ID_BACK");
    Expect(MAIN_MENU);
    EXPECT_FALSE(Menu().GetExitDialog().IsVisible());
    EXPECT_FALSE(game_over);

    ClickControl(Menu().GetBottomPanel(), "ID_EXIT");
    ASSERT_TRUE(RunUntil([this] { return Shown(Menu().GetExitDialog()); }));
    ClickControl(Menu().GetExitDialog(), "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return game_over; }, 100));
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 255);
    EXPECT_EQ(Menu()._result, MENU_RESULT_EXIT);
}

// A press on the city leaves for the city view with the menu's music still playing; back
// from it the panels return. The best city goes and comes back through black.
TEST_F(MenuScene, TheCityViewIsLeftToAndReturnedFrom)
{
    StartWithPlayers({"Ann"});
    User()._best_city.constructions["e1_c1"].bought = true; // a best city to show
    Enter();
    ASSERT_TRUE(ovra::engine::media->HasMusic(Menu().GetSoundTheme().GetMusic()));
    ClickAt(512, 300);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_CITY; }));
    EXPECT_TRUE(ovra::engine::media->HasMusic(Menu().GetSoundTheme().GetMusic()));
    ClickAt(512, 300);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    Expect(MAIN_MENU);
    EXPECT_TRUE(Shown(Menu().GetTopPanel()) && Shown(Menu().GetBottomPanel()));

    ClickControl(Menu().GetTopPanel(), "ID_BEST_CITY");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_CITY; }));
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 255);
    Frames(30); // the city fades in, taking no clicks meanwhile
    ClickAt(512, 300);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    EXPECT_GT(Menu().GetBlackFader().GetAlpha(), 200) << "fades in from black";
    Expect(MAIN_MENU);
    EXPECT_EQ(Menu().GetBlackFader().GetAlpha(), 0);
}

// How the menu is entered decides what it brings back.
TEST_F(MenuScene, TheEntryAndThePlayersModeDecideWhatComesBack)
{
    StartWithPlayers({"Ann"});
    struct Case {
        int entry;
        int mode;
        MenuSceneState state;
    };
    for (const Case& c : {Case{MENU_ENTRY_FROM_GAME, GAME_MODE_ADVENTURE, MAIN_MENU},
                          Case{MENU_ENTRY_FROM_GAME, GAME_MODE_NONE, MAIN_MENU},
                          Case{MENU_ENTRY_FROM_GAME, GAME_MODE_TOURNEY, TOURNEY},
                          Case{MENU_ENTRY_FROM_GAME, GAME_MODE_BLITZ, BLITZ},
                          Case{MENU_ENTRY_START, GAME_MODE_EXTRAS, EXTRAS}}) {
        SCOPED_TRACE(testing::Message() << c.entry << " " << c.mode);
        User().SetMode(c.mode, BLITZ_DIFFICULTY_NONE);
        Enter(c.entry);
        Expect(c.state);
        EXPECT_EQ(User()._game_mode, c.state == MAIN_MENU ? GAME_MODE_NONE : c.mode);
        game->SwitchScene(SCENE_CITY, 1); // away, to enter afresh
    }
}

// With the debug keys on, F3 opens the tourney for the player and unlocks its button once.
TEST_F(MenuScene, TheDebugKeyOpensTheTourneyOnce)
{
    StartWithPlayers({"Ann"});
    ovra::engine::values->CreateValue("use_cheats", 1);
    Enter();
    ASSERT_FALSE(User()._trn_is_enabled);
    PressKey(61);
    EXPECT_TRUE(User()._trn_is_enabled);
    EXPECT_TRUE(User()._was_menu_tourney_button_shown);
    // Written at once.
    ASSERT_TRUE(Profiles().SetCurUser("Ann"));
    EXPECT_TRUE(User()._trn_is_enabled);
}

class MenuHints : public MenuScene {
protected:
    std::string UserEvents() const override
    {
        const auto rule = [](const std::string& id, const std::string& scene) {
            return "<UserEvent id='" + id + "' lifespan='game' available_by_default='1'>"
                   "<If type='IF_TEST'/><Then type='THEN_SHOW_HINT' id='HINT_INFO' page='0'" +
                   scene + "/></UserEvent>";
        };
        return rule("menu", " scene='Menu'") + rule("any", "") + rule("game", " scene='Game'");
    }
    static CUserEventDepot& Events() { return *user_event_depot_holder.Get(); }
    static void Queue(const std::string& id) { Events().Fire(*Events().FindEvent(id)); }
    void CloseHint()
    {
        Expect(HINT);
        ASSERT_TRUE(Menu().GetHintDialog());
        ClickControl(*Menu().GetHintDialog(), "ID_OK");
        Expect(MAIN_MENU);
    }
};

// Hints queued for the menu, or for any scene, show one after the other over the dimmed menu,
// each slot freed once its hint is up; one meant for the game is not the menu's.
TEST_F(MenuHints, QueuedHintsShowInTurnAndAreFreed)
{
    StartWithPlayers({"Ann"});
    Enter();
    Queue("game");
    Queue("menu");
    Queue("any");
    ASSERT_EQ(Menu().GetHintsToShow().size(), 2u);
    const int first = Menu().GetHintsToShow().front();
    Expect(HINT);
    EXPECT_EQ(Events().GetHint(static_cast<unsigned>(first)).kind, UserEventHintData::EMPTY);
    EXPECT_EQ(Menu().GetHintsToShow().size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return !Menu().GetDimFader().IsFading(); }));
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 135);
    CloseHint();
    CloseHint();
    EXPECT_TRUE(Menu().GetHintsToShow().empty());
    EXPECT_FALSE(Menu().GetHintDialog());
    EXPECT_EQ(Menu().GetDimFader().GetAlpha(), 0);
}

} // namespace

// A dialog closes over frames (its own closing, the dim clearing under it, the menu's step
// ending): a click on the menu in any of those frames, or after them, acts.
TEST_F(MenuScene, AClickOnTheMenuInAnyFrameAfterADialogsBackButtonActs)
{
    StartWithPlayers({"Ann"});
    Enter();
    const auto& panel = Menu().GetBottomPanel();
    const auto help = game->GetCommonDialogs()->GetHelpDialog();
    const auto options = game->GetCurScene()->FindChild<ovra::AWidgetContainer>("OptionsDialog");
    ASSERT_TRUE(options);
    for (int frames_after_back = 0; frames_after_back < 40; ++frames_after_back) {
        ClickControl(panel, "ID_HELP");
        ASSERT_TRUE(RunUntil([&] { return Menu().GetState() == HELP && Shown(*help); }));
        ClickControl(*help, "ID_BACK");
        Frames(frames_after_back);
        ClickControl(panel, "ID_OPTIONS");
        EXPECT_TRUE(RunUntil([&] { return Menu().GetState() == OPTIONS; }, 300))
            << "a click " << frames_after_back << " frames after the help's back was lost";
        if (HasFailure())
            return;
        ClickControl(*options, "ID_BACK");
        ASSERT_TRUE(RunUntil([&] { return Menu().GetState() == MAIN_MENU; }));
    }
}
