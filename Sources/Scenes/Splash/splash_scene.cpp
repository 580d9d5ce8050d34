/*
 * Runs the start-up sequence. Load reads the splash file's music, splash screens and optional init
 * dialog. On enter, each splash screen shows in turn; then the music starts, the cursor hides and
 * the game's init steps run. They run frame by frame inside the init dialog, or all in one frame
 * without it. The scene finishes once they are done. While _phase is 1, textures are decoded
 * ahead, one file a frame.
 */
#include "Scenes/Splash/splash_scene.h"

#include "Scenes/Splash/init_dialog.h"
#include "Scenes/Splash/splash_dialog.h"

#include "core/accessors.h"
#include "engine/cursor.h"
#include "kernel/graphics.h"
#include "resources/music_cache.h"
#include "resources/texture_cache.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace {

const char* const splash_file = "Settings/Scenes/Splash/splash.xml";

// Sub-steps of StepStartUp. With an init dialog, start_music goes straight to wait_for_steps,
// because the dialog runs the steps itself.
enum StartUpPart { start_music = 0, run_all_steps = 1, wait_for_steps = 2 };

// Texture files read and decoded in a frame of the splash screens.
constexpr int files_read_ahead = 1;

} // namespace

CSplashScene::CSplashScene(IGameInit& init) : AScene("Splash"), _game_init(init)
{
    SetSize(static_cast<float>(ovra::kernel::graphics->GetWidth()),
            static_cast<float>(ovra::kernel::graphics->GetHeight()));
}

CSplashScene::~CSplashScene() = default;

// Everything is read from the file's node named by the scene id. Missing values default to volume
// 0, music fade 0, screen fade 1 second and skippable after 0 seconds.
bool CSplashScene::Load()
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(splash_file, false));
    const ovra::CXmlNode splash = file->SelectNode(GetId());
    const ovra::CXmlNode music = splash.SelectNode("Music");
    _music_alias = music.GetString("alias");
    _music_volume = music.GetInt("volume", 0);
    _music_fade_time = music.GetFloat("fade_time", 0.0f);

    const ovra::CXmlNode dialogs = splash.SelectNode("SplashDialogs");
    _dialog_nodes = dialogs.SelectNodes("Dialog");
    _splash_dialog = boost::make_shared<CSplashDialog>(
        dialogs.GetFloat("fade_time", 1.0f), dialogs.GetFloat("skippable_after_time", 0.0f));
    _splash_dialog->SetParent(this);

    const ovra::CXmlNode init = splash.SelectNode("InitDialog");
    if (init.IsValid()) {
        _init_dialog = boost::make_shared<CInitDialog>(init, _game_init);
        _init_dialog->SetParent(this);
    }
    return true;
}

void CSplashScene::OnEnter()
{
    // Phase 1 turns on texture decoding ahead for the duration of the splash screens.
    _phase = 1;
    _runner.SetStep(&CSplashScene::StepShowSplashDialogs);
}

void CSplashScene::OnLeave()
{
    // On leaving, the music is slid to volume 0 over the configured fade time.
    if (_music_channel)
        _music_channel->Slide(_music_fade_time, 0, ovra::audio_keep_pan, ovra::audio_keep_speed);
}

bool CSplashScene::UpdateAfterChildren(float)
{
    // The splash screens ask little of a frame: the textures of the start-up are decoded
    // meanwhile, a file a frame.
    if (_phase == 1 && !_decoded_ahead && ovra::resources::texture_cache.IsValid())
        _decoded_ahead = ovra::resources::texture_cache->DecodeAhead(files_read_ahead) == 0;
    _runner.Run();
    // Returning false once the scene is no longer active.
    return GetSceneState() == ovra::SCENE_ACTIVE;
}

void CSplashScene::StepShowSplashDialogs()
{
    // The next screen is set up only after the previous one has fully hidden.
    if (_splash_dialog->IsVisible())
        return;
    const int next = _runner.GetSubStep();
    // The sub-step is the index of the next node. With 3 nodes, sub-steps 0 to 2 each show a
    // screen, and sub-step 3 moves on to start-up.
    if (next < static_cast<int>(_dialog_nodes.GetCount())) {
        _splash_dialog->Setup(_dialog_nodes.GetItem(static_cast<unsigned>(next)));
        _splash_dialog->Show();
        _runner.SetSubStep(next + 1);
        return;
    }
    _runner.Finish();
    _runner.SetStep(&CSplashScene::StepStartUp);
}

void CSplashScene::StepStartUp()
{
    switch (_runner.GetSubStep()) {
    case start_music:
        // Phase 2 stops the decoding ahead.
        _phase = 2;
        StartMusic();
        ovra::engine::cursor->Hide();
        if (_init_dialog) {
            _init_dialog->Show();
            _runner.SetSubStep(wait_for_steps);
        } else {
            _runner.SetSubStep(run_all_steps);
        }
        return;
    case run_all_steps:
        // With no init dialog, every step runs in this single frame.
        RunAllInitSteps();
        _runner.SetSubStep(wait_for_steps);
        return;
    default:
        // The init dialog hides itself after its last step, so its disappearance marks the end of
        // initialisation.
        if (_init_dialog && _init_dialog->IsVisible())
            return;
        if (ovra::kernel::graphics_internal.IsValid())
            ovra::kernel::graphics_internal->DropDecodedAhead();
        ovra::engine::cursor->Show();
        _runner.Finish();
        FinishScene(0);
        return;
    }
}

void CSplashScene::StartMusic()
{
    // With no alias or no cached music, start-up stays silent.
    if (_music_alias.empty())
        return;
    const ovra::core::ref_ptr<ovra::IMusic> music =
        ovra::resources::music_cache->GetMusic(_music_alias);
    if (!music)
        return;
    // The channel starts at volume 0 and slides up to the configured volume over the fade time.
    _music_channel = music->PlayChannel(0, false, false);
    if (_music_channel)
        _music_channel->Slide(_music_fade_time, _music_volume, ovra::audio_keep_pan,
                              ovra::audio_keep_speed);
}

void CSplashScene::RunAllInitSteps()
{
    // Steps run in order from 0 to count-1; a count of 0 runs none.
    for (int step = 0; step < _game_init.GetStepCount(); ++step)
        _game_init.InitStep(step);
}
