/*
 * Runs the game application for the engine loop. Start reads the configuration and shows the
 * splash. Each frame, Update drives the current scene; when the scene's update returns false, the
 * switch table picks the next scene from the current id, the scene's result and the previous id.
 * SwitchScene stops the old scene, starts the new one with its entry parameter and purges the
 * resource caches. Stop saves the settings, frees the depots and may open an exit address.
 */
#include "game.h"

#include "depot_providers.h"
#include "frame_pacing.h"
#include "play_time_rule.h"
#include "scene_ids.h"
#include "scene_switch_table.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Game/game_scene_levels.h"
#include "Scenes/Menu/menu_scene.h"
#include "Scenes/Splash/splash_scene.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/save_file.h"
#include "User/user.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "core/timer.h"
#include "engine/observers.h"
#include "engine/values.h"
#include "kernel/audio.h"
#include "kernel/graphics.h"
#include "kernel/input.h"
#include "kernel/log.h"
#include "kernel/window.h"
#include "os/os_run.h"
#include "resources/sprite_cache.h"
#include "resources/texture_cache.h"

#include <boost/make_shared.hpp>

namespace {

// The input step's notification, on which the scenes test their own cheat keys.
constexpr int input_notification = 1;

const char* app_name()
{
    // Gives an empty name when the window holder is not valid, so the start and exit logs still
    // work.
    return ovra::kernel::window.IsValid() ? ovra::kernel::window->GetAppName().c_str() : "";
}

} // namespace

// The game's timers that must stand still with the level run on the level's play time.
CGame::CGame() { ovra::core::register_level_clock(&GetLevelPlayTimeMs); }

CGame::~CGame() { ovra::core::register_level_clock(nullptr); }

void CGame::Start()
{
    ovra::kernel::log->DebugBold("Initializing %s...", app_name());
    ReadConfig();
    _decorator.Layout();
    _splash_scene = boost::make_shared<CSplashScene>(*this);
    RegisterScene(SCENE_SPLASH, _splash_scene);
    SwitchScene(SCENE_SPLASH, 0);
}

void CGame::Stop()
{
    ovra::kernel::log->DebugBold("Exiting %s...", app_name());
    if (_cur_scene)
        _cur_scene->Stop();
    _cur_scene.reset();
    SaveConfigAndFreeDepots();
    // Only web addresses are opened: the opener refuses anything else. The address is optional:
    // a game run without the build's settings read has none, and that is no fault.
    const std::string address = ovra::engine::values->GetString("exit_url", std::string());
    if (!address.empty())
        ovra::os::run->Open(address.c_str());
}

bool CGame::OnActivate()
{
    ovra::kernel::audio->Resume();
    return true;
}

bool CGame::OnDeactivate()
{
    ovra::kernel::audio->Pause();
    return true;
}

bool CGame::OnDeviceReset()
{
    ovra::kernel::audio->Resume();
    // A new mode may present otherwise: whether the swaps wait is found out again.
    ApplyFramePacing(ovra::kernel::graphics_internal->IsVsyncOn());
    _decorator.Layout();
    if (_cur_scene)
        _cur_scene->OnDeviceReset();
    return true;
}

void CGame::ProcessInput(float dt)
{
    // Read once: the optional is tested for holding a value, so a false result is kept as well.
    if (!_use_cheats) {
        const ovra::CGameValue* cheats = ovra::engine::values->FindValue("use_cheats");
        _use_cheats = cheats && cheats->_value.ToInt() != 0;
    }
    if (!_cur_scene)
        return;
    // Only when ApplyResourceCheat reports false do the scenes get the input notification to test
    // their own keys.
    if (*_use_cheats && !ApplyResourceCheat())
        ovra::engine::observers->Notify(input_notification);
    _cur_scene->ProcessInput(dt);
}

bool CGame::Update(float dt)
{
    if (!_cur_scene)
        return false;
    // Each time the timer expires, the user events are offered session time, but only in scenes
    // that OffersPlayTime allows; the timer restarts either way.
    if (_play_time_timer.IsExpired()) {
        if (OffersPlayTime(_cur_scene_id))
            OfferPlayTime();
        _play_time_timer.Restart();
    }
    // True keeps the scene running; false means it has finished, and its result picks the next
    // scene.
    if (_cur_scene->IUpdatableUpdate(dt))
        return true;

    const int result = _cur_scene->_result;
    const std::optional<SceneSwitch> next = NextScene(_cur_scene_id, result, _prev_scene_id);
    if (!next)
        return false;
    // The splash is released only when leaving it for a found scene, after its music channel is
    // handed to the menu.
    if (_cur_scene_id == SCENE_SPLASH)
        FinishSplash();
    return SwitchScene(next->scene, next->param);
}

void CGame::Render()
{
    if (_cur_scene)
        _cur_scene->IRenderableRender();
    // The splash screens cover the whole display themselves.
    const bool splash_screens = _cur_scene_id == SCENE_SPLASH && _splash_scene &&
                                _splash_scene->GetPhase() == 1;
    if (!splash_screens)
        _decorator.Render();
}

void CGame::RegisterScene(int id, const boost::shared_ptr<ovra::AScene>& scene)
{
    _scenes.emplace(id, scene);
    if (!scene)
        return;
    scene->LoadScene();
    scene->Show();
}

bool CGame::SwitchScene(int id, int param)
{
    // Switching to the current id succeeds and does nothing, leaving the previous id as it was.
    if (id == _cur_scene_id)
        return true;
    // Recorded even when the target id is not found.
    _prev_scene_id = _cur_scene_id;
    const auto found = _scenes.find(id);
    if (found == _scenes.end())
        return false;
    if (_cur_scene)
        _cur_scene->Stop();
    _cur_scene_id = id;
    _cur_scene = found->second;
    // An id registered with a null scene leaves no current scene and id 0, after the old scene has
    // already been stopped.
    if (!_cur_scene) {
        _cur_scene_id = 0;
        return false;
    }
    _cur_scene->_entry_param = param;
    _cur_scene->Start();
    // Runs one zero-length update right after Start, before the first render.
    _cur_scene->IUpdatableUpdate(0.0f);
    // What the old scene alone used goes now.
    if (ovra::resources::sprite_cache.IsValid())
        ovra::resources::sprite_cache->Purge();
    if (ovra::resources::texture_cache.IsValid())
        ovra::resources::texture_cache->Purge();
    return true;
}

void CGame::FinishSplash()
{
    if (_menu_scene && _splash_scene)
        _menu_scene->SetMusicChannel(_splash_scene->GetMusicChannel());
    if (const ovra::CGameValue* mouse_pos = ovra::engine::values->FindValue("default_mouse_pos")) {
        const ovra::core::ipoint at =
            ovra::core::parse_ipoint(mouse_pos->_value.ToStringCopy(), ovra::core::ipoint(0, 0));
        ovra::kernel::mouse->SetPosition(at.x, at.y);
    }
    _splash_scene.reset();
    _scenes.erase(SCENE_SPLASH);
}

void CGame::OfferPlayTime() const
{
    if (CUserEventDepot* const user_events = user_event_depot_holder.Get())
        user_events->OnSessionTime();
}
