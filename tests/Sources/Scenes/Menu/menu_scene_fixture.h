#pragma once

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Menu/menu_scene.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game_save_tree.h"
#include "scene_ids.h"

#include "game/running_game_fixture.h"

#include "gui/controls/base_button.h"
#include "gui/controls/button_group.h"
#include "gui/controls/label_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The game over its own data with the players the test names, entering the main menu as the
// application enters it, driven by clicks and keys.
class MenuScene : public RunningGameTest {
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
        WriteData("Settings/user_events.xml", "<UserEvents>" + UserEvents() + "</UserEvents>");
    }
    virtual std::string UserEvents() const { return ""; }

    // The players, saved; the first is current.
    void StartWithPlayers(const std::vector<std::string>& names)
    {
        StartGame();
        for (const std::string& name : names)
            ASSERT_TRUE(Profiles().AddUser(name, true));
        if (!names.empty()) {
            ASSERT_TRUE(Profiles().SetCurUser(names.front()));
        }
    }
    void Enter(int entry = MENU_ENTRY_START)
    {
        ASSERT_TRUE(game->SwitchScene(SCENE_MENU, entry));
        ASSERT_TRUE(RunUntil([this] { return Menu().GetState() != STEP_RUNNING; }));
    }
    // Runs until the menu settles in the state.
    void Expect(MenuSceneState state)
    {
        EXPECT_TRUE(RunUntil([&] { return Menu().GetState() == state; }))
            << "state " << Menu().GetState();
    }

    // The point (x, y), drawn as `lit` before a dialog opened beside it, is drawn darker now
    // that the dialog's dim lies over it: each channel at most two thirds of what it was.
    void ExpectDimmed(int x, int y, uint32_t lit)
    {
        const uint32_t dimmed = Drawn(x, y);
        int lit_sum = 0;
        for (int shift : {16, 8, 0}) {
            lit_sum += static_cast<int>((lit >> shift) & 0xFF);
            EXPECT_LT((dimmed >> shift) & 0xFF, ((lit >> shift) & 0xFF) * 2 / 3 + 1)
                << std::hex << lit << " under the dialog " << dimmed;
        }
        EXPECT_GT(lit_sum, 96) << "the point shows something before: " << std::hex << lit;
    }
    // Whether (x, y) lies beside the rectangle, outside it.
    static bool Beside(const ovra::core::rect& area, int x, int y)
    {
        return x < area.left || x >= area.right || y < area.top || y >= area.bottom;
    }

    CMenuScene& Menu() const { return *game->GetMenuScene(); }
    static CUserProfiles& Profiles() { return *user_profiles_holder.Get(); }
    static CUser& User() { return *user_holder.Get(); }
    static bool Shown(const ovra::AWidget& widget)
    {
        return widget.GetShowState() == ovra::WIDGET_SHOWN;
    }
    std::string Greeting() const
    {
        ovra::CLabel& label = Menu().GetTopPanel().GetChild<ovra::CGuiLabel>("ID_WELCOME")->GetLabel();
        label.UpdateBounds();
        return label.GetFormattedText();
    }
    std::string SavedProfiles() const { return Read(SavePath("profiles.xml")).value_or(""); }
    // As the next start finds the save folder: the players' file read again from the disk, and
    // the game attached to it as the start-up attaches it.
    void ReadProfilesAgain()
    {
        DestroyUserProfiles();
        user_profiles_holder.Create(0u, SavePath("profiles.xml").c_str(), nullptr, nullptr);
        Profiles().SetSerializable(MakeGameSerializer(0, *game));
        Profiles().LoadCurUser();
    }
    // The text of a dialog's "ID_TEXT" label as it shows.
    static std::string TextOf(const ovra::AWidgetContainer& dialog)
    {
        ovra::CLabel& label = dialog.GetChild<ovra::CGuiLabel>("ID_TEXT")->GetLabel();
        label.UpdateBounds();
        return label.GetFormattedText();
    }
    // Quit in the question about a save: the game ends as its exit ends it, and the players'
    // file is as it was.
    void QuitFromTheSaveQuestion(const std::string& file)
    {
        ClickControl(Menu().GetUnreadGameDialog(), "ID_QUIT");
        ASSERT_TRUE(RunUntil([this] { return game_over; }, 100));
        EXPECT_EQ(Menu()._result, MENU_RESULT_EXIT);
        game->Stop();
        game.reset();
        EXPECT_EQ(SavedProfiles(), file);
    }
    CSaveNoticeDialog& SaveNotice() const
    {
        return *game->GetCommonDialogs()->GetSaveNoticeDialog();
    }
    void OpenPlayers()
    {
        ClickControl(Menu().GetTopPanel(), "ID_CHANGE_USER");
        Expect(USER_SELECT);
    }
    // The list's add dialog, opened from the menu, confirming the name it suggests, "Player".
    void ConfirmTheSuggestedNewPlayer()
    {
        OpenPlayers();
        ClickControl(Menu().GetUserSelectDialog(), "ID_NEW");
        Expect(ADD_USER);
        PressKey(13); // Enter
        Type("\r");
    }
    // Clicks the player's name in the list of players, where it shows.
    void ChoosePlayer(const std::string& name)
    {
        const auto list = Menu().GetUserSelectDialog().GetChild<ovra::CGuiButtonGroup>("ID_USERS");
        for (const auto& item : list->GetItems())
            if (item.caption == name) {
                const ovra::core::point place = item.button->GetPosition();
                ClickAt(static_cast<int>(place.x) + 10, static_cast<int>(place.y) + 10);
                return;
            }
        ADD_FAILURE() << name << " is not listed";
    }
};
