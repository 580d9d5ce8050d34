#include "Scenes/Game/game_scene.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "scene_ids.h"

#include "engine_cells.h"
#include "game/running_game_fixture.h"
#include "test_sounds.h"

#include "core/accessors.h"
#include "engine/media.h"
#include "kernel/audio/impl/bass_audio24.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The whole game over its own data, its audio mixing offline so that what it plays is heard,
// with a player at the start of the adventure. The level's music starts at once here, rather
// than fading in on the real clock.
class EpochMusic : public RunningGameTest {
protected:
    static constexpr int rate = 44100;

    void SetUp() override
    {
        RunningGameTest::SetUp();
        const std::string scene = Read("Settings/Scenes/Game/game.xml").value_or("");
        const std::string faded = "<Music fade_time=\"1.0\"/>";
        ASSERT_NE(scene.find(faded), std::string::npos);
        WriteData("Settings/Scenes/Game/game.xml",
                  std::string(scene).replace(scene.find(faded), faded.size(), "<Music/>"));
        StartGame([this] {
            ovra::kernel_impl::AudioCreateDesc desc;
            desc._frequency = rate;
            _audio.emplace(desc, mixer::OutputMode::offline);
            _audio_cell.emplace(&*_audio);
        });
        CUserProfiles& profiles = *user_profiles_holder.Get();
        profiles.AddUser("Tester", true);
        profiles.SetCurUser("Tester");
        User().SetMode(GAME_MODE_ADVENTURE, 0);
        User().StartAdventure();
    }

    static CUser& User() { return *user_holder.Get(); }

    std::vector<float> Heard(size_t frames)
    {
        std::vector<float> out(frames * 2);
        _audio->Mixer()->Render(out.data(), frames);
        return out;
    }

private:
    std::optional<ovra::kernel_impl::CBassAudio24> _audio;
    std::optional<scoped_cell<ovra::IAudio>> _audio_cell;
};

// A level of each epoch in turn: the game scene plays that epoch's music, and nothing else.
TEST_F(EpochMusic, ALevelOfEachEpochPlaysItsEpochsMusic)
{
    const int epochs = static_cast<int>(epochs_depot_holder.Get()->GetEpochCount());
    ASSERT_EQ(epochs, 7);
    for (int epoch = 1; epoch <= epochs; ++epoch) {
        SCOPED_TRACE("epoch " + std::to_string(epoch));
        if (epoch > 1) {
            // Out of the game, the player finishes the epoch and goes on to the next level.
            game->SwitchScene(SCENE_CITY, 0);
            User().FinishPlayingLevel(GAME_MODE_ADVENTURE, 0);
            User().NextEpoch();
            User().NextLevel(GAME_MODE_ADVENTURE, 0);
        }
        game->SwitchScene(SCENE_GAME, 0);
        ASSERT_TRUE(RunUntil([this] { return game->GetGameScene()->GetState() == GAME_STATE_PLAYING; }));
        ovra::engine::media_internal->Update();
        const std::string music = "music_epoch_" + std::to_string(epoch);
        EXPECT_TRUE(ovra::engine::media->IsMusicPlaying(music));
        EXPECT_EQ(ovra::engine::media->GetMusicVolume(music), 100);
        for (int other = 1; other <= epochs; ++other) {
            if (other != epoch) {
                EXPECT_FALSE(ovra::engine::media->IsMusicPlaying("music_epoch_" + std::to_string(other)));
            }
        }
        EXPECT_GT(test_sounds::Rms(Heard(rate / 2)), 0.005) << music << " is not heard";
    }
}

} // namespace
