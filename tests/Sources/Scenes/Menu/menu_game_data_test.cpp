#include "saved_games_stub.h"

#include "Scenes/Menu/add_user_dialog.h"
#include "Scenes/Menu/bottom_menu_panel.h"
#include "Scenes/Menu/exit_dialogs.h"
#include "Scenes/Menu/options_dialog.h"
#include "Scenes/Menu/top_menu_panel.h"
#include "Scenes/Menu/user_notice_dialogs.h"
#include "Scenes/Menu/user_select_dialog.h"
#include "User/profiles.h"
#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"

#include "game_engine_fixture.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "engine/cursor.h"
#include "engine/magic.h"
#include "gui/controls/check_box.h"
#include "gui/controls/label_control.h"
#include "gui/controls/track_bar.h"
#include "kernel/audio.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "kernel/log.h"
#include "kernel/window.h"
#include "objects/label.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The game started in the engine over its own data, as the loop starts it, with the menu's
// descriptions at hand.
class MenuGameData : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        StartEngine(MakeGameEngineDesc());
        // As the game does at its start: the menu's data uses the game's own controls too.
        RegisterGameControls(*ovra::engine::controls.get());
        game.emplace();
        game->Start();
        // The effects the panels play, loaded as the start-up steps load them.
        const int effect_files = ovra::engine::magic->OpenScript("Settings/particles.xml");
        ASSERT_EQ(ovra::engine::magic->LoadFiles(effect_files), effect_files);
        menu = new ovra::CXmlFile("Settings/Scenes/Menu/menu.xml", false);
    }
    void TearDown() override
    {
        if (game)
            game->Stop();
        game.reset();
        DestroyUserProfiles();
        GameEngineFixture::TearDown();
    }
    ovra::CXmlNode Node(const std::string& name) const
    {
        return menu->SelectNode("Menu/Dialogs/" + name);
    }

    // The screen with the widgets drawn over black, as 0xRRGGBB rows.
    std::vector<uint32_t> Drawn(const std::vector<ovra::AWidget*>& widgets) const
    {
        auto* device =
            dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
        device->BeginScene(nullptr);
        device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
        for (ovra::AWidget* widget : widgets)
            widget->IRenderableRender();
        const std::vector<uint8_t> bgra = device->ReadPixels(0, 0, 1024, 768);
        device->EndScene();
        std::vector<uint32_t> rgb;
        for (size_t at = 0; at + 3 < bgra.size(); at += 4)
            rgb.push_back(static_cast<uint32_t>(bgra[at + 2]) << 16 |
                          static_cast<uint32_t>(bgra[at + 1]) << 8 | bgra[at]);
        return rgb;
    }

    std::optional<CGame> game;
    ovra::core::ref_ptr<ovra::CXmlFile> menu;
};

// Every panel and dialog of the menu is made from the game's data with the controls it needs,
// of kinds the game defines, and the panels greet the player in white letters on their plate.
TEST_F(MenuGameData, PanelsAndDialogsAreMadeFromTheGamesDataAndGreetThePlayer)
{
    CUserProfiles* profiles =
        user_profiles_holder.Create(0u, SavePath("profiles.xml").c_str(), nullptr, nullptr);
    profiles->SetSerializable(std::make_unique<SavedGamesStub>());
    profiles->AddUser("Tester", false);
    profiles->SetCurUser("Tester");
    const int warnings = ovra::kernel::log->GetCount(2);

    const auto top = boost::make_shared<CTopMenuPanel>(Node("TopMenuPanel"));
    const auto bottom = boost::make_shared<CBottomMenuPanel>(Node("BottomMenuPanel"));
    const std::vector<boost::shared_ptr<ovra::CGuiDialog>> dialogs = {
        boost::make_shared<CUserSelectDialog>(Node("UserSelectDialog")),
        boost::make_shared<CAddUserDialog>(Node("AddUserDialog")),
        boost::make_shared<CAddUserDialog>(Node("NewUserDialog")),
        boost::make_shared<CUserExistsDialog>(Node("UserExistsDialog")),
        boost::make_shared<CDeleteUserDialog>(Node("DeleteUserDialog")),
        boost::make_shared<COptionsDialog>(Node("OptionsDialog")),
        boost::make_shared<CExitDialog>(Node("ExitDialog")),
        boost::make_shared<CAdventureRestartDialog>(Node("AdventureRestartFailDialog")),
        boost::make_shared<CAdventureRestartDialog>(Node("AdventureRestartCompleteDialog")),
    };
    for (const auto& dialog : dialogs) {
        dialog->ShowNow();
        dialog->IUpdatableUpdate(0.01f);
        EXPECT_TRUE(dialog->GetChildren().size() > 1) << dialog->GetId();
    }
    EXPECT_EQ(ovra::kernel::log->GetCount(2), warnings) << "no kind or text missing" << Read(SavePath("log.html")).value_or("");

    top->UpdateUserInfo();
    bottom->Refresh();
    top->IUpdatableUpdate(0.01f);
    bottom->IUpdatableUpdate(0.01f);
    const std::vector<uint32_t> screen = Drawn({top.get(), bottom.get()});
    const auto at = [&](int x, int y) { return screen[static_cast<size_t>(y * 1024 + x)]; };
    int white = 0;
    for (int y = 20; y < 44; ++y)
        for (int x = 24; x < 300; ++x)
            white += at(x, y) == 0xFFFFFFu;
    EXPECT_GT(white, 100) << "the greeting";
    EXPECT_NE(at(600, 30), 0u) << "the top plate";
    EXPECT_NE(at(80, 728), 0u) << "the play button";
    const uint32_t lock = at(282, 722); // the padlock's golden body, on the button's corner
    EXPECT_GT((lock >> 16) & 0xFF, 0xA0u) << std::hex << lock;
    EXPECT_LT(lock & 0xFF, 0x60u) << std::hex << lock;
}

// The shipped settings name no version of their own, so the top panel shows no version line
// rather than a made-up number.
TEST_F(MenuGameData, TheTopPanelShowsNoVersionTheBuildsSettingsDoNotName)
{
    const auto top = boost::make_shared<CTopMenuPanel>(Node("TopMenuPanel"));
    EXPECT_FALSE(top->GetChild("ID_VERSION")->IsVisible());
}

// The options act on the audio device, the cursor and the window, and the game keeps them in
// the user's settings when it stops.
TEST_F(MenuGameData, OptionsActAtOnceAndAreKeptInTheUserSettings)
{
    const auto options = boost::make_shared<COptionsDialog>(Node("OptionsDialog"));
    const auto music = options->GetChild<ovra::CGuiTrackBar>("ID_MUSIC");
    const auto sound = options->GetChild<ovra::CGuiTrackBar>("ID_SOUND");
    const auto cursor = options->GetChild<ovra::CGuiCheckBox>("ID_CUSTOM_CURSOR");
    const auto windowed = options->GetChild<ovra::CGuiCheckBox>("ID_WINDOWED");
    ASSERT_TRUE(ovra::kernel::window->IsWindowed());
    options->ShowNow();
    EXPECT_EQ(music->GetValue(), ovra::kernel::audio->GetMusicVolume());
    EXPECT_EQ(sound->GetValue(), ovra::kernel::audio->GetSoundVolume());
    EXPECT_EQ(cursor->IsChecked(), ovra::engine::cursor->IsCustomCursor());
    EXPECT_TRUE(windowed->IsChecked());

    music->SetValue(20);
    sound->SetValue(35);
    cursor->SetChecked(!cursor->IsChecked());
    EXPECT_EQ(ovra::kernel::audio->GetMusicVolume(), 20) << "at once";
    EXPECT_EQ(ovra::kernel::audio->GetSoundVolume(), 35);
    EXPECT_EQ(ovra::engine::cursor->IsCustomCursor(), cursor->IsChecked());
    const bool drawn_cursor = cursor->IsChecked();

    windowed->SetChecked(false);
    windowed->SetChecked(true);
    windowed->SetChecked(false);
    options->IUpdatableUpdate(0.01f);
    EXPECT_TRUE(ovra::kernel::window->IsWindowed()) << "only when the dialog closes";
    options->Hide();
    EXPECT_FALSE(ovra::kernel::window->IsWindowed());

    // Switched back elsewhere while the dialog is open: the box follows, and closing keeps it.
    options->ShowNow();
    ovra::kernel::window->SetWindowed(true);
    options->IUpdatableUpdate(0.01f);
    EXPECT_TRUE(windowed->IsChecked());
    options->Hide();
    EXPECT_TRUE(ovra::kernel::window->IsWindowed());

    game->Stop();
    game.reset();
    const std::optional<std::string> config = Read(SavePath("config.xml"));
    ASSERT_TRUE(config);
    EXPECT_NE(config->find(std::string("<Config mus_vol=\"20\" snd_vol=\"35\" custom_cursor=\"") +
                           (drawn_cursor ? "1" : "0") + "\" windowed=\"1\""),
              std::string::npos)
        << *config;
}

} // namespace
