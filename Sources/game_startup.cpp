// The application's start-up steps, run by the splash scene. Only what exists so far is
// started here; each later part of the game adds its step.

#include "game.h"

#include "depot_providers.h"
#include "game_save_tree.h"
#include "play_time_rule.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/save_data_filter.h"

#include "core/accessors.h"
#include "core/timer.h"
#include "engine/values.h"
#include "kernel/store.h"
#include "kernel/log.h"
#include "kernel/window.h"

namespace {

constexpr int step_count = 21;
constexpr int profiles_step = 9;
constexpr int user_events_step = 18; // after the scenes
constexpr int last_step = step_count - 1;

// Stopwatch 1 runs from the end of the engine start, stopwatch 2 from the program start.
constexpr int game_stopwatch = 1;
constexpr int total_stopwatch = 2;

// The scramble for one direction of the save files, when the game's configuration asks for it.
DataFilter scramble_if(const char* flag)
{
    const ovra::CGameValue* value = ovra::engine::values->FindValue(flag);
    return value && value->_value.ToInt() != 0 ? ScrambleSaveData : nullptr;
}

void create_user_profiles()
{
    const std::string path = std::string(ovra::kernel::store->GetSaveFolder()) + "profiles.xml";
    user_profiles_holder.Create(0u, path.c_str(), scramble_if("encrypt_save_data"),
                                scramble_if("decrypt_load_data"));
}

} // namespace

void CGame::LoadCurUser()
{
    CUserProfiles* profiles = user_profiles_holder.Get();
    if (!profiles || !SaveTreeObjectsExist())
        return;
    profiles->SetSerializable(MakeGameSerializer(profiles->GetArchiveType(), *this));
    // A player whose game does not load is reported by the profiles, which keep that save.
    profiles->LoadCurUser();
}

void CGame::CreateHiscores()
{
    const std::string path = std::string(ovra::kernel::store->GetSaveFolder()) + "hiscores.xml";
    ::CreateHiscores(path, scramble_if("encrypt_save_data"), scramble_if("decrypt_load_data"));
}

int CGame::GetStepCount() const { return step_count; }

void CGame::InitStep(int step)
{
    if (step == profiles_step)
        create_user_profiles();
    if (step == user_events_step)
        CreateUserEventDepot();
    if (step != last_step)
        return;
    LoadCurUser();
    CreateHiscores();
    _play_time_timer.Start(play_time_period_ms);
    ovra::kernel::log->Debug("Game initialized in %5.3f seconds",
                             static_cast<double>(ovra::core::lap_timer(game_stopwatch)));
    ovra::kernel::log->Debug("Total init time %5.3f seconds",
                             static_cast<double>(ovra::core::lap_timer(total_stopwatch)));
    ovra::kernel::log->DebugBold("Running %s...", ovra::kernel::window->GetAppName().c_str());
}
