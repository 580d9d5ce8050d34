#include "Scenes/City/fireworks_widget.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Shop/Puzzles/jigsaw_puzzle_widget.h"
#include "Scenes/Shop/bottom_shop_panel.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/game_complete_dialog.h"
#include "Scenes/Shop/plan_build_dialog.h"
#include "Scenes/Shop/shop_result_dialogs.h"
#include "Scenes/Shop/shop_scene.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "game_save_tree.h"
#include "scene_ids.h"
#include "screen_fader.h"

#include "shop_scene_fixture.h"

#include "engine_cells.h"

#include "core/accessors.h"
#include "gui/controls/page_control.h"
#include "kernel/audio/impl/bass_audio24.h"
#include "kernel/input.h"
#include "objects/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The shop with a player who has seen the tutorials and holds plenty of every resource,
// driven as a player would: clicks on the panels and the dialogs. Its sounds play on our mixer,
// which the test mixes offline (SDL's dummy driver leaves the engine without sound).
class ShopRun : public ShopSceneRun {
protected:
    void SetUp() override
    {
        ShopSceneRun::SetUp();
        NewAdventure();
        for (int counter = 1; counter <= 3; ++counter) {
            User().SetCounterLimits(counter, 0, 1000);
            Give(counter, 500);
        }
    }
    void BeforeStartupSteps() override
    {
        audio.emplace(ovra::kernel_impl::AudioCreateDesc(), mixer::OutputMode::offline);
        audio_cell.emplace(&*audio);
    }

    static void NewAdventure()
    {
        User().StartAdventure();
        // No hint stands between the test and the shop.
        Events().CancelTutorials();
    }
    static const CEpochsDepot& Epochs() { return *epochs_depot_holder.Get(); }
    CEpochSelectorDialog& Selector() const
    {
        return *Common().GetEpochSelectorDialog();
    }
    static void Give(int counter, int amount)
    {
        User().AddCounter(counter, amount - User().GetCounter(counter));
    }
    static int AdventureLevels()
    {
        return common_depot_holder.Get()->GetLevelCount(GAME_MODE_ADVENTURE);
    }
    static void UseUpTheLevels()
    {
        User()._adv_n_completed_levels = static_cast<unsigned>(AdventureLevels());
    }
    // Every construction of the epochs before the player's current one stands.
    static void BuyEarlierEpochs()
    {
        for (unsigned epoch = 0; epoch < User()._i_epoch; ++epoch)
            for (const ConstructionData& construction : Epochs().GetEpoch(epoch).constructions)
                User()._city.constructions[construction.id].bought = true;
    }
    bool Visible(const std::string& id) const { return Panel().GetChild(id)->IsVisible(); }
    // A left click on the city, away from every panel.
    void ClickTheCity()
    {
        input->MoveTo(512, 150);
        input->SetButton(0, true);
        Frame();
        input->SetButton(0, false);
        Frame();
    }
    // Waits until the epoch is celebrated and its dialog is up, hurrying it with a click.
    void CelebrateWithAClick()
    {
        ASSERT_TRUE(RunUntil([this] { return Shop().GetCelebrationChannel() != nullptr &&
                                             Shop().GetFireworks()->HasRunningFireworks(); }));
        ClickTheCity();
        ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetEpochCompleteDialog()); }, 5));
    }
    void ContinueIntoTheNextEpoch()
    {
        Click(*Shop().GetEpochCompleteDialog(), "ID_OK");
        ASSERT_TRUE(RunUntil([this] { return Shown(Selector()); }));
        Click(Selector(), "ID_CONTINUE");
        ASSERT_TRUE(RunUntil([this] { return Shop().GetState() == SHOP_STATE_SHOPPING; }));
    }
    // The player's state as the next run reads it back from "profiles.xml".
    bool LoadSavedGame()
    {
        const std::string path = SavePath("profiles.xml");
        CUserProfiles saved(0u, path.c_str(), nullptr, nullptr);
        saved.SetSerializable(MakeGameSerializer(0u, *game));
        return saved.LoadCurUser();
    }

    std::optional<ovra::kernel_impl::CBassAudio24> audio;
    std::optional<scoped_cell<ovra::IAudio>> audio_cell;

    mixer::Mixer& Mixer() const { return *audio->Mixer(); }
    // Mixes the next seconds of the output: slides and fades move on with it.
    void Listen(float seconds)
    {
        const auto frames = static_cast<size_t>(seconds * static_cast<float>(Mixer().Frequency()));
        std::vector<float> out(frames * 2);
        Mixer().Render(out.data(), frames);
    }
};

// A plan is won in the plan dialog and the construction bought with its button; the last of
// the epoch's four starts the celebration, and the epoch selector's "ID_CONTINUE" opens the
// next epoch's panel. Every change is in the saved profile as soon as it is made.
TEST_F(ShopRun, PlansWonAndConstructionsBoughtCompleteTheEpoch)
{
    Enter();
    Click(Panel(), "ID_GET_PLAN_0");
    ASSERT_TRUE(RunUntil([this] { return Shop().GetState() == SHOP_STATE_PLAN; }));
    Shop().GetPlanDialog()->_result = CPlanBuildDialog::RESULT_PLAN;
    ASSERT_TRUE(RunUntil([this] { return Shop().GetState() == SHOP_STATE_SHOPPING; }));
    const std::string first = Epochs().GetConstruction(0).id;
    ASSERT_TRUE(User().HasConstructionPlan(first));
    ASSERT_TRUE(Visible("ID_BUY_0"));

    std::vector<int> before;
    for (int counter = 1; counter <= 4; ++counter)
        before.push_back(User().GetCounter(counter));
    Click(Panel(), "ID_BUY_0");
    Frame();
    EXPECT_TRUE(User().IsConstructionBought(first));
    EXPECT_TRUE(Visible("ID_BUY_B_0"));
    for (int counter = 1; counter <= 4; ++counter)
        EXPECT_EQ(User().GetCounter(counter), before[counter - 1] - Epochs().GetPrice(0, counter))
            << "counter " << counter;
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING);
    User()._city.constructions.erase(first);
    ASSERT_TRUE(LoadSavedGame());
    EXPECT_TRUE(User().IsConstructionBought(first)) << "saved with the purchase";

    for (unsigned slot = 1; slot < constructions_per_epoch; ++slot)
        User().GivePlan(Epochs().GetConstruction(slot).id);
    Panel().Refresh();
    for (const char* buy : {"ID_BUY_1", "ID_BUY_2", "ID_BUY_3"}) {
        EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING) << buy;
        Click(Panel(), buy);
        Frame();
    }
    EXPECT_EQ(Shop().GetState(), SHOP_STATE_STEP);

    // Left alone, the celebration runs its full delay before the epoch's dialog.
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetLeftFanfare()) &&
                                         Shop().GetFireworks()->HasRunningFireworks(); }));
    EXPECT_EQ(User()._i_epoch, 0u);
    const int celebration_frames = static_cast<int>(Shop().GetDelayBeforeDialog() / kFrame);
    Frames(celebration_frames - 2);
    EXPECT_FALSE(Shop().GetEpochCompleteDialog()->IsVisible());
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetEpochCompleteDialog()); }, 5));
    EXPECT_EQ(User()._i_epoch, 1u);
    User()._i_epoch = 0;
    ASSERT_TRUE(LoadSavedGame());
    EXPECT_EQ(User()._i_epoch, 1u) << "the new epoch is saved";

    ContinueIntoTheNextEpoch();
    EXPECT_TRUE(Shown(Panel()));
    EXPECT_TRUE(Shown(*game->GetCommonDialogs()->GetGameTopPanel()));
    for (const char* bought : {"ID_BUY_B_0", "ID_BUY_B_1", "ID_BUY_B_2", "ID_BUY_B_3"})
        EXPECT_FALSE(Visible(bought)) << bought;
    EXPECT_TRUE(Visible("ID_GET_PLAN_0") || Visible("ID_PLAN_NA_0"));
    EXPECT_EQ(Epochs().GetConstruction(0).id, Epochs().GetEpoch(1).constructions[0].id);
}

// The shop without its scene's birds and wind, whose loop plays on whenever its theme does: its
// voices are its music and what the test starts.
class ShopRunWithoutAmbience : public ShopRun {
protected:
    void PrepareData() override
    {
        const std::string path = "Settings/Scenes/Shop/shop.xml";
        std::string shop = Read(path).value_or("");
        const size_t from = shop.find("<Environment>");
        const size_t to = shop.find("</Environment>");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
        WriteData(path, shop.erase(from, to + std::string("</Environment>").size() - from));
    }
};

// Each celebration loops its sound and fades it out; the fade ends the playback, so however
// many epochs are celebrated the mixer is left with no more voices than it had.
TEST_F(ShopRunWithoutAmbience, CelebrationsLeaveNoSoundPlaying)
{
    Enter();
    Listen(2.0f);
    const int voices_before = Mixer().LiveChannelCount();
    for (int epoch = 0; epoch < 3; ++epoch) {
        PressKey(ovra::KEY_F9);
        CelebrateWithAClick();
        EXPECT_GT(Mixer().LiveChannelCount(), voices_before) << "the celebration sounds";
        EXPECT_EQ(Shop().GetEpochCompleteDialog()->GetChild<ovra::CGuiPageControl>("ID_PAGES")
                      ->GetCurrentIndex(), static_cast<unsigned>(epoch)) << "the epoch completed";
        ContinueIntoTheNextEpoch();
        Listen(2.0f);
    }
    EXPECT_EQ(User()._i_epoch, 3u);
    EXPECT_LE(Mixer().LiveChannelCount(), voices_before);
    EXPECT_FALSE(Shop().GetCelebrationChannel()->IsActive());
}

// An epoch whose last construction was bought before the player left is celebrated on the next
// entry under its own name, not that of the first epoch.
TEST_F(ShopRun, AnEpochBoughtBeforeLeavingIsNamedOnTheNextEntry)
{
    User()._i_epoch = 2;
    BuyEarlierEpochs();
    for (const ConstructionData& construction : Epochs().GetEpoch(2).constructions)
        User()._city.constructions[construction.id].bought = true;
    game->SwitchScene(SCENE_SHOP, 0); // the celebration follows the entry at once
    CelebrateWithAClick();
    EXPECT_EQ(Shop()
                  .GetEpochCompleteDialog()
                  ->GetChild<ovra::CGuiPageControl>("ID_PAGES")
                  ->GetCurrentIndex(),
              2u);
}

// The epoch selector's "ID_MENU" leaves for the menu, the player already in the new epoch.
TEST_F(ShopRun, TheEpochSelectorsMenuButtonLeavesInTheNewEpoch)
{
    Enter();
    PressKey(ovra::KEY_F9);
    CelebrateWithAClick();
    Click(*Shop().GetEpochCompleteDialog(), "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Shown(Selector()); }));
    Click(Selector(), "ID_MENU");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    EXPECT_EQ(User()._i_epoch, 1u);
    EXPECT_FALSE(Selector().IsVisible());
}

// An epoch is celebrated once, when it is completed: bought before the player left, it is
// celebrated on the next entry with its own page, answered with the pointer; every entry after
// that, the game read back from its save between them, opens the next epoch's shop without it.
TEST_F(ShopRun, AnEpochIsCelebratedOnceWithItsOwnPage)
{
    constexpr unsigned bought = 2;
    User()._i_epoch = bought;
    BuyEarlierEpochs();
    for (const ConstructionData& construction : Epochs().GetEpoch(bought).constructions)
        User().BuyConstruction(construction.id);
    game->SwitchScene(SCENE_SHOP, 0);
    CelebrateWithAClick();
    EXPECT_EQ(Shop()
                  .GetEpochCompleteDialog()
                  ->GetChild<ovra::CGuiPageControl>("ID_PAGES")
                  ->GetCurrentIndex(),
              bought)
        << "the bought epoch's page";
    ClickControl(*Shop().GetEpochCompleteDialog(), "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Shown(Selector()); }));
    ClickControl(Selector(), "ID_MENU");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    for (int entry = 1; entry <= 2; ++entry) {
        ASSERT_TRUE(LoadSavedGame());
        User().SetMode(GAME_MODE_ADVENTURE, 0);
        Enter();
        EXPECT_EQ(Shop().GetState(), SHOP_STATE_SHOPPING) << "entry " << entry;
        EXPECT_FALSE(Shop().GetFireworks()->HasRunningFireworks()) << "entry " << entry;
        EXPECT_FALSE(Shop().GetEpochCompleteDialog()->IsVisible()) << "entry " << entry;
        EXPECT_EQ(User()._i_epoch, bought + 1);
        game->SwitchScene(SCENE_MENU, 0);
        ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    }
}

// The shop's questions take the pointer as every dialog does: the build warning's two answers
// and the failed adventure's OK, each clicked where the player sees it. The way to the menu and
// out of the game is a normal one: it logs no error or warning.
TEST_F(ShopRun, TheShopsQuestionsAnswerThePointer)
{
    const int complaints = Complaints();
    UseUpTheLevels();
    User().GivePlan(Epochs().GetConstruction(0).id);
    Enter();
    CBuildWarningDialog& warning = *Shop().GetBuildWarningDialog();
    ClickControl(Panel(), "ID_NEXT_LEVEL");
    ASSERT_TRUE(RunUntil([&] { return Shown(warning); }));
    ClickControl(warning, "ID_YES");
    ASSERT_TRUE(RunUntil([this] { return Shop().GetState() == SHOP_STATE_SHOPPING; }));
    ClickControl(Panel(), "ID_NEXT_LEVEL");
    ASSERT_TRUE(RunUntil([&] { return Shown(warning); }));
    ClickControl(warning, "ID_NO");
    CGameFailDialog& fail = *Shop().GetGameFailDialog();
    ASSERT_TRUE(RunUntil([&] { return Shown(fail); }));
    ClickControl(fail, "ID_OK");
    EXPECT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    game->Stop();
    game.reset();
    EXPECT_EQ(Complaints(), complaints) << Log();
}

// With the levels used up the way on depends on what is left to buy: the warning lets the
// player go back to shopping or give up; with nothing affordable the adventure fails at once.
// Either way the failed adventure is saved and the player is in the menu.
TEST_F(ShopRun, WithNoLevelsLeftTheAdventureFailsUnlessThePlayerBuysOn)
{
    for (const bool affordable : {true, false}) {
        SCOPED_TRACE(affordable ? "a construction affordable" : "nothing affordable");
        NewAdventure();
        UseUpTheLevels();
        const std::string first = Epochs().GetConstruction(0).id;
        if (affordable) {
            User().GivePlan(first);
            Give(2, 500);
            Give(3, 500);
        } else {
            Give(2, 0);
            Give(3, 0);
        }
        Enter();
        CBuildWarningDialog& warning = *Shop().GetBuildWarningDialog();
        if (affordable) {
            Click(Panel(), "ID_NEXT_LEVEL");
            ASSERT_TRUE(RunUntil([&] { return Shown(warning); }));
            Click(warning, "ID_YES");
            ASSERT_TRUE(RunUntil([this] { return Shop().GetState() == SHOP_STATE_SHOPPING; }));
            EXPECT_FALSE(warning.IsVisible());
            EXPECT_FALSE(Shop().GetDimFader().IsFading());
            Click(Panel(), "ID_NEXT_LEVEL");
            ASSERT_TRUE(RunUntil([&] { return Shown(warning); }));
            Click(warning, "ID_NO");
        } else {
            Click(Panel(), "ID_NEXT_LEVEL");
        }
        CGameFailDialog& fail = *Shop().GetGameFailDialog();
        ASSERT_TRUE(RunUntil([&] { return Shown(fail); }));
        EXPECT_FALSE(warning.IsVisible());
        EXPECT_FALSE(User()._adv_is_finished);
        Click(fail, "ID_OK");
        ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
        EXPECT_FALSE(fail.IsVisible());
        User()._adv_is_finished = false;
        ASSERT_TRUE(LoadSavedGame());
        EXPECT_TRUE(User()._adv_is_finished);
        EXPECT_FALSE(User()._adv_is_completed);
        EXPECT_EQ(User()._i_epoch, 0u);
    }
}

// With levels left, "ID_NEXT_LEVEL" plays the next one, whatever is left to buy.
TEST_F(ShopRun, WithLevelsLeftTheNextLevelFollows)
{
    const unsigned level = User().GetLevel(GAME_MODE_ADVENTURE, 0);
    Enter();
    Click(Panel(), "ID_NEXT_LEVEL");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_GAME; }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_ADVENTURE, 0), level + 1);
}

// The last epoch completed with levels left sends the player back to them; with none left the
// final constructions are built for free, celebrated, and the credits end the adventure.
TEST_F(ShopRun, TheLastEpochLeadsToTheLevelsLeftOrToTheFinalBuild)
{
    User()._i_epoch = Epochs().GetEpochCount() - 1;
    BuyEarlierEpochs();
    const unsigned level = User().GetLevel(GAME_MODE_ADVENTURE, 0);
    Enter();
    PressKey(ovra::KEY_F9);
    CelebrateWithAClick();
    Click(*Shop().GetEpochCompleteDialog(), "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetShopCompleteDialog()); }));
    EXPECT_TRUE(User().AllEpochsDone());
    EXPECT_FALSE(Selector().IsVisible());
    Click(*Shop().GetShopCompleteDialog(), "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_GAME; }));
    EXPECT_EQ(User().GetLevel(GAME_MODE_ADVENTURE, 0), level + 1);
}

TEST_F(ShopRun, WithNoLevelsLeftTheLastEpochBuildsTheFinalConstructionsAndTheCredits)
{
    User()._i_epoch = Epochs().GetEpochCount() - 1;
    BuyEarlierEpochs();
    UseUpTheLevels();
    Enter();
    PressKey(ovra::KEY_F9);
    CelebrateWithAClick();
    const int resources = User().GetCounter(2);
    Click(*Shop().GetEpochCompleteDialog(), "ID_OK");
    const std::vector<ConstructionData>& finals = Epochs()._game_complete.constructions;
    ASSERT_TRUE(RunUntil([&] { return User().IsConstructionBought(finals.front().id); }));
    for (const ConstructionData& construction : finals)
        EXPECT_TRUE(User().IsConstructionBought(construction.id)) << construction.id;
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetLeftFanfare()); }));
    EXPECT_EQ(User().GetCounter(2), resources) << "the final constructions cost nothing";
    ASSERT_TRUE(RunUntil([this] { return Shop().GetGameCompleteDialog() != nullptr; }));
    EXPECT_FALSE(Shop().GetLeftFanfare()->IsVisible());
}

// The debug key runs the credits; the first "ID_OK" moves from the greetings to the credits,
// the second ends the adventure as completed and leaves for the menu.
TEST_F(ShopRun, TheCreditsKeyRunsTheCreditsAndTwoOksCompleteTheAdventure)
{
    Enter();
    PressKey(ovra::KEY_F8);
    ASSERT_TRUE(RunUntil([this] { return Shop().GetGameCompleteDialog() &&
                                         Shown(*Shop().GetGameCompleteDialog()) &&
                                         !Shop().GetBlackFader().IsFading(); }));
    const boost::shared_ptr<CGameCompleteDialog> credits = Shop().GetGameCompleteDialog();
    EXPECT_EQ(credits->GetParent(), &Shop());
    Click(*credits, "ID_OK");
    ASSERT_TRUE(RunUntil([&] { return credits->GetStage() != 0 && !credits->IsCrossing(); }));
    Frames(5);
    EXPECT_EQ(game->GetCurSceneId(), SCENE_SHOP) << "the credits run until the second click";
    Click(*credits, "ID_OK");
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    EXPECT_EQ(Shop().GetGameCompleteDialog(), nullptr);
    EXPECT_EQ(credits->GetParent(), nullptr);
    User()._adv_is_completed = false;
    ASSERT_TRUE(LoadSavedGame());
    EXPECT_TRUE(User()._adv_is_completed);
}

// In the extras the shop raises the final constructions the player owns to their second level,
// completes the extras and returns to the menu.
TEST_F(ShopRun, TheExtrasFinaleRaisesTheFinalConstructionsThePlayerOwns)
{
    const std::vector<ConstructionData>& finals = Epochs()._game_complete.constructions;
    ASSERT_GE(finals.size(), 2u);
    User()._city.constructions[finals[0].id].bought = true;
    User().SetMode(GAME_MODE_EXTRAS, 0);
    User().StartExtras();
    game->SwitchScene(SCENE_SHOP, 0);
    ASSERT_TRUE(RunUntil([this] { return Shown(*Shop().GetLeftFanfare()); }));
    EXPECT_EQ(User()._city.constructions[finals[0].id].upgrade, 1u);
    EXPECT_FALSE(User().IsConstructionBought(finals[1].id));
    EXPECT_EQ(User()._city.constructions[finals[1].id].upgrade, 0u);
    EXPECT_TRUE(User()._ext_is_completed);
    ASSERT_TRUE(RunUntil([this] { return game->GetCurSceneId() == SCENE_MENU; }));
    EXPECT_FALSE(Shop().GetLeftFanfare()->IsVisible());
}

// Every jigsaw plan of the data is put together by hand in the shop: each piece, turned upright
// by right-clicks where the plan turns them, is picked up where it lies and let go a little off
// the place its plan shows for it, and snaps in; the last one wins the plan with no solve.
TEST_F(ShopRun, EveryJigsawPlanIsPutTogetherByHandOnThePlaceItShows)
{
    // Frames until done, each hint that comes on the way (a new epoch's, a new puzzle's) read
    // and closed.
    const auto PastHints = [&](const std::function<bool()>& done) {
        return RunUntil([&] {
            if (Shop().GetState() == SHOP_STATE_HINT && Shown(*Shop().GetHintDialog()))
                Click(*Shop().GetHintDialog(), "ID_OK");
            return done();
        });
    };
    // Let go this far off a piece's place, as a hand does.
    const ovra::core::point near[] = {{0, 0}, {20, -18}, {-16, 20}, {-21, -14}};
    int jigsaws = 0;
    Enter();
    for (unsigned epoch = 0; epoch < Epochs().GetEpochCount(); ++epoch) {
        const std::vector<ConstructionData>& constructions =
            Epochs().GetEpoch(epoch).constructions;
        for (unsigned slot = 0; slot < constructions.size(); ++slot) {
            const ConstructionData& construction = constructions[slot];
            if (construction.puzzle.type != "jigsaw")
                continue;
            ++jigsaws;
            User()._i_epoch = epoch;
            BuyEarlierEpochs();
            for (const ResourceAmount& asked : construction.plan_access) {
                User().SetCounterLimits(asked.type, 0, std::max(1000, asked.amount));
                Give(asked.type, std::max(asked.amount, User().GetCounter(asked.type)));
            }
            ASSERT_TRUE(PastHints([&] { return Shop().GetState() == SHOP_STATE_SHOPPING; }));
            Click(Panel(), "ID_GET_PLAN_" + std::to_string(slot));
            CPlanBuildDialog& dialog = *Shop().GetPlanDialog();
            ASSERT_TRUE(PastHints([&] { return Shown(dialog); })) << construction.id;
            const auto jigsaw =
                boost::dynamic_pointer_cast<CJigsawPuzzleWidget>(dialog.GetPuzzle());
            ASSERT_TRUE(jigsaw && jigsaw->GetPlace()) << construction.id << ": no place shown";
            // The place shows the picture with its hot spot on the picture's corner.
            const ovra::CSprite& place = *jigsaw->GetPlace();
            const ovra::core::point origin = place.GetPosition();
            const ovra::core::rect shown(origin - place.GetHotSpot(), place.GetSize());
            for (size_t item = 0; item < construction.puzzle.jigsaw_items.size(); ++item) {
                const auto piece = [&] {
                    for (const CJigsawPuzzleWidget::Piece& p : jigsaw->GetPieces())
                        if (p.item == static_cast<int>(item))
                            return p;
                    return CJigsawPuzzleWidget::Piece{};
                };
                ASSERT_TRUE(piece().sprite);
                const std::string name = construction.id + " piece " + std::to_string(item + 1);
                for (int turn = 0; turn < 4 && piece().sprite->GetAngle() != 0.0f; ++turn) {
                    const ovra::core::point at = piece().sprite->GetPosition();
                    input->MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
                    input->SetButton(1, true);
                    Frame();
                    input->SetButton(1, false);
                    ASSERT_TRUE(RunUntil([&] { return !piece().HasEffect(); })) << name;
                }
                const ovra::core::point spot = origin +
                                               construction.puzzle.jigsaw_items[item].dest_pos +
                                               piece().sprite->GetHotSpot();
                EXPECT_TRUE(shown.Contains(spot)) << name << ": its place is not shown";
                const ovra::core::point from = piece().sprite->GetPosition();
                const ovra::core::point to = spot + near[item % std::size(near)];
                input->MoveTo(static_cast<int>(from.x), static_cast<int>(from.y));
                input->SetButton(0, true);
                Frame();
                input->MoveTo(static_cast<int>(to.x), static_cast<int>(to.y));
                Frame();
                input->SetButton(0, false);
                Frame();
                EXPECT_TRUE(piece().placed) << name << " let go at " << to.x << ", " << to.y;
            }
            const auto take = dialog.GetChild("ID_OK");
            ASSERT_TRUE(RunUntil([&] { return Shown(*take); })) << construction.id;
            EXPECT_FALSE(jigsaw->IsAutoSolving()) << construction.id;
            Click(dialog, "ID_OK");
            ASSERT_TRUE(RunUntil([&] {
                return User()._city.constructions[construction.id].has_plan;
            })) << construction.id;
            ASSERT_TRUE(RunUntil([&] { return !dialog.IsVisible(); }));
        }
    }
    EXPECT_GT(jigsaws, 0);
}

} // namespace
