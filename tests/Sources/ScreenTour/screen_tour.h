// The screen tour's fixture: the game running in-process over its own data, driven through its
// own input, and each screen it reaches written as a PNG file under "screen-tour" of the build
// folder (a folder for each tour), so that anyone can look at the whole game after a build.
// Each tour reaches its screens as a player reaches them, from the main menu through its steps.
#pragma once

#include "icon_contrast.h"
#include "text_contrast.h"

#include "Scenes/City/city_scene.h"
#include "Scenes/Common/arrow_hint_dialog.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/game_scene.h"
#include "Scenes/Game/tourney_end_dialogs.h"
#include "Scenes/Intro/intro_dialog.h"
#include "Scenes/Intro/intro_timeline.h"
#include "Scenes/Menu/add_user_dialog.h"
#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/blitz_small_dialogs.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/menu_scene.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/game_complete_dialog.h"
#include "Scenes/Shop/plan_build_dialog.h"
#include "Scenes/Shop/shop_scene.h"
#include "Scenes/Splash/init_dialog.h"
#include "Scenes/Splash/splash_dialog.h"
#include "Scenes/Splash/splash_scene.h"
#include "Scenes/Trophies/gui_trophy.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "scene_ids.h"

#include "game/running_game_fixture.h"

#include "gui/controls/page_control.h"
#include "gui/controls/progress_bar.h"
#include "gui/widget/scene.h"
#include "gui/widget/widget_container.h"

#include <imaging/encode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace screen_tour {

namespace fs = std::filesystem;

inline fs::path TourFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "screen-tour";
}

// A file name's part from a dialog's id: "ID_EXIT_DIALOG" gives "exit_dialog".
inline std::string FileNamePart(std::string id)
{
    if (id.rfind("ID_", 0) == 0)
        id.erase(0, 3);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) {
        return std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
    });
    return id;
}

// The colours a screen shows, up to a few: a screen of one colour shows nothing.
inline std::size_t Colours(const imaging::Image& screen)
{
    std::set<uint32_t> seen;
    for (std::size_t at = 0; at + 3 < screen.pixels.size() && seen.size() < 16; at += 4 * 97)
        seen.insert(static_cast<uint32_t>(screen.pixels[at]) << 16 |
                    static_cast<uint32_t>(screen.pixels[at + 1]) << 8 | screen.pixels[at + 2]);
    return seen.size();
}

// The scene's child of type T once it is fully shown; null before.
template <class T>
const T* FullyShown(const ovra::AScene& scene)
{
    for (const auto& child : scene.GetChildren())
        if (const auto* dialog = dynamic_cast<const T*>(child.get());
            dialog && dialog->GetShowState() == ovra::WIDGET_SHOWN)
            return dialog;
    return nullptr;
}

class ScreenTour : public RunningGameTest {
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
        _folder = TourFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }

    // The screen as it is drawn now, written under the name (numbered when it comes again).
    void Capture(std::string name)
    {
        if (const int seen = ++_names[name]; seen > 1)
            name += "_" + std::to_string(seen);
        const imaging::Image screen = DrawnScreen();
        std::string error;
        EXPECT_TRUE(imaging::save_png((_folder / (name + ".png")).string(), screen, error))
            << name << ": " << error;
        EXPECT_GT(Colours(screen), 1u) << name << " shows nothing";
        ExpectReadableTexts(screen, name);
        written.push_back(name);
    }

    // Every text and every small picture of the screen stands out from what lies behind it.
    void ExpectReadableTexts(const imaging::Image& screen, const std::string& name)
    {
        const ovra::AScene* scene = game->GetCurScene();
        if (!scene)
            return;
        std::vector<DrawnText> texts = ReadableTexts(*scene);
        if (const auto* city = dynamic_cast<const CCityScene*>(scene);
            city && city->GetClickLabel())
            texts.push_back({city->GetClickLabel()->GetFormattedText(), city->GetClickLabel()});
        std::string faint;
        for (const std::string& fault : FaintTexts(screen, texts))
            faint += fault + "\n";
        // The help's, the tips' and the diary's pages show the field's balls and cells and the
        // town's buildings as their scenes draw them: pictures of those, not signs of their own.
        const std::vector<const ovra::SSpriteDesc*> scene_sprites = ScenePictureSprites();
        const PictureParts scene_pictures = [&scene_sprites](const ovra::AWidget& part) {
            return ShowsOneOf(part, scene_sprites);
        };
        for (const std::string& fault : FaintIcons(screen, SeenIcons(*scene, scene_pictures)))
            faint += fault + "\n";
        EXPECT_EQ(faint, "") << name;
    }

    // The splash screen once it has faded in, and the loading screen with its bar half full.
    void StartThroughSplash()
    {
        const CSplashDialog* splash_seen = nullptr;
        bool loading_seen = false;
        StartGameThroughSplash([&](const CSplashScene& splash) {
            if (const auto* screen = FullyShown<CSplashDialog>(splash);
                screen && screen != splash_seen) {
                splash_seen = screen;
                Capture("splash");
            }
            const auto* loading = FullyShown<CInitDialog>(splash);
            const auto bar =
                loading ? loading->FindChild<ovra::CGuiProgressBar>("ID_PROGRESS") : nullptr;
            if (bar && !loading_seen && bar->GetProgress() >= 0.5f) {
                loading_seen = true;
                Capture("loading");
            }
        });
        EXPECT_TRUE(splash_seen && loading_seen) << "the splash and loading screens";
    }

    // The intro as the menu's play opens it before a player's first adventure, once its first
    // line is typed, and at its town page; skipped, and the epoch selector it leads to, drawn and closed by its back
    // button.
    void VisitIntro()
    {
        constexpr int escape = 1;
        constexpr float first_line_typed = 4.0f;
        const CCommonDialogs& dialogs = *game->GetCommonDialogs();
        ClickControl(*game->GetMenuScene()->GetChild<ovra::AWidgetContainer>("BottomMenuPanel"),
                     "ID_PLAY");
        ASSERT_TRUE(RunUntil([&] {
            const auto intro = dialogs.GetIntroDialog();
            return intro && intro->GetTimeline().GetTime() >= first_line_typed;
        })) << "no intro";
        Capture("intro");
        // The second page, the village grown into a town, once its line is typed.
        constexpr float town_line_typed = 9.0f;
        ASSERT_TRUE(RunUntil([&] {
            return dialogs.GetIntroDialog()->GetTimeline().GetTime() >= town_line_typed;
        })) << "the intro's town page";
        Capture("intro-town");
        PressKey(escape);
        const auto selector = dialogs.GetEpochSelectorDialog();
        EXPECT_TRUE(RunUntil([&] { return selector->GetShowState() == ovra::WIDGET_SHOWN; }));
        Frames(10);
        Capture("menu-epoch_selector");
        ExpectMenuIn(EPOCH_SELECTOR, "the epoch selector");
        ClickControl(*selector, "ID_BACK");
        ExpectMenuIn(MAIN_MENU, "the epoch selector closed");
    }

    // The help as the menu's help button opens it, each page turned to by its next button, and
    // closed by its back button.
    void PlayHelp()
    {
        const auto help = game->GetCommonDialogs()->GetHelpDialog();
        ClickControl(*game->GetMenuScene()->GetChild<ovra::AWidgetContainer>("BottomMenuPanel"),
                     "ID_HELP");
        ASSERT_TRUE(RunUntil([&] { return help->GetShowState() == ovra::WIDGET_SHOWN; }))
            << "no help";
        const auto pages = help->FindChild<ovra::CGuiPageControl>("ID_PAGES");
        ASSERT_TRUE(pages);
        Frames(15); // the menu dims below it
        for (uint32_t page = 0; page < pages->GetPageCount(); ++page) {
            ASSERT_EQ(pages->GetCurrentIndex(), page);
            Frames(5);
            Capture("menu-help_" + FileNamePart(pages->GetCurrentPage()->GetId()));
            if (page + 1 < pages->GetPageCount())
                ClickControl(*help, "ID_NEXT_PAGE");
        }
        ClickControl(*help, "ID_BACK");
        EXPECT_TRUE(RunUntil([&] {
            return !help->IsVisible() && game->GetMenuScene()->GetState() != STEP_RUNNING;
        }));
    }

    // The shop as a player opens its parts: the first slot's plan puzzle, bought and left by its
    // back button; then the help boxes the pointer over the slot opens: the plan's, and once
    // the player holds the plan the building's.
    void PlayShop()
    {
        const ovra::AScene& shop = *game->GetCurScene();
        const CBottomShopPanel* panel = nullptr;
        for (const auto& child : shop.GetChildren())
            if (const auto* found = dynamic_cast<const CBottomShopPanel*>(child.get()))
                panel = found;
        ASSERT_NE(panel, nullptr);

        const CEpochsDepot& epochs = *epochs_depot_holder.Get();
        for (int resource = 1; resource <= 4; ++resource)
            User().AddCounter(resource, epochs.GetPlanAccessAmount(0, resource));
        Frames(20);
        CloseHints(); // the first plan's hint, which a player closes before buying it
        ClickControl(*panel, "ID_GET_PLAN_0");
        const CPlanBuildDialog* puzzle = nullptr;
        EXPECT_TRUE(RunUntil([&] { return (puzzle = FullyShown<CPlanBuildDialog>(shop)); }))
            << "no plan puzzle";
        if (puzzle) {
            Frames(10);
            Capture("shop-plan_puzzle");
            ClickControl(*puzzle, "ID_BACK");
            EXPECT_TRUE(RunUntil([&] { return !puzzle->IsVisible(); }));
        }

        HoverShopSlot(*panel, 0, "shop-plan_help");
        User().GivePlan(epochs_depot_holder.Get()->GetConstruction(0).id);
        HoverShopSlot(*panel, 0, "shop-building_help");
        input->MoveTo(0, 0);
        Frames(10);
    }

    // The pointer over the shop panel's slot until its help box is up with what the plan or the
    // building asks, drawn under the name.
    void HoverShopSlot(const ovra::AWidgetContainer& panel, unsigned slot, const std::string& name)
    {
        const ovra::core::rect icon =
            panel.GetChild("ID_ICON_" + std::to_string(slot))->GetBounds();
        input->MoveTo(0, 0);
        Frames(10);
        input->MoveTo(static_cast<int>((icon.left + icon.right) / 2),
                      static_cast<int>((icon.top + icon.bottom) / 2));
        Frames(20);
        Capture(name);
    }

    // The pointer resting on a control of the scene's dialog, until its hover hint is up.
    void HoverHint(const std::string& dialog_id, const std::string& control_id,
                   const std::string& name)
    {
        const auto dialog = game->GetCurScene()->FindChild<ovra::AWidgetContainer>(dialog_id);
        ASSERT_TRUE(dialog) << dialog_id;
        const ovra::core::rect bounds = dialog->GetChild(control_id)->GetBounds();
        input->MoveTo(static_cast<int>((bounds.left + bounds.right) / 2),
                      static_cast<int>((bounds.top + bounds.bottom) / 2));
        Frames(20); // the hold that opens the hint, and its fade
        Capture(name);
        input->MoveTo(0, 0);
        Frames(10);
    }

    // The hints the game's events opened close by their buttons, as a player closes them, so
    // that the scene goes on as it does after a hint.
    void CloseHints()
    {
        for (const char* id :
             {"InfoHintDialog", "CityHintDialog", "GameModeHintDialog", "ArrowHintDialog"})
            if (const auto hint = game->GetCurScene()->FindChild<ovra::AWidgetContainer>(id);
                hint && hint->IsVisible()) {
                ClickControl(*hint, hint->FindChild("ID_OK") ? "ID_OK" : "ID_CONTINUE");
                EXPECT_TRUE(RunUntil([&] { return !hint->IsVisible(); }, 100)) << id;
            }
    }

    static CUser& User() { return *user_holder.Get(); }
    CMenuScene& Menu() { return *game->GetMenuScene(); }

    // The menu scene in the state, its dialogs settled.
    void ExpectMenuIn(MenuSceneState state, const std::string& name)
    {
        EXPECT_TRUE(RunUntil([&] {
            return game->GetCurSceneId() == SCENE_MENU && Menu().GetState() == state;
        })) << name
            << ": scene " << game->GetCurSceneId() << ", menu state "
            << (game->GetCurSceneId() == SCENE_MENU ? Menu().GetState() : -1);
        Frames(20); // the last fades of its dialogs
    }

    // The pause dialog of the game in play, as the time panel's menu button opens it.
    CPauseDialog& OpenPause(const std::string& name)
    {
        const auto time_panel =
            game->GetCurScene()->FindChild<ovra::AWidgetContainer>("TimePanel");
        EXPECT_TRUE(time_panel) << name;
        if (time_panel)
            ClickControl(*time_panel, "ID_MENU");
        CPauseDialog& pause = *game->GetCommonDialogs()->GetPauseDialog();
        EXPECT_TRUE(RunUntil([&] { return pause.GetShowState() == ovra::WIDGET_SHOWN; })) << name;
        Frames(30); // the field folds away under it
        return pause;
    }

    // Out of the shop to the main menu, through the top bar's home button and the pause dialog
    // it opens.
    void LeaveShopToMainMenu()
    {
        CloseHints();
        const auto top_bar =
            game->GetCurScene()->FindChild<ovra::AWidgetContainer>("GameTopPanel");
        ASSERT_TRUE(top_bar);
        ClickControl(*top_bar, "ID_MENU");
        CPauseDialog& pause = *game->GetCommonDialogs()->GetPauseDialog();
        EXPECT_TRUE(RunUntil([&] { return pause.GetShowState() == ovra::WIDGET_SHOWN; }))
            << "the shop's pause";
        ClickControl(pause, "ID_MENU");
        ExpectMenuIn(MAIN_MENU, "the main menu");
    }

    std::vector<std::string> written;
    const fs::path& Folder() const { return _folder; }

private:
    fs::path _folder; // this tour's screens
    std::map<std::string, int> _names;
};

} // namespace screen_tour
