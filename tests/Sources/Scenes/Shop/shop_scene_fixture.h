#pragma once

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/shop_scene.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "scene_ids.h"

#include "buy_button_colors.h"
#include "game/dialog_click.h"
#include "game/running_game_fixture.h"

#include "core/accessors.h"
#include "engine/values.h"
#include "gui/widget/resultable.h"

#include <gtest/gtest.h>

#include <string>

// The whole game over its own data with a player at the start of the adventure; the test
// enters the shop and drives it frame by frame. A test that names its own user events replaces
// the game's rules with them.
class ShopSceneRun : public RunningGameTest {
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
        if (!UserEvents().empty())
            WriteData("Settings/user_events.xml", "<UserEvents>" + UserEvents() + "</UserEvents>");
        PrepareData();
        StartGame([this] { BeforeStartupSteps(); });
        ovra::engine::values->CreateValue("use_cheats", 1);
        CUserProfiles& profiles = *user_profiles_holder.Get();
        profiles.AddUser("Tester", true);
        profiles.SetCurUser("Tester");
        User().SetMode(GAME_MODE_ADVENTURE, 0);
        User().StartAdventure();
    }
    virtual std::string UserEvents() const { return ""; }
    virtual void PrepareData() {}
    // Once the engine stands, before the game's start-up steps.
    virtual void BeforeStartupSteps() {}

    static CUser& User() { return *user_holder.Get(); }
    static CUserEventDepot& Events() { return *user_event_depot_holder.Get(); }
    CShopScene& Shop() const { return *game->GetShopScene(); }
    CCommonDialogs& Common() const { return *game->GetCommonDialogs(); }
    CGameTopPanel& TopPanel() const { return *Common().GetGameTopPanel(); }
    CBottomShopPanel& Panel() const { return *Shop().GetBottomPanel(); }
    std::string Log() const { return Read(SavePath("log.html")).value_or(""); }
    static bool Shown(const ovra::AWidget& widget)
    {
        return widget.GetShowState() == ovra::WIDGET_SHOWN;
    }
    static void Click(ovra::CGuiDialog& dialog, const std::string& id)
    {
        ClickDialogControl(dialog, id);
    }

    // Enters from the menu or the game (0) or from the city (3) and waits for the shop to stop.
    void Enter(int param = 0)
    {
        game->SwitchScene(SCENE_SHOP, param);
        ASSERT_TRUE(RunUntil([this] { return !IsStepRunning(); }));
    }
    bool IsStepRunning() const { return Shop().GetState() == SHOP_STATE_STEP; }
    bool InState(int state) { return RunUntil([&] { return Shop().GetState() == state; }); }
    // A result that the panel or dialog leaves for the shop's next frame.
    static void Answer(ovra::AResultable& dialog, int result) { dialog._result = result; }
    // The shown hint closed with its button; the shop is back when it returns.
    void CloseHint(const char* button = "ID_OK")
    {
        ASSERT_TRUE(InState(SHOP_STATE_HINT));
        Click(*Shop().GetHintDialog(), button);
        ASSERT_TRUE(RunUntil([this] { return Shop().GetState() != SHOP_STATE_STEP &&
                                             Shop().GetState() != SHOP_STATE_HINT; }));
    }
    // The player holds both plans of the first two constructions, can pay for the first and
    // not for the second.
    static void AffordFirstOnly() { AffordTheFirstOfTwoPlans(User()); }
};
