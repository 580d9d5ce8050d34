#include "Scenes/Common/arrow_hint_dialog.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/hint_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/avail_move_hint.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/adventure_dialogs.h"
#include "Scenes/Game/adventure_level_complete_dialog.h"
#include "Scenes/Game/blitz_dialogs.h"
#include "Scenes/Game/blitz_top_panel.h"
#include "Scenes/Game/bonus_game_panel.h"
#include "Scenes/Game/extras_dialogs.h"
#include "Scenes/Game/game_scene.h"
#include "Scenes/Game/settled_saves.h"
#include "Scenes/Game/time_game_panel.h"
#include "Scenes/Game/tourney_end_dialogs.h"
#include "Scenes/Game/tourney_level_complete_dialog.h"
#include "Scenes/Game/tourney_top_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game.h"
#include "game_controls.h"
#include "game_engine_desc.h"
#include "game_save_tree.h"
#include "scene_ids.h"
#include "screen_fader.h"

#include "engine_cells.h"
#include "fake_input.h"
#include "game/test_players.h"
#include "game_engine_fixture.h"
#include "report_recorder.h"
#include "stepped_loop.h"
#include "test_sounds.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "engine/media.h"
#include "engine/values.h"
#include "gui/controls/control.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/progress_bar.h"
#include "gui/controls/winder.h"
#include "gui/widget/gui_dialog.h"
#include "gui/widget/gui_dialog_ex.h"
#include "kernel/audio/impl/bass_audio24.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "kernel/input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.05f;

// A level of width x height cells: a generator row on top, one puzzle tile in the middle, so
// the level is won only when that tile breaks. The tile takes many hits, so that no move a test
// plays wins the level by the chance of its cascade; the tests win with the debug key.
constexpr int kPuzzleLayers = 12;

std::string LevelText(int width, int height, float play_time)
{
    std::string puzzles;
    for (int layer = 0; layer < kPuzzleLayers; ++layer)
        puzzles += "<Puzzle tile=\"1\"/>";
    std::string text = "<Level><Settings play_time=\"" + std::to_string(play_time) +
                       "\" allow_ball_types=\"4\"/><Puzzles>" + puzzles + "</Puzzles>"
                       "<Field width=\"" + std::to_string(width) + "\" height=\"" +
                       std::to_string(height) + "\" pos_x=\"320\" pos_y=\"216\">";
    const std::string puzzle_count = " puzzle_count=\"" + std::to_string(kPuzzleLayers) + "\"";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            text += "<Cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                    "\"><Tile type=\"0\"" +
                    (x == width / 2 && y == height / 2 ? puzzle_count : "") +
                    "/><Ball active=\"1\"" + (y == 0 ? " generator=\"1\"" : "") + "/></Cell>";
    return text + "</Field></Level>";
}

// The game in the engine over its own data, with the debug keys on, its own user events, two
// small levels and a player in the adventure; the test enters the game scene and drives it
// frame by frame with a scripted keyboard and a stepped clock.
class GameSceneRun : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        WriteData("Settings/user_events.xml", "<UserEvents>" + UserEvents() + "</UserEvents>");
        WriteData("Settings/Scenes/Game/Levels/level_1.xml", LevelText(6, 6, 45.0f));
        WriteData("Settings/Scenes/Game/Levels/level_2.xml", LevelText(5, 7, 60.0f));
        PrepareData();
        StartEngine(MakeGameEngineDesc());
        BeforeStartupSteps();
        RegisterGameControls(*ovra::engine::controls.get());
        ovra::engine::values->CreateValue("use_cheats", 1);
        loop.emplace();
        game.emplace();
        for (int step = 0; step < game->GetStepCount(); ++step)
            game->InitStep(step);
        // The player starts at the first of the game's epochs.
        if (!epochs_depot_holder.Get())
            CreateEpochsDepot("Settings/Scenes/Shop/epochs.xml");
        CUserProfiles& profiles = *user_profiles_holder.Get();
        profiles.AddUser("Tester", true);
        profiles.SetCurUser("Tester");
        User().SetMode(GAME_MODE_ADVENTURE, 0);
        User().StartAdventure();
        input.emplace();
    }
    void TearDown() override
    {
        if (game)
            game->Stop();
        game.reset();
        input.reset();
        loop.reset();
        DestroyUserProfiles();
        GameEngineFixture::TearDown();
    }
    virtual std::string UserEvents() const { return ""; }
    // Changes the data the engine reads as it starts.
    virtual void PrepareData() {}
    // Runs once the engine stands, before the game's start-up steps.
    virtual void BeforeStartupSteps() {}

    static CUser& User() { return *user_holder.Get(); }
    CGameScene& Scene() const { return *game->GetGameScene(); }
    PlayingLevelData& Adventure() const
    {
        return Scene().GetLevels().Get(CGameSceneLevels::ADVENTURE);
    }
    CCommonDialogs& Common() const { return *Scene().GetCommonDialogs(); }

    void Enter()
    {
        game->SwitchScene(SCENE_GAME, 0);
        ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    }
    void Frame()
    {
        _time_ms += static_cast<int>(kFrame * 1000.0f);
        loop->SetTime(_time_ms);
        loop->SetDeltaTime(kFrame);
        loop->NextFrame();
        game->ProcessInput(kFrame);
        game->Update(kFrame);
        // The sounds queued in the frame play after its update, as the loop plays them.
        ovra::engine::media_internal->Update();
        if (IsDialogMoving())
            Draw();
        input->NextFrame();
    }
    bool RunUntil(const std::function<bool()>& done, int max_frames = 2000)
    {
        for (int frame = 0; frame < max_frames; ++frame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            Frame();
    }
    void PressKey(int key)
    {
        input->SetKey(key, true);
        Frame();
        input->SetKey(key, false);
        Frame();
    }
    static void Click(ovra::CGuiDialog& dialog, const std::string& id)
    {
        dialog.OnControlClick(static_cast<ovra::CGuiControl*>(dialog.FindChild(id).get()));
    }
    static bool Shown(const ovra::AWidget& widget)
    {
        return widget.GetShowState() == ovra::WIDGET_SHOWN;
    }
    // A dialog of the scene opens or closes: its transition steps as it is drawn.
    bool IsDialogMoving() const
    {
        if (game->GetCurSceneId() != SCENE_GAME)
            return false;
        for (const auto& child : Scene().GetChildren())
            if (dynamic_cast<const ovra::CGuiDialogEx*>(child.get()) &&
                (child->IsShowing() || child->IsHiding()))
                return true;
        return false;
    }
    // The scene drawn over black, as the loop draws it each frame (the dialogs' transitions
    // step as they are drawn); the pixels read back as 0xRRGGBB.
    std::vector<uint8_t> Draw(int x = 0, int y = 0)
    {
        auto* device =
            dynamic_cast<ovra::kernel_impl::CDx9Graphics*>(ovra::kernel::graphics.operator->());
        device->BeginScene(nullptr);
        device->Clear(0xFF000000u, ovra::CLEAR_COLOR);
        game->Render();
        std::vector<uint8_t> bgra = device->ReadPixels(x, y, 1, 1);
        device->EndScene();
        return bgra;
    }
    uint32_t Drawn(int x, int y)
    {
        const std::vector<uint8_t> bgra = Draw(x, y);
        return static_cast<uint32_t>(bgra[2]) << 16 | static_cast<uint32_t>(bgra[1]) << 8 |
               bgra[0];
    }
    static std::string Text(ovra::CGuiLabel& label)
    {
        label.GetLabel().UpdateBounds(); // formats the text
        return label.GetLabel().GetFormattedText();
    }
    std::string FieldDump() const
    {
        std::string text;
        LevelPlayStatistics statistics;
        Scene().GetField().SaveLevel(text, statistics);
        return text;
    }
    // The player waits with the mouse over the field until a move is hinted, then makes it:
    // the field is busy with it when this returns.
    void MakeHintedMove()
    {
        CGameField& field = Scene().GetField();
        const ovra::core::point middle = level_depot_holder.Get()->GetCellCenter(14);
        input->MoveTo(static_cast<int>(middle.x), static_cast<int>(middle.y));
        ASSERT_TRUE(RunUntil([&] { return field.GetMoveHint().GetHintedPair().first != -1; }));
        const auto [from, to] = field.GetMoveHint().GetHintedPair();
        for (int cell : {from, to}) {
            const ovra::core::point at = level_depot_holder.Get()->GetCellCenter(cell);
            input->MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
            Frame();
            input->SetButton(0, true);
            Frame();
            input->SetButton(0, false);
            Frame();
        }
        ASSERT_TRUE(RunUntil([&] { return !field.IsIdle(); }, 20));
    }
    // A click of the left button at the point, the pointer resting there a frame first.
    void ClickAt(const ovra::core::point& at)
    {
        input->MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        Frame();
        input->SetButton(ovra::MOUSE_LEFT, true);
        Frame();
        input->SetButton(ovra::MOUSE_LEFT, false);
        Frame();
    }
    void ClickCell(int cell) { ClickAt(level_depot_holder.Get()->GetCellCenter(cell)); }
    // Runs the clock out with the debug key that takes 20 s at a time.
    void RunTimeOut()
    {
        while (Adventure().play_timer._time_left > 0.0f)
            PressKey(ovra::KEY_PAGE_DOWN);
    }

    std::optional<SteppedLoop> loop;
    std::optional<CGame> game;
    std::optional<ovra::test::FakeInput> input;

private:
    int _time_ms = 0;
};

TEST_F(GameSceneRun, LevelOneOpensWithItsPanelsAndItsClockStandsStillInThePauseAndHelp)
{
    game->SwitchScene(SCENE_GAME, 0);
    EXPECT_LT(Drawn(512, 384) & 0xF0F0F0u, 0x101010u); // black until the level fades in
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_ADVENTURE, 0), 1u);
    EXPECT_TRUE(User().IsPlayingLevel(GAME_MODE_ADVENTURE, 0));
    EXPECT_FLOAT_EQ(Adventure().play_timer._time_max, 45.0f);

    // The field's balls over the middle, the time bar and the bonus column beside it, the top
    // panel's bar: none of them black, and the field not the background's sky either.
    const uint32_t sky = Drawn(8, 300);
    EXPECT_NE(sky, 0u);
    EXPECT_NE(Drawn(320 + 24, 216 + 24 + 48), sky);
    EXPECT_NE(Drawn(372, 729), Drawn(372, 760)); // the time bar
    EXPECT_NE(Drawn(60, 20), sky);               // the top panel

    const float before = Adventure().play_timer._play_time;
    Frames(10);
    EXPECT_NEAR(Adventure().play_timer._play_time - before, 10 * kFrame, 1e-3f);

    PressKey(ovra::KEY_ESCAPE);
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
    EXPECT_TRUE(Shown(*Scene().GetCommonDialogs()->GetPauseDialog()));
    const float paused = Adventure().play_timer._play_time;
    Frames(30);
    EXPECT_EQ(Adventure().play_timer._play_time, paused);
    Click(*Common().GetPauseDialog(), "ID_BACK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    Frames(5);
    EXPECT_GT(Adventure().play_timer._play_time, paused);

    // The time panel's help button opens the help over the level, which stands still; its back
    // returns to play.
    Click(Scene().GetTimePanel(), "ID_HELP");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HELP; }));
    EXPECT_TRUE(Shown(*Common().GetHelpDialog()));
    const float in_help = Adventure().play_timer._play_time;
    Frames(10);
    EXPECT_EQ(Adventure().play_timer._play_time, in_help);
    Click(*Common().GetHelpDialog(), "ID_BACK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_FALSE(Common().GetHelpDialog()->IsVisible());
}

// Escape pressed while the level comes in pauses as soon as play begins; the help opened from
// the pause goes back to the pause, and the pause back to play.
TEST_F(GameSceneRun, EscapeWhileTheLevelComesInPausesAndHelpGoesBackToThePause)
{
    game->SwitchScene(SCENE_GAME, 0);
    ASSERT_TRUE(
        RunUntil([this] { return Scene().GetField().GetShowState() == ovra::WIDGET_SHOWING; }));
    PressKey(ovra::KEY_ESCAPE);
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
    EXPECT_TRUE(Shown(*Common().GetPauseDialog()));

    Click(*Common().GetPauseDialog(), "ID_HELP");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HELP; }));
    Click(*Common().GetHelpDialog(), "ID_BACK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
    EXPECT_TRUE(Shown(*Common().GetPauseDialog()));
    EXPECT_FALSE(Common().GetHelpDialog()->IsVisible());
    Click(*Common().GetPauseDialog(), "ID_BACK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
}

// The debug key F8 empties the lives and the clock; the richest resource then buys 60 s,
// which the level's 45 s of full time caps.
TEST_F(GameSceneRun, ATimeOutOffersExtraTimeOnTheRichestResourceUpToTheFullTime)
{
    Enter();
    User().AddCounter(1, 600);
    User().AddCounter(2, 900);
    PressKey(ovra::KEY_F8);
    EXPECT_EQ(User().GetCounter(COUNTER_LIVES), 0);
    CAdventureBuyExtraTimeDialog& offer = *Scene().GetBuyExtraTimeDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(offer); }));
    const auto pages = offer.GetChild<ovra::CGuiPageControl>("ID_PAGES");
    EXPECT_EQ(pages->GetCurrentIndex(), 1u);
    EXPECT_EQ(Text(*pages->GetCurrentPage()->GetChild<ovra::CGuiLabel>("ID_PRICE_LABEL")),
              "Price: 150 crystal");
    EXPECT_EQ(Text(*offer.GetChild<ovra::CGuiLabel>("ID_ADD_TIME")), "60 more seconds?");

    Click(offer, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_EQ(User().GetCounter(2), 750);
    EXPECT_EQ(User().GetCounter(1), 600);
    EXPECT_FLOAT_EQ(Adventure().play_timer._time_left, 45.0f);
    EXPECT_EQ(Scene().GetField().GetPendingResult(), PENDING_NONE);
    EXPECT_EQ(Scene().GetField().GetStatistics().n_extra_time_used, 1u);
}

TEST_F(GameSceneRun, WithoutResourcesATimeOutCostsALifeAndTheLastOneEndsTheAdventure)
{
    Enter();
    User().AddCounter(COUNTER_LIVES, 2 - User().GetCounter(COUNTER_LIVES));
    RunTimeOut();
    CAdventureLivesLeftDialog& lives_left = *Scene().GetLivesLeftDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(lives_left); }));
    EXPECT_EQ(User().GetCounter(COUNTER_LIVES), 1);
    EXPECT_EQ(lives_left.GetChild<ovra::CGuiPageControl>("ID_PAGES")->GetCurrentIndex(), 1u);
    EXPECT_FLOAT_EQ(Adventure().play_timer._time_left, 45.0f); // the level starts again
    EXPECT_EQ(Scene().GetField().GetStatistics().n_lives_loss, 1);
    // The dialog shows its way on, its OK button, which the mouse presses.
    const ovra::core::rect ok = lives_left.GetChild("ID_OK")->GetBounds();
    input->MoveTo(static_cast<int>((ok.left + ok.right) / 2), static_cast<int>((ok.top + ok.bottom) / 2));
    input->SetButton(ovra::MOUSE_LEFT, true);
    Frame();
    input->SetButton(ovra::MOUSE_LEFT, false);
    Frame();
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_TRUE(User().IsPlayingLevel(GAME_MODE_ADVENTURE, 0));

    RunTimeOut();
    CAdventureGameOverDialog& game_over = *Scene().GetGameOverDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(game_over); }));
    EXPECT_EQ(User().GetCounter(COUNTER_LIVES), 1); // the last life is not taken
    Click(game_over, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    EXPECT_FALSE(User()._adv_is_started);
    EXPECT_TRUE(User()._adv_was_finished);
    EXPECT_FALSE(User().IsPlayingLevel(GAME_MODE_ADVENTURE, 0));
}

// Once the city is complete the last life may be played again with fresh lives.
TEST_F(GameSceneRun, WithTheCityCompleteTheLastLifeOffersFreshLives)
{
    User()._i_epoch = 100;
    Enter();
    User().AddCounter(COUNTER_LIVES, 1 - User().GetCounter(COUNTER_LIVES));
    RunTimeOut();
    CAdventureMisericordeDialog& mercy = *Scene().GetMisericordeDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(mercy); }));
    Click(mercy, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_EQ(User().GetCounter(COUNTER_LIVES), 3);
    EXPECT_FLOAT_EQ(Adventure().play_timer._time_left, 45.0f);
    EXPECT_TRUE(User()._adv_is_started);
}

// With the city complete a won level leads to the next one, which the saved profile then
// holds as the level in play.
TEST_F(GameSceneRun, AWonLevelTalliesAndTheNextLevelIsSavedInPlay)
{
    User()._i_epoch = 100;
    Enter();
    PressKey(ovra::KEY_F9);
    CAdventureLevelCompleteDialog& tally = *Scene().GetLevelCompleteDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(tally); }));
    EXPECT_EQ(User()._adv_playing_level_state, LEVEL_WON);
    ASSERT_TRUE(RunUntil([&] { return tally.IsFinished(); }));
    EXPECT_FALSE(tally.IsFast());
    EXPECT_EQ(tally.GetPhase(), CAdventureLevelCompleteDialog::finished_phase);
    Click(tally, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_ADVENTURE, 0), 2u);
    EXPECT_EQ(User()._adv_n_completed_levels, 1u);
    EXPECT_FLOAT_EQ(Adventure().play_timer._time_max, 60.0f);
    const std::string saved = Read(SavePath("profiles.xml")).value_or("");
    EXPECT_NE(saved.find("width=\"5\" height=\"7\""), std::string::npos);

    // A player's report tells the levels and the saves apart, one line each.
    const std::string log = Read(SavePath("log.html")).value_or("");
    size_t at = 0;
    for (const char* line : {"Game scene: adventure level 1 started.",
                             "Game scene: adventure level 1 complete.",
                             "Game scene: adventure level 2 started."}) {
        at = log.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " in order";
    }
    EXPECT_NE(log.find("Save file: " + SavePath("profiles.xml") + " saved."), std::string::npos);
}

TEST_F(GameSceneRun, ALevelLeftAndEnteredAgainShowsTheSameField)
{
    Enter();
    Frames(20);
    const std::string field = FieldDump();
    const auto leave_to_menu = [this] {
        PressKey(ovra::KEY_ESCAPE);
        ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
        Click(*Common().GetPauseDialog(), "ID_MENU");
        ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
        // The menu has no mode; playing the adventure again sets it.
        User().SetMode(GAME_MODE_ADVENTURE, 0);
    };
    leave_to_menu();
    Enter();
    EXPECT_EQ(FieldDump(), field);

    // The same from the saved profile, read back as a new run reads it.
    leave_to_menu();
    CUserProfiles& profiles = *user_profiles_holder.Get();
    ASSERT_TRUE(profiles.SaveCurUser());
    Adventure().game_field.clear();
    ASSERT_TRUE(profiles.LoadCurUser());
    EXPECT_EQ(Scene().GetLevels()._cur_level, nullptr);
    EXPECT_FALSE(Adventure().game_field.empty());
    Enter();
    EXPECT_EQ(FieldDump(), field);
    EXPECT_TRUE(Adventure().game_field.empty()); // rebuilt once

    // Each start or resume of the level has its end line before the next.
    const std::string log = Read(SavePath("log.html")).value_or("");
    size_t at = 0;
    for (const char* line : {"Game scene: adventure level 1 started.",
                             "Game scene: adventure level 1 left, kept to go on later.",
                             "Game scene: adventure level 1 resumed.",
                             "Game scene: adventure level 1 left, kept to go on later.",
                             "Game scene: adventure level 1 resumed."}) {
        at = log.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << " in order";
    }
}

// The level in play is written to the profiles file when the player leaves it for the menu.
TEST_F(GameSceneRun, LeavingALevelForTheMenuSavesIt)
{
    Enter();
    ASSERT_TRUE(RunUntil([this] { return Scene().GetField().IsIdle(); }));
    const std::string field = FieldDump();
    PressKey(ovra::KEY_ESCAPE);
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
    Click(*Common().GetPauseDialog(), "ID_MENU");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    EXPECT_NE(Read(SavePath("profiles.xml")).value_or("").find(field), std::string::npos);
}

// A move the player makes is saved once its cascade has settled, so a start after a kill at
// that point resumes the level with the move made.
TEST_F(GameSceneRun, APlayedMoveIsSavedOnceTheFieldSettlesAndResumedAfterAKill)
{
    Enter();
    ASSERT_NO_FATAL_FAILURE(MakeHintedMove());
    ASSERT_TRUE(RunUntil([this] { return Scene().GetField().IsIdle(); }));
    const std::string moved = FieldDump();
    const auto saved = [&] {
        return Read(SavePath("profiles.xml")).value_or("").find(moved) != std::string::npos;
    };
    const int frames_between_saves = static_cast<int>(CSettledSaves::min_seconds_between / kFrame);
    ASSERT_TRUE(RunUntil(saved, frames_between_saves + 2));

    // The next start after a kill reads only the file.
    {
        CUserProfiles restarted(0, SavePath("profiles.xml").c_str(), nullptr, nullptr);
        restarted.SetSerializable(MakeGameSerializer(0, *game));
        ASSERT_TRUE(restarted.LoadCurUser());
    }
    game->SwitchScene(SCENE_MENU, 1);
    User().SetMode(GAME_MODE_ADVENTURE, 0);
    Enter();
    EXPECT_EQ(FieldDump(), moved);
}

// A save that fails during play is told over the paused field, naming the folder in the game's
// own words (the system's reason goes to the log); the clock stands still until the player has
// read it, and play goes on.
TEST_F(GameSceneRun, ASaveThatFailsDuringPlayIsToldOverThePausedField)
{
    Enter();
    user_profiles_holder.Get()->GetSaveFile().InterruptWritesAfter(0);
    ASSERT_NO_FATAL_FAILURE(MakeHintedMove());
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_SAVE_NOTICE; }, 200));
    CSaveNoticeDialog& notice = *Common().GetSaveNoticeDialog();
    EXPECT_TRUE(Shown(notice));
    EXPECT_NE(notice.GetText().find("could not be saved."), std::string::npos) << notice.GetText();
    EXPECT_EQ(notice.GetText().find("cut short"), std::string::npos) << notice.GetText();
    const std::string folder = std::filesystem::path(SavePath("profiles.xml")).parent_path();
    EXPECT_NE(notice.GetText().find(folder), std::string::npos) << notice.GetText();
    const float time_left = Adventure().play_timer._time_left;
    Frames(20);
    EXPECT_FLOAT_EQ(Adventure().play_timer._time_left, time_left);
    Click(notice, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_FALSE(notice.IsVisible());
}

// A level in play that no field can play, such as a field of 3000 x 3000 cells in a few bytes,
// a long list of puzzles of the floor's own type that every cell would build and warn of, or
// balls the chips do not know, which would never fall, is refused before any cell is made: the
// log says why, in one line, and the level starts afresh.
TEST_F(GameSceneRun, ALevelInPlayNoFieldCanPlayStartsAfresh)
{
    Enter();
    std::string puzzles;
    for (int i = 0; i < 5000; ++i)
        puzzles += "<Puzzle tile='0'/>";
    const struct {
        std::string kept;
        const char* why;
    } cases[] = {
        {"<Level><Settings/><Puzzles/><Field width='3000' height='3000'>"
         "<Cell x='0' y='0'><Tile type='0'/><Ball active='1'/></Cell></Field></Level>",
         "its field of 3000 x 3000 cells is larger than the 16 x 16 a screen shows"},
        {"<Level><Settings/><Puzzles>" + puzzles +
             "</Puzzles><Field width='6' height='6'>"
             "<Cell x='0' y='0'><Tile type='0' puzzle_count='5000'/><Ball active='1'/></Cell>"
             "</Field></Level>",
         "it lists 5000 puzzles; a level may have at most 16"},
        {"<Level><Settings use_ball_types='99 98'/><Puzzles/><Field width='3' height='3'>"
         "<Cell x='0' y='0'><Tile type='0'/><Ball active='1'/></Cell></Field></Level>",
         "\"use_ball_types\" names ball type 99, which the chips do not know"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Adventure().game_field = c.kept;
        const ReportRecorder reports;
        Scene().LoadLevel();
        EXPECT_EQ(std::count_if(reports.Reports().begin(), reports.Reports().end(),
                                [](const ReportRecorder::Report& r) {
                                    return r.kind != ovra::core::report_warning;
                                }),
                  1);
        EXPECT_FALSE(reports.Mentions("puzzle layer"));
        EXPECT_TRUE(reports.Has(ovra::core::report_error,
                                std::string("The level in play kept in the profile is refused: ") +
                                    c.why + ". It starts afresh."));
        ASSERT_NE(level_depot_holder.Get(), nullptr);
        EXPECT_EQ(level_depot_holder.Get()->_field_width, 6) << "the first level's own field";
        EXPECT_NE(Adventure().game_field.find("width=\"6\""), std::string::npos)
            << "the fresh level is the one in play now";
    }
}

TEST_F(GameSceneRun, TheTallyStartsFromTheShareOfTimeLeftAndShowsTheBestTimeInMinutes)
{
    Enter();
    CAdventureLevelCompleteDialog& tally = *Scene().GetLevelCompleteDialog();
    const auto bar = tally.GetChild<ovra::CGuiProgressBar>("ID_TIME_LEFT");
    const auto best = tally.GetChild<ovra::CGuiLabel>("ID_BEST_TIME_S");
    const struct Case {
        float time, time_left, percent;
        const char* best;
    } cases[] = {
        {90.0f, 30.0f, 25.0f, "1:30"},
        {59.6f, 0.0f, 0.0f, "0:59"}, // whole seconds, as the records keep them
        {125.2f, 125.2f, 50.0f, "2:05"},
        {0.0f, 0.0f, 0.0f, "0:00"}, // nothing played and nothing left
    };
    // The record's words name its holder, on the row of its time.
    const auto holder = tally.GetChild<ovra::CGuiLabel>("ID_BEST_TIME_NAME_S");
    for (const Case& c : cases) {
        LevelPlayStatistics played;
        played.time = c.time;
        played.time_left = c.time_left;
        played.bonus_res_type = 1;
        tally.ShowWithStatistics(played);
        EXPECT_FLOAT_EQ(bar->GetShownValue(), c.percent) << c.time << " + " << c.time_left;
        EXPECT_EQ(Text(*best), c.best) << c.time;
        EXPECT_EQ(Text(*holder).rfind("Best time (", 0), 0u) << Text(*holder);
        EXPECT_EQ(holder->GetTop(), best->GetTop()) << "the holder and the time on one row";
        // The player's own time, wound to its end, reads as the best time does.
        tally.OnControlClick(tally.GetChild<ovra::CGuiControl>("ID_OK").get());
        ovra::CGuiWinder& mine = *tally.GetChild<ovra::CGuiWinder>("ID_YOUR_TIME");
        mine.FinishWinding();
        mine.IUpdatableUpdate(0.0f);
        mine.GetLabel().UpdateBounds();
        EXPECT_EQ(mine.GetLabel().GetFormattedText(), c.best) << c.time;
        tally.HideNow();
    }
}

// The game over its own sounds, mixed offline, with every sound its data plays silenced but the
// one for a life won: whatever the mix holds is that sound.
class GameSceneLifeSound : public GameSceneRun {
protected:
    void SetUp() override
    {
        GameSceneRun::SetUp();
        audio->SetMusicVolume(0);
        audio->SetSoundVolume(100);
    }
    // Both the samples' own volumes and those the scenes' sound themes play them at (the game's
    // bed of air starts a second of real time after the scene, louder than its sample's own).
    void PrepareData() override
    {
        ASSERT_NE(Read("Settings/samples.xml").value_or("").find("alias=\"life_add\""),
                  std::string::npos);
        for (const auto& entry : std::filesystem::recursive_directory_iterator("Settings")) {
            const std::string path = entry.path().string();
            if (entry.path().extension() == ".xml")
                WriteData(path, Silenced(Read(path).value_or("")));
        }
    }
    static std::string Silenced(const std::string& xml)
    {
        const std::regex volume(R"( volume="[^"]*")");
        std::string silenced;
        size_t at = 0;
        for (size_t start; (start = xml.find("<Sample ", at)) != std::string::npos;) {
            const size_t end = xml.find('>', start);
            std::string element = std::regex_replace(xml.substr(start, end - start), volume, "");
            if (element.find("alias=\"life_add\"") == std::string::npos)
                element.insert(std::string("<Sample").size(), " volume=\"0\"");
            silenced += xml.substr(at, start - at) + element;
            at = end;
        }
        return silenced + xml.substr(at);
    }
    void BeforeStartupSteps() override
    {
        audio.emplace(ovra::kernel_impl::AudioCreateDesc(), mixer::OutputMode::offline);
        audio_cell.emplace(&*audio);
    }
    // The loudest of the next frames of the mix, a frame's worth of output mixed after each.
    float Listen(int frames)
    {
        const auto per_frame =
            static_cast<size_t>(kFrame * static_cast<float>(audio->Mixer()->Frequency()));
        float peak = 0.0f;
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
            std::vector<float> out(per_frame * 2);
            audio->Mixer()->Render(out.data(), per_frame);
            peak = std::max(peak, test_sounds::Peak(out, 0));
        }
        return peak;
    }
    // Frames, the output mixed after each (a sound the scene waits for ends as it is heard),
    // until done; whether it came.
    bool ListenUntil(const std::function<bool()>& done, int max_frames = 400)
    {
        for (int frame = 0; frame < max_frames && !done(); ++frame)
            Listen(1);
        return done();
    }
    // The score one short of the next life.
    static void ScoreJustShortOfALife()
    {
        const int per_life = adventure_depot_holder.Get()->_score_per_life;
        const int score = User().GetCounter(COUNTER_SCORE);
        User().AddCounter(COUNTER_SCORE, (score / per_life + 1) * per_life - 1 - score);
    }

    std::optional<ovra::kernel_impl::CBassAudio24> audio;
    std::optional<scoped_cell<ovra::IAudio>> audio_cell;
};

// A life won by score is heard wherever the score that wins it comes in: from a match in play,
// from a cascade that lands as the pause opens or as the won level's field folds away, and
// behind the won level's tally.
TEST_F(GameSceneLifeSound, ALifeWonByScoreIsHeardWhereverTheScoreComesIn)
{
    const struct {
        const char* where;
        std::function<void()> reach; // the game where the life is won
        bool by_move;                // a match wins it, else the score comes in there
    } cases[] = {
        {"in play", [] {}, true},
        {"over the pause",
         [this] {
             PressKey(ovra::KEY_ESCAPE);
             ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
         },
         false},
        {"as the won field folds",
         [this] {
             Click(*Common().GetPauseDialog(), "ID_BACK");
             ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
             PressKey(ovra::KEY_F9);
             ASSERT_TRUE(ListenUntil([this] { return Scene().GetField().IsHiding(); }));
         },
         false},
        {"behind the tally",
         [this] {
             ASSERT_TRUE(ListenUntil([this] { return Shown(*Scene().GetLevelCompleteDialog()); }));
         },
         false},
    };
    Enter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ScoreJustShortOfALife();
        EXPECT_EQ(Listen(5), 0.0f) << "the mix holds nothing but the life's sound";
        c.reach();
        const int lives = User().GetCounter(COUNTER_LIVES);
        if (c.by_move) {
            MakeHintedMove();
            ASSERT_TRUE(RunUntil([&] { return User().GetCounter(COUNTER_LIVES) > lives; }, 200));
            ASSERT_TRUE(RunUntil([this] { return Scene().GetField().IsIdle(); })) << "settled";
        } else {
            User().AddCounter(COUNTER_SCORE, 1);
        }
        EXPECT_EQ(User().GetCounter(COUNTER_LIVES), lives + 1);
        EXPECT_GT(Listen(10), 0.1f) << "a life won in silence";
    }
}

// The same game with rules that queue hints and tutorials for the scene when the test fires
// them.
class GameSceneHints : public GameSceneRun {
protected:
    std::string UserEvents() const override
    {
        const auto rule = [](const std::string& id, const std::string& then) {
            return "<UserEvent id='" + id + "' lifespan='game' available_by_default='1'>"
                   "<If type='IF_TEST'/>" + then + "</UserEvent>";
        };
        return rule("later", "<Then type='THEN_SHOW_HINT' id='HINT_INFO' page='1' scene='Game' "
                             "delay='2'/>") +
               rule("at_once", "<Then type='THEN_SHOW_HINT' id='HINT_INFO' page='0'/>") +
               rule("for_menu", "<Then type='THEN_SHOW_HINT' id='HINT_INFO' page='0' "
                                "scene='Menu'/>") +
               rule("tutorial", "<Then type='THEN_SHOW_TUTORIAL' id='HINT_INFO' page='0' "
                                "scene='Game' delay='30'/>") +
               rule("hint", "<Then type='THEN_SHOW_HINT' id='HINT_INFO' page='1' scene='Game' "
                            "delay='30'/>") +
               "<UserEvent id='move_tutorial' lifespan='game'>"
               "<If type='IF_GAME_SHOW_MOVE_HINT' amount='1'/>"
               "<Then type='THEN_SHOW_TUTORIAL' id='HINT_ARROW' page='0' "
               "scene='Game'/></UserEvent>"
               "<UserEvent id='ball_tutorial' lifespan='game'>"
               "<If type='IF_GAME_BALL_APPEAR' id='1'/>"
               "<Then type='THEN_SHOW_TUTORIAL' id='HINT_ARROW' page='0' "
               "scene='Game'/></UserEvent>" +
               BallTutorial(2) + BallTutorial(3);
    }
    static std::string BallTutorial(int ball)
    {
        return "<UserEvent id='ball_tutorial_" + std::to_string(ball) +
               "' lifespan='game'><If type='IF_GAME_BALL_APPEAR' id='" + std::to_string(ball) +
               "'/><Then type='THEN_SHOW_TUTORIAL' id='HINT_ARROW' page='1' scene='Game'/>"
               "</UserEvent>";
    }
    static CUserEventDepot& Events() { return *user_event_depot_holder.Get(); }
    static void Queue(const std::string& id) { Events().Fire(*Events().FindEvent(id)); }
    std::vector<int>& Waiting() const { return Scene().GetLevels()._hints_to_show; }
    ovra::CGuiDialogEx* Hint() const { return Scene().GetHintDialog().get(); }
    // The level opens with the move tutorial up; the two cells it frames.
    void OpenMoveTutorial(std::pair<int, int>& move)
    {
        Events().SetEventAvailable("move_tutorial", true);
        Enter();
        ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }, 400));
        move = Scene().GetField().GetMarkedMove();
        ASSERT_GE(move.first, 0);
        ASSERT_TRUE(RunUntil([this] { return Hint()->GetShowState() == ovra::WIDGET_SHOWN; }));
    }
    void CloseHint()
    {
        ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }));
        Click(*Hint(), "ID_OK");
    }
};

TEST_F(GameSceneHints, AHintShowsAfterItsDelayAndOneWithoutDelayAtOnce)
{
    Enter();
    Queue("for_menu");
    EXPECT_TRUE(Waiting().empty());

    Queue("later");
    ASSERT_EQ(Waiting().size(), 1u);
    const int slot = Waiting().front();
    Frames(36); // 1.8 s
    EXPECT_EQ(Scene().GetState(), GAME_STATE_PLAYING);
    EXPECT_EQ(Hint(), nullptr);
    Frames(5);
    ASSERT_NE(Hint(), nullptr);
    CloseHint();
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(Events().GetHint(static_cast<unsigned>(slot)).kind, UserEventHintData::EMPTY);

    Queue("at_once");
    Frame();
    ASSERT_NE(Hint(), nullptr);
    EXPECT_TRUE(Hint()->IsVisible());
    CloseHint();
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
}

// The tutorial that asks for the move the field hints at frames both of its cells and points at
// them, its arrow's tip at the upper cell's top edge and its panel clear of both; the cells stay
// framed once it is closed, until the player swaps.
TEST_F(GameSceneHints, TheMoveTutorialFramesBothCellsOfItsMoveUntilTheSwap)
{
    Events().SetEventAvailable("move_tutorial", true);
    Enter();
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }, 400));
    const auto [first, second] = Scene().GetField().GetMarkedMove();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(std::make_pair(first, second), Scene().GetField().GetMoveHint().GetHintedPair());
    const CLevelDepot& level = *level_depot_holder.Get();
    const ovra::core::rect panel = Hint()->GetChild("ID_PANEL")->GetBounds();
    for (const int cell : {first, second}) {
        float x = 0.0f, y = 0.0f;
        ASSERT_TRUE(level.GetCellCenterXY(cell, x, y));
        // The frame's green bead at the cell's top left corner, which the ball leaves clear.
        const uint32_t framed = Drawn(static_cast<int>(x) - 17, static_cast<int>(y) - 17);
        EXPECT_GT((framed >> 8) & 0xFF, 0xC0u) << std::hex << framed << " over cell " << cell;
        EXPECT_LT((framed >> 16) & 0xFF, 0x80u) << std::hex << framed << " over cell " << cell;
    }
    ASSERT_TRUE(RunUntil([this] { return Hint()->GetShowState() == ovra::WIDGET_SHOWN; }));
    const auto [top, bottom] = Scene().GetField().GetHintMoveRect();
    const auto arrow = Hint()->GetChild("ID_ANCHOR_BL");
    ASSERT_TRUE(arrow->IsVisible());
    EXPECT_FLOAT_EQ(arrow->GetBounds().bottom, top.y) << "the arrow's tip at the move's top edge";
    EXPECT_FLOAT_EQ(arrow->GetBounds().left, top.x);
    for (const int cell : {first, second}) {
        float x = 0.0f, y = 0.0f;
        ASSERT_TRUE(level.GetCellCenterXY(cell, x, y));
        EXPECT_FALSE(panel.left < x + 24 && x - 24 < panel.right && panel.top < y + 24 &&
                     y - 24 < panel.bottom)
            << "the hint's panel covers cell " << cell;
    }
    Click(*Hint(), "ID_CONTINUE");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_EQ(Scene().GetField().GetMarkedMove(), std::make_pair(first, second)) << "still framed";

    for (const int cell : {first, second}) {
        float x = 0.0f, y = 0.0f;
        level.GetCellCenterXY(cell, x, y);
        input->MoveTo(static_cast<int>(x), static_cast<int>(y));
        input->SetButton(ovra::MOUSE_LEFT, true);
        Frame();
        input->SetButton(ovra::MOUSE_LEFT, false);
        Frame();
    }
    EXPECT_EQ(Scene().GetField().GetMarkedMove(), std::make_pair(-1, -1)) << "the swap ends it";
}

// A tutorial about a ball points at it from above: its arrow ends at the top edge of the ball's
// cell, and the ball it explains is drawn as it is without the tutorial (hidden in the same frame,
// so that nothing else on the field has moved).
TEST_F(GameSceneHints, ABallsTutorialPointsAtItsCellWithoutCoveringTheBall)
{
    Events().SetEventAvailable("ball_tutorial", true);
    Enter();
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }, 400));
    ASSERT_TRUE(RunUntil([this] { return Hint()->GetShowState() == ovra::WIDGET_SHOWN; }));
    const auto [top, bottom] = Scene().GetField().GetNearestChipRect(1);
    ASSERT_LT(top.y, bottom.y);
    const auto arrow = Hint()->GetChild("ID_ANCHOR_BL");
    ASSERT_TRUE(arrow->IsVisible());
    EXPECT_FLOAT_EQ(arrow->GetBounds().bottom, top.y) << "the arrow's tip at the cell's top edge";
    EXPECT_FLOAT_EQ(arrow->GetBounds().left, top.x);
    const std::vector<ovra::core::point> ball{{top.x - 8, top.y + 6},
                                              {top.x + 8, top.y + 6},
                                              {top.x + 8, top.y + 16},
                                              {top.x, top.y + 24}};
    std::vector<uint32_t> under_hint;
    for (const ovra::core::point& at : ball)
        under_hint.push_back(Drawn(static_cast<int>(at.x), static_cast<int>(at.y)));

    Hint()->HideNow();
    for (std::size_t i = 0; i < ball.size(); ++i)
        EXPECT_EQ(Drawn(static_cast<int>(ball[i].x), static_cast<int>(ball[i].y)), under_hint[i])
            << "the ball drawn over at " << ball[i].x << ", " << ball[i].y;
}

// Of the tutorials about the field a level starts with, two show before the player's first line
// and the third once a line is made and the field is quiet; a hint about something else does
// not wait behind them.
TEST_F(GameSceneHints, TwoTutorialsBeforeTheFirstLineAndTheNextAfterIt)
{
    for (const char* id : {"ball_tutorial", "ball_tutorial_2", "ball_tutorial_3"})
        Events().SetEventAvailable(id, true);
    Enter();
    for (int shown = 0; shown < 2; ++shown) {
        ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }, 400))
            << "tutorial " << shown + 1;
        ASSERT_TRUE(RunUntil([this] { return Hint()->GetShowState() == ovra::WIDGET_SHOWN; }));
        Click(*Hint(), "ID_CONTINUE");
        ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    }
    Frames(100);
    EXPECT_EQ(Scene().GetState(), GAME_STATE_PLAYING) << "a third tutorial before any line";
    EXPECT_EQ(Waiting().size(), 1u);

    Queue("at_once");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }));
    CloseHint();
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    EXPECT_EQ(Waiting().size(), 1u) << "the tutorial waits on";

    ++Scene().GetField().GetStatistics().n_matches; // as the player's first line counts
    EXPECT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }, 100))
        << "no tutorial after the line";
    EXPECT_TRUE(Waiting().empty());
}

// The move tutorial asks for the swap of the balls it frames: a click on one of them closes the
// tutorial and selects that ball, and a click on the other makes the swap.
TEST_F(GameSceneHints, TheMoveTutorialGoesOnWithAClickOnAFramedBall)
{
    std::pair<int, int> move;
    ASSERT_NO_FATAL_FAILURE(OpenMoveTutorial(move));
    const auto [first, second] = move;

    ClickCell(first);
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }))
        << "the tutorial stays open";
    EXPECT_EQ(Hint(), nullptr);
    const std::string before = FieldDump();
    ClickCell(second);
    EXPECT_EQ(Scene().GetField().GetMarkedMove(), std::make_pair(-1, -1)) << "no swap";
    ASSERT_TRUE(RunUntil([this] { return Scene().GetField().IsIdle(); }));
    EXPECT_NE(FieldDump(), before);
}

// A tutorial closed with its button gives the field back at once: the balls the player clicks
// while its balloon still fades make the move.
TEST_F(GameSceneHints, TheBallsClickedWhileATutorialFadesMakeTheMove)
{
    std::pair<int, int> move;
    ASSERT_NO_FATAL_FAILURE(OpenMoveTutorial(move));
    const auto [first, second] = move;
    const boost::shared_ptr<ovra::CGuiDialogEx> hint = Scene().GetHintDialog();
    const std::string before = FieldDump();
    const auto point_at = [this](int cell) {
        const ovra::core::point at = level_depot_holder.Get()->GetCellCenter(cell);
        input->MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    point_at(first);
    Frame();
    Click(*hint, "ID_CONTINUE");
    Frame();
    input->SetButton(ovra::MOUSE_LEFT, true);
    Frame();
    input->SetButton(ovra::MOUSE_LEFT, false);
    point_at(second);
    Frame();
    ASSERT_TRUE(hint->IsHiding()) << "the balloon had gone before the second click";
    input->SetButton(ovra::MOUSE_LEFT, true);
    Frame();
    input->SetButton(ovra::MOUSE_LEFT, false);
    Frame();
    EXPECT_EQ(Scene().GetField().GetMarkedMove(), std::make_pair(-1, -1)) << "no swap";
    ASSERT_TRUE(RunUntil([this] { return Scene().GetField().IsIdle(); }));
    EXPECT_NE(FieldDump(), before);
}

// A won level drops the tutorial still waiting (its rule plays again), shows the hint, and only
// then tallies; the level is booked once however often the chain comes back.
TEST_F(GameSceneHints, AWonLevelShowsTheWaitingHintsBeforeItsTallyAndIsBookedOnce)
{
    Enter();
    Queue("tutorial");
    Queue("hint");
    ASSERT_EQ(Waiting().size(), 2u);
    PressKey(ovra::KEY_F9);
    CloseHint();
    EXPECT_TRUE(Waiting().empty());
    EXPECT_FALSE(Events().FindEvent("tutorial")->is_acquired);
    EXPECT_TRUE(Events().FindEvent("hint")->is_acquired);

    CAdventureLevelCompleteDialog& tally = *Scene().GetLevelCompleteDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(tally); }));
    const LevelPlayStatistics& played = Scene().GetField().GetStatistics();
    ASSERT_GT(played.bonus_res_amount, 0);
    EXPECT_EQ(User()._adv_level_bonus_resources[static_cast<size_t>(played.bonus_res_type)],
              played.bonus_res_amount);
}

// The tourney, blitz and extras over the shipped dialogs: the tourney plays its level 1 (file 31)
// and the extras levels 1, 2 and 40 (files 61, 62 and 100); blitz runs play files 1 to 7 and 10.
class GameSceneModes : public GameSceneRun {
protected:
    void SetUp() override
    {
        for (int file : {3, 4, 5, 6, 7, 10, 31, 61, 62, 100})
            WriteData("Settings/Scenes/Game/Levels/level_" + std::to_string(file) + ".xml",
                      LevelText(5, 5, 50.0f));
        GameSceneRun::SetUp();
    }

    void PlayTourney()
    {
        User().SetMode(GAME_MODE_TOURNEY, 0);
        User().ResetTourney(1);
        Enter();
    }
    void PlayBlitz(unsigned n_wins)
    {
        User().SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_EASY);
        User().StartBlitz(false, 0);
        Run().n_wins = n_wins;
        Run().level = Run().start_level = n_wins + 1;
        Enter();
    }
    void PlayExtras(unsigned level)
    {
        User().SetMode(GAME_MODE_EXTRAS, 0);
        User().StartExtras();
        User().SetLevel(level, GAME_MODE_EXTRAS, 0);
        Enter();
    }
    static CUser::BlitzData& Run() { return User()._blitz[BLITZ_DIFFICULTY_EASY]; }
    PlayingLevelData& Record(CGameSceneLevels::Record record) const
    {
        return Scene().GetLevels().Get(record);
    }
    CPauseDialog& Pause() const { return *Common().GetPauseDialog(); }
    void OpenPause()
    {
        PressKey(ovra::KEY_ESCAPE);
        ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
    }
    bool InMenu() const { return game->GetCurSceneId() == SCENE_MENU; }
    bool Playing() const { return Scene().GetState() == GAME_STATE_PLAYING; }
};

// The won level is booked before the dialog opens; a replay plays the same level afresh with
// the score kept and the bonus charges at 0.
TEST_F(GameSceneModes, TourneyCompleteShowsTheResultAndReplaysTheLevel)
{
    PlayTourney();
    CTourneyTopPanel& panel = *Scene().GetTourneyDialogs().top_panel;
    EXPECT_TRUE(Shown(panel));
    Frames(20);
    User().AddCounter(COUNTER_SCORE, 700);
    User().AddCounter(COUNTER_FIRST_BONUS, 3);
    PressKey(ovra::KEY_F9);
    CTourneyLevelCompleteDialog& result = *Scene().GetTourneyDialogs().level_complete;
    ASSERT_TRUE(RunUntil([&] { return Shown(result); }));
    const CHiscores::AdventureTable& records = hiscores_holder.Get()->GetTourneyTable(1);
    const int mine = hiscores_holder.Get()->FindCurUserTourney(records);
    ASSERT_GE(mine, 0);
    EXPECT_EQ(records[static_cast<size_t>(mine)].time, 1.0f); // 1.1 s of play, floored
    EXPECT_EQ(Text(*result.GetChild<ovra::CGuiLabel>("ID_YOUR_TIME")), "0:01");
    EXPECT_EQ(result.GetChild<ovra::CGuiPageControl>("ID_MEDAL")->GetCurrentIndex(), 0u);

    // The balls of both fields drop in from the top row, and what they line up by chance
    // scores: the replay keeps the score as it stood, plus what the new field has scored.
    const int score_at_replay = User().GetCounter(COUNTER_SCORE);
    EXPECT_GE(score_at_replay, 700);
    Click(result, "ID_REPLAY");
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_TOURNEY, 0), 1u);
    EXPECT_TRUE(User().IsPlayingLevel(GAME_MODE_TOURNEY, 0));
    EXPECT_EQ(User().GetCounter(COUNTER_SCORE),
              score_at_replay + Scene().GetField().GetStatistics().resources[COUNTER_SCORE]);
    EXPECT_EQ(User().GetCounter(COUNTER_FIRST_BONUS), 0);
    EXPECT_LT(Record(CGameSceneLevels::TOURNEY).play_timer._play_time, 1.0f);
    EXPECT_TRUE(Shown(panel));
}

TEST_F(GameSceneModes, TourneyTimeOutOffersThePlayAgainOrTheMenu)
{
    PlayTourney();
    PressKey(ovra::KEY_F8);
    CTourneyLevelFailDialog& fail = *Scene().GetTourneyDialogs().level_fail;
    ASSERT_TRUE(RunUntil([&] { return Shown(fail); }));
    Click(fail, "ID_PLAY");
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    EXPECT_GT(Record(CGameSceneLevels::TOURNEY).play_timer._time_left, 49.0f);

    PressKey(ovra::KEY_F8);
    ASSERT_TRUE(RunUntil([&] { return Shown(fail); }));
    Click(fail, "ID_MENU");
    ASSERT_TRUE(RunUntil([this] { return InMenu(); }));
    EXPECT_FALSE(User().IsPlayingLevel(GAME_MODE_TOURNEY, 0));
    EXPECT_TRUE(hiscores_holder.Get()->GetTourneyTable(1).empty() ||
                hiscores_holder.Get()->FindCurUserTourney(
                    hiscores_holder.Get()->GetTourneyTable(1)) < 0);
}

// The pause's tourney button asks first, dimming the pause under the question: no goes back to
// the open pause, lit again, yes leaves without booking a time.
TEST_F(GameSceneModes, LeavingATourneyLevelIsConfirmedOverThePause)
{
    PlayTourney();
    OpenPause();
    // A point of the pause's golden rim that the question leaves in view.
    constexpr int pause_x = 315, pause_y = 240;
    const auto brightness = [](uint32_t rgb) {
        return (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
    };
    const uint32_t lit = Drawn(pause_x, pause_y);
    CTourneyCancelDialog& confirm = *Scene().GetTourneyDialogs().cancel;
    Click(Pause(), "ID_TOURNEY");
    ASSERT_TRUE(RunUntil([&] { return Shown(confirm); }));
    const uint32_t dimmed = Drawn(pause_x, pause_y);
    EXPECT_LT(brightness(dimmed), brightness(lit) * 3 / 4)
        << std::hex << lit << " under the question " << dimmed;
    Click(confirm, "ID_NO");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE; }));
    EXPECT_FALSE(confirm.IsVisible());
    EXPECT_TRUE(Shown(Pause()));
    EXPECT_EQ(Drawn(pause_x, pause_y), lit);

    Click(Pause(), "ID_TOURNEY");
    ASSERT_TRUE(RunUntil([&] { return Shown(confirm); }));
    Click(confirm, "ID_YES");
    ASSERT_TRUE(RunUntil([this] { return InMenu(); }));
    EXPECT_FALSE(User().IsPlayingLevel(GAME_MODE_TOURNEY, 0));
    EXPECT_LT(hiscores_holder.Get()->FindCurUserTourney(hiscores_holder.Get()->GetTourneyTable(1)), 0);
}

// The fifth win reaches the first cup: its dialog, then the next level, saved; the top panel
// shows the cup. A time-out books the run once, however it is left and started again.
TEST_F(GameSceneModes, BlitzWinsACupAndBooksTheRunOnce)
{
    // The records a first start finds, which the run joins.
    const size_t first_records =
        hiscores_holder.Get()->GetBlitzTable(BLITZ_DIFFICULTY_EASY).size();
    PlayBlitz(4);
    CBlitzTopPanel& panel = *Scene().GetBlitzDialogs().top_panel;
    EXPECT_EQ(panel.GetCupId(), "");
    PressKey(ovra::KEY_F9);
    CBlitzCupGainDialog& cup = *Scene().GetBlitzDialogs().cup_gain;
    ASSERT_TRUE(RunUntil([&] { return Shown(cup); }));
    EXPECT_EQ(cup.GetChild<ovra::CGuiPageControl>("ID_CUPS")->GetCurrentPage()->GetId(), "bronze");
    Click(cup, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    EXPECT_EQ(Run().n_wins, 5u);
    EXPECT_EQ(Run().level, 6u);
    EXPECT_EQ(panel.GetCupId(), "bronze");

    PressKey(ovra::KEY_F9); // the sixth win is no cup's count: straight on
    ASSERT_TRUE(RunUntil([this] { return Playing() && Run().level == 7u; }));
    EXPECT_FALSE(cup.IsVisible());

    PressKey(ovra::KEY_F8);
    CBlitzGameOverDialog& over = *Scene().GetBlitzDialogs().game_over;
    ASSERT_TRUE(RunUntil([&] { return Shown(over); }));
    EXPECT_EQ(hiscores_holder.Get()->GetBlitzTable(BLITZ_DIFFICULTY_EASY).size(),
              first_records + 1);
    Click(over, "ID_MENU");
    ASSERT_TRUE(RunUntil([this] { return InMenu(); }));
    User().EndBlitzRun(0);
    User().StartBlitz(true, 0);
    const CHiscores::BlitzTable& table = hiscores_holder.Get()->GetBlitzTable(BLITZ_DIFFICULTY_EASY);
    ASSERT_EQ(table.size(), first_records + 1);
    const int mine = hiscores_holder.Get()->FindCurUserBlitz(table);
    ASSERT_GE(mine, 0);
    EXPECT_EQ(table[static_cast<size_t>(mine)].n_wins, 6u);
}

// A new run from the game over starts at the saved cup's level at full speed.
TEST_F(GameSceneModes, BlitzPlayAfterTheGameOverStartsFromTheSavedCup)
{
    PlayBlitz(4);
    PressKey(ovra::KEY_F9);
    ASSERT_TRUE(RunUntil([&] { return Shown(*Scene().GetBlitzDialogs().cup_gain); }));
    Click(*Scene().GetBlitzDialogs().cup_gain, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    PressKey(ovra::KEY_F8);
    CBlitzGameOverDialog& over = *Scene().GetBlitzDialogs().game_over;
    ASSERT_TRUE(RunUntil([&] { return Shown(over); }));
    Click(over, "ID_PLAY");
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    EXPECT_EQ(Run().level, 10u); // the shipped bronze cup starts at level 10
    EXPECT_EQ(Record(CGameSceneLevels::BLITZ_EASY).play_timer._slow_time_left, 0.0f);
}

// The pause's restart: the blitz asks, continue goes back to the pause, restart replays the
// run from its restart point; the adventure has nothing to restart.
TEST_F(GameSceneModes, RestartFromThePause)
{
    PlayBlitz(0);
    OpenPause();
    CBlitzRestartDialog& ask = *Scene().GetBlitzDialogs().restart;
    Click(Pause(), "ID_RESTART");
    ASSERT_TRUE(RunUntil([&] { return Shown(ask); }));
    EXPECT_EQ(ask.GetChild<ovra::CGuiPageControl>("ID_DESCR")->GetCurrentIndex(), 1u);
    Click(ask, "ID_CONTINUE");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PAUSE && !Scene().GetBlitzDialogs().restart->IsVisible(); }));
    EXPECT_TRUE(Shown(Pause()));

    Run().n_wins = 2;
    Run().level = 3;
    Click(Pause(), "ID_RESTART");
    ASSERT_TRUE(RunUntil([&] { return Shown(ask); }));
    Click(ask, "ID_RESTART");
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    EXPECT_EQ(Run().level, 1u);
    EXPECT_EQ(Run().n_wins, 0u);
}

TEST_F(GameSceneModes, RestartInTheAdventureLeavesThePauseOpen)
{
    Enter();
    OpenPause();
    Click(Pause(), "ID_RESTART");
    Frames(10);
    EXPECT_EQ(Scene().GetState(), GAME_STATE_PAUSE);
    EXPECT_TRUE(Shown(Pause()));
    EXPECT_EQ(User().GetLevel(GAME_MODE_ADVENTURE, 0), 1u);
}

// The debug key that loses the level: the same level again, at no cost; a won level leads to
// the next.
TEST_F(GameSceneModes, ExtrasReplayALostLevelAndGoOnAfterAWonOne)
{
    PlayExtras(1);
    User().AddCounter(COUNTER_SCORE, 300);
    PressKey(ovra::KEY_F8);
    CExtrasTryAgainDialog& again = *Scene().GetExtrasDialogs().try_again;
    ASSERT_TRUE(RunUntil([&] { return Shown(again); }));
    input->MoveTo(512, 360);
    input->SetButton(ovra::MOUSE_LEFT, true);
    Frame();
    input->SetButton(ovra::MOUSE_LEFT, false);
    Frame();
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_EXTRAS, 0), 1u);
    EXPECT_GT(Record(CGameSceneLevels::EXTRAS).play_timer._time_left, 49.0f);
    EXPECT_EQ(User().GetCounter(COUNTER_SCORE), 300);

    PressKey(ovra::KEY_F9);
    CExtrasLevelCompleteDialog& done = *Scene().GetExtrasDialogs().level_complete;
    ASSERT_TRUE(RunUntil([&] { return Shown(done); }));
    Click(done, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Playing(); }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_EXTRAS, 0), 2u);
    EXPECT_EQ(Text(*Scene().GetExtrasDialogs().top_panel->GetChild<ovra::CGuiLabel>("ID_LEVEL")),
              "Level 2");
}

// The last level the first time: the game-complete dialog, then the scene leaves for the shop
// (which this game does not build yet: the scene is finished and the menu not entered).
TEST_F(GameSceneModes, ExtrasLastLevelTheFirstTimeShowsTheGameComplete)
{
    PlayExtras(40);
    PressKey(ovra::KEY_F9);
    CExtrasLevelCompleteDialog& done = *Scene().GetExtrasDialogs().level_complete;
    ASSERT_TRUE(RunUntil([&] { return Shown(done); }));
    Click(done, "ID_OK");
    CExtrasGameCompleteDialog& complete = *Scene().GetExtrasDialogs().game_complete;
    ASSERT_TRUE(RunUntil([&] { return Shown(complete); }));
    EXPECT_EQ(User()._ext_cur_scene, 1);
    Click(complete, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() != SCENE_GAME || Scene().IsFinished(); }));
    EXPECT_NE(game->GetCurSceneId(), SCENE_MENU);
    EXPECT_FALSE(User()._ext_is_completed);
}

// Completed before: the menu at once, without the dialog, the extras completed again.
TEST_F(GameSceneModes, ExtrasLastLevelAgainGoesToTheMenu)
{
    User()._ext_was_completed = true;
    PlayExtras(40);
    PressKey(ovra::KEY_F9);
    CExtrasLevelCompleteDialog& done = *Scene().GetExtrasDialogs().level_complete;
    ASSERT_TRUE(RunUntil([&] { return Shown(done); }));
    Click(done, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return InMenu(); }));
    EXPECT_TRUE(User()._ext_is_completed);
}

// The first level laid out ball by ball: no line stands anywhere, and three hammer balls wait
// on the bottom row for the swap of its third and fourth balls, (7, 2) and (7, 3).
class GameSceneBonus : public GameSceneRun {
protected:
    static constexpr int kWidth = 8;
    static constexpr int kHammerBall = 10;

    void SetUp() override
    {
        GameSceneRun::SetUp();
        std::string text = LevelText(kWidth, kWidth, 90.0f);
        for (int cell = 0; cell < kWidth * kWidth; ++cell) {
            const int row = cell / kWidth, column = cell % kWidth;
            const bool hammer = row == kWidth - 1 && (column == 0 || column == 1 || column == 3);
            const int type = hammer ? kHammerBall : (column + row) % 4 + 1;
            const std::string cell_start =
                "<Cell x=\"" + std::to_string(column) + "\" y=\"" + std::to_string(row) + "\">";
            const size_t ball = text.find("<Ball active=\"1\"", text.find(cell_start));
            text.insert(ball + 5, " type=\"" + std::to_string(type) + "\"");
        }
        WriteData("Settings/Scenes/Game/Levels/level_1.xml", text);
    }
    std::string UserEvents() const override
    {
        return "<UserEvent id='first_bonus_ready_10' mode='any' lifespan='profile' "
               "available_by_default='1'><If type='IF_GAME_BONUS_READY' id='10'/>"
               "<Then type='THEN_SHOW_TUTORIAL' id='HINT_ARROW' page='5' scene='Game'/>"
               "</UserEvent>";
    }
    // The level entered by a player whose town brought the hammer, charged to 80 of 100: one
    // line of hammer balls fills it.
    void EnterWithTheHammerNearlyCharged()
    {
        BuildTownUpToTheHammer(User(), 80);
        ASSERT_FALSE(HasFailure());
        Enter();
    }
    int ChipType(int row, int column) const
    {
        return Scene().GetField().GetChips().GetChipType(
            static_cast<unsigned>(row * kWidth + column));
    }
};

// The town's second building brings the hammer: a line of hammer balls charges it in play, its
// slot lights up with the tutorial pointing at it; a click on the slot picks it up, closing the
// tutorial, and a click on a ball strikes that ball, the balls above falling by one.
TEST_F(GameSceneBonus, AHammerFromTheTownChargesInPlayAndIsPickedUpFromItsSlotAndStrikesABall)
{
    ASSERT_NO_FATAL_FAILURE(EnterWithTheHammerNearlyCharged());
    CBonusGamePanel& panel = Scene().GetBonusPanel();
    CGameField& field = Scene().GetField();
    ASSERT_TRUE(RunUntil([&] { return Shown(*panel.GetChild("ID_BACK_01")); }));
    EXPECT_FALSE(Shown(*panel.GetChild("ID_BTN_01"))) << "ready before its charge";
    EXPECT_FALSE(Shown(*panel.GetChild("ID_BACK_02"))) << "the bomb came with no building";

    ClickCell(7 * kWidth + 2);
    ClickCell(7 * kWidth + 3);
    ASSERT_TRUE(RunUntil([&] { return Shown(*panel.GetChild("ID_BTN_01")); }))
        << "the hammer line charged nothing";
    EXPECT_TRUE(User().IsBonusCharged(0));
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_HINT; }))
        << "no tutorial for the charged hammer";
    ASSERT_TRUE(RunUntil(
        [this] { return Scene().GetHintDialog()->GetShowState() == ovra::WIDGET_SHOWN; }));

    ClickAt(panel.GetBonusButtonCenter(0));
    EXPECT_EQ(field.GetSelectedBonus(), 0) << "the slot's click did not pick the hammer up";
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));
    ASSERT_TRUE(RunUntil([&] { return field.IsIdle(); }));
    // A ball struck: the hammer's use is booked, its charge spent, the field changed.
    const std::string before = FieldDump();
    ClickCell(7 * kWidth + 6);
    EXPECT_EQ(field.GetSelectedBonus(), -1) << "the click on the ball applied nothing";
    EXPECT_FALSE(User().IsBonusCharged(0)) << "the charge was not spent";
    ASSERT_EQ(field.GetStatistics().bonus_uses.size(), 1u);
    EXPECT_EQ(field.GetStatistics().bonus_uses[0].bonus_type,
              field.GetStatistics().bonus_gains.at(0).bonus_type)
        << "another bonus than the hammer was used";
    Frames(10);
    ASSERT_TRUE(RunUntil([&] { return field.IsIdle(); }));
    EXPECT_NE(FieldDump(), before) << "the struck ball is still there";
}

// The first line's note comes before the hammer's introduction, as the shipped coaching has it.
class GameSceneBonusAfterANote : public GameSceneBonus {
protected:
    std::string UserEvents() const override
    {
        return GameSceneBonus::UserEvents() +
               "<UserEvent id='first_match' lifespan='game' available_by_default='1'>"
               "<If type='IF_PLAYER_MAKE_MATCH' length='3'/>"
               "<Then type='THEN_SHOW_TUTORIAL' id='HINT_INFO' page='1' scene='Game' delay='1'/>"
               "</UserEvent>";
    }
    bool HintShown() const
    {
        return Scene().GetState() == GAME_STATE_HINT && Scene().GetHintDialog() &&
               Shown(*Scene().GetHintDialog());
    }
};

// A player who picks the hammer up as soon as the note is read, while its introduction is still
// opening, keeps it in hand, and the introduction, no longer true, closes; it comes again the
// next time the hammer is ready.
TEST_F(GameSceneBonusAfterANote, TheHammersIntroductionWaitsWhileTheHammerIsInHand)
{
    ASSERT_NO_FATAL_FAILURE(EnterWithTheHammerNearlyCharged());
    CBonusGamePanel& panel = Scene().GetBonusPanel();
    CGameField& field = Scene().GetField();
    ClickCell(7 * kWidth + 2);
    ClickCell(7 * kWidth + 3);
    ASSERT_TRUE(RunUntil([this] { return HintShown(); })) << "no note of the first line";
    ASSERT_TRUE(dynamic_cast<CInfoHintDialog*>(Scene().GetHintDialog().get()));
    ASSERT_TRUE(User().IsBonusCharged(0));
    Click(*Scene().GetHintDialog(), "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Scene().GetState() == GAME_STATE_PLAYING; }));

    ClickAt(panel.GetBonusButtonCenter(0));
    ASSERT_EQ(field.GetSelectedBonus(), 0);
    ASSERT_TRUE(RunUntil([this] {
        return Scene().GetState() == GAME_STATE_PLAYING && !Scene().GetHintDialog();
    })) << "the introduction stayed with the hammer in hand";
    EXPECT_EQ(field.GetSelectedBonus(), 0) << "the hammer left the hand";

    ClickCell(7 * kWidth + 6);
    ASSERT_FALSE(User().IsBonusCharged(0));
    User().AddCounter(COUNTER_FIRST_BONUS, 100);
    ASSERT_TRUE(RunUntil([this] { return HintShown(); }))
        << "no introduction the next time the hammer was ready";
    EXPECT_TRUE(dynamic_cast<CArrowHintDialog*>(Scene().GetHintDialog().get()));
}

} // namespace
