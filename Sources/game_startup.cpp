// The application's start-up steps, run by the splash scene. A step whose subsystem is not part
// of the game yet logs what it left out; a step that fails names itself and the file.

#include "game.h"

#include "depot_providers.h"
#include "game_save_tree.h"
#include "play_time_rule.h"
#include "start_stopwatches.h"
#include "startup_steps.h"
#include "Scenes/City/city_scene.h"
#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_bonus.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "Scenes/Game/game_scene.h"
#include "Scenes/Menu/menu_scene.h"
#include "Scenes/Shop/shop_scene.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/hiscores.h"
#include "User/profiles.h"
#include "User/save_data_filter.h"
#include "User/save_file_link.h"
#include "User/user.h"
#include "scene_ids.h"

#include "core/accessors.h"
#include "core/timer.h"
#include "engine/magic.h"
#include "engine/values.h"
#include "kernel/file_system.h"
#include "kernel/graphics.h"
#include "kernel/log.h"
#include "kernel/store.h"
#include "kernel/window.h"
#include "resources/sound_cache.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>

#include <string>
#include <utility>

namespace {

// Steps 0 to 7 load the particle effects and reach load_particles through the switch's default
// case.
constexpr int last_particle_step = 7;
// There are eight particle steps, and ParticleFilesLoadedAfter spreads the effect files over them.
constexpr int particle_steps = last_particle_step + 1;
// The final step finishes start-up, and InitStep then logs the start-up time.
constexpr int last_step = startup_step_count - 1;
constexpr int texture_statistics_level = 5;
constexpr int texture_statistics_flags = -1;

const char* const particles_script = "Settings/particles.xml";
const char* const game_settings_file = "Settings/Scenes/Game/game_settings.xml";

// The scramble for one direction of the save files, when the game's configuration asks for it.
DataFilter scramble_if(const char* flag)
{
    // Any nonzero integer value turns the scramble on. A missing value gives no filter, so the
    // data stays unchanged in that direction.
    const ovra::CGameValue* value = ovra::engine::values->FindValue(flag);
    return value && value->_value.ToInt() != 0 ? ScrambleSaveData : nullptr;
}

void create_user_profiles()
{
    const std::string path = std::string(ovra::kernel::store->GetSaveFolder()) + profiles_file_name;
    // Writing and reading have separate flags, so each direction is chosen on its own.
    user_profiles_holder.Create(0u, path.c_str(), scramble_if("encrypt_save_data"),
                                scramble_if("decrypt_load_data"));
}

void write_texture_statistics()
{
    // This runs only when the log level reaches the statistics level.
    if (ovra::kernel::log->GetLevel() >= texture_statistics_level)
        ovra::kernel::graphics->LoadTexture(nullptr, 0, texture_statistics_flags, nullptr);
}

// The root element of a settings file, or a failure naming the file and the element.
ovra::CXmlNode settings_root(const char* file, const char* root, StepReport& report)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> xml(new ovra::CXmlFile(file, false));
    ovra::CXmlNode node = xml->SelectNode(root);
    // An invalid node is still returned, so callers must check IsValid before reading it; the
    // report already holds the failure.
    if (!node.IsValid())
        report.Fail(std::string(file) + " has no element " + root);
    return node;
}

void load_particles(int step, StepReport& report)
{
    // This is static because steps 0 to 7 are separate calls: step 0 stores the count and the
    // later steps read it. A zero or negative count from OpenScript leaves nothing to load.
    static unsigned effect_files = 0; // found by step 0, loaded in eighths by steps 0 to 7
    if (step == 0) {
        // A missing script is reported, but the step still goes on to OpenScript.
        if (!ovra::kernel::file_system->Exists(particles_script))
            report.Fail(std::string("no ") + particles_script);
        const int found = ovra::engine::magic->OpenScript(particles_script);
        effect_files = found > 0 ? static_cast<unsigned>(found) : 0u;
    }
    // The bound is cumulative. With 20 files, step 0 gives 2, step 3 gives 10 and step 7 gives all
    // 20.
    const unsigned bound = ParticleFilesLoadedAfter(step, effect_files);
    // A result below the bound counts as a failure.
    if (ovra::engine::magic->LoadFiles(static_cast<int>(bound)) < static_cast<int>(bound))
        report.Fail(std::string("the effect files of ") + particles_script + " did not load");
    if (step == last_particle_step)
        write_texture_statistics();
}

void load_game_settings(StepReport& report)
{
    // Without the root element no depot is made, and the failure is already in the report.
    const ovra::CXmlNode settings = settings_root(game_settings_file, "GameSettings", report);
    if (!settings.IsValid())
        return;
    // The Common node is read twice: once for the common depot and once for the field's common
    // settings.
    CreateCommonDepot(settings.SelectNode("Common"));
    CreateAdventureDepot(settings.SelectNode("Adventure"));
    CreateBlitzDepot(settings.SelectNode("Blitz"));
    CreateTourneyDepot(settings.SelectNode("Tourney"));
    LoadFieldCommonSettings(settings.SelectNode("Common"));
    CreateFieldObjectsDepots();
}

} // namespace

void CGame::LoadCurUser()
{
    CUserProfiles* profiles = user_profiles_holder.Get();
    // Without profiles, or with any save tree object missing, nothing loads and nothing is
    // reported here.
    if (!profiles || !SaveTreeObjectsExist())
        return;
    // The serializer is set again before every load, matched to the profiles' archive type and
    // rooted in this CGame.
    profiles->SetSerializable(MakeGameSerializer(profiles->GetArchiveType(), *this));
    // A player whose game does not load is reported by the profiles, which keep that save.
    profiles->LoadCurUser();
}

void CGame::CreateHiscores()
{
    // The high scores use the same two scramble flags as the profiles.
    const std::string path = std::string(ovra::kernel::store->GetSaveFolder()) + hiscores_file_name;
    ::CreateHiscores(path, scramble_if("encrypt_save_data"), scramble_if("decrypt_load_data"));
}

unsigned ParticleFilesLoadedAfter(int step, unsigned file_count)
{
    // The last particle step, and any later one, takes every file, so rounding never leaves files
    // unloaded.
    if (step >= last_particle_step)
        return file_count;
    // This rounds down. With 5 files, steps 0 to 6 give 0, 1, 1, 2, 3, 3, 4, and step 7 gives 5.
    return file_count * static_cast<unsigned>(step + 1) / static_cast<unsigned>(particle_steps);
}

int CGame::GetStepCount() const { return startup_step_count; }

void CGame::InitStep(int step)
{
    // A step out of range is neither run nor logged.
    if (step < 0 || step > last_step)
        return;
    // Each step gets a fresh report. In the log, a failure outranks a skip.
    StepReport report;
    RunStep(step, report);
    if (!report.failure.empty())
        ovra::kernel::log->Error("Init step %d failed: %s", step, report.failure.c_str());
    else if (!report.skipped.empty())
        ovra::kernel::log->Debug("Init step %d done without %s", step, report.skipped.c_str());
    else
        ovra::kernel::log->Debug("Init step %d done", step);
    // The start-up time is logged after the last step's own line, even when that step failed.
    if (step == last_step)
        ReportStartupTime();
}

void CGame::RunStep(int step, StepReport& report)
{
    // The order follows what each case uses: steps 12, 14, 16 and 17 need the dialogs made in step
    // 11, and steps 14 to 16 need the city made in step 13.
    switch (step) {
    case 8:
        load_game_settings(report);
        return;
    case 9:
        create_user_profiles();
        CreateUser();
        return;
    case 10:
        CreateChipsDepot();
        CreateBonusDepot();
        return;
    case 11:
        _common_dialogs = boost::make_shared<CCommonDialogs>();
        // The common dialogs load in two parts: part 1 here and part 2 in step 12.
        _common_dialogs->Load(1);
        return;
    case 12:
        _common_dialogs->Load(2);
        return;
    case 13:
        _common_city = boost::make_shared<CCommonCity>();
        _common_city->LoadView();
        return;
    case 14:
        _menu_scene = CreateMenuScene(_common_dialogs, _common_city);
        RegisterScene(SCENE_MENU, _menu_scene);
        return;
    case 15:
        _city_scene = CreateCityScene(_common_city);
        RegisterScene(SCENE_CITY, _city_scene);
        return;
    case 16:
        _shop_scene = CreateShopScene(_common_dialogs, _common_city);
        RegisterScene(SCENE_SHOP, _shop_scene);
        return;
    case 17:
        _game_scene = CreateGameScene(_common_dialogs);
        RegisterScene(SCENE_GAME, _game_scene);
        return;
    case 18:
        // The save tree's check also looks for the user event depot, so the current player can
        // load only once this step has run.
        CreateUserEventDepot();
        return;
    case 19:
        // Only sample group 0 loads here. A failure is reported, but start-up goes on.
        if (!ovra::resources::sound_cache->LoadResources(0))
            report.Fail("the samples of group 0 of Settings/samples.xml did not load");
        return;
    case last_step:
        FinishStartup(report);
        return;
    default:
        load_particles(step, report);
        return;
    }
}

void CGame::FinishStartup(StepReport& report)
{
    // If the save tree is not complete, the player is skipped and logged as a skip, not as an
    // error.
    if (SaveTreeObjectsExist())
        LoadCurUser();
    else
        report.Skip("the current player (the objects of the save tree are not all made yet)");
    CreateHiscores();
    const CUserProfiles* profiles = user_profiles_holder.Get();
    // When there are no players yet, the intro dialog opens; this needs the dialogs made in step
    // 11. Without profiles, no intro opens.
    if (profiles && profiles->GetUserCount() == 0)
        _common_dialogs->LoadIntroDialog();
    write_texture_statistics();
    // Play time is counted only from the end of start-up.
    _play_time_timer.Start(play_time_period_ms);
}

void CGame::ReportStartupTime() const
{
    // Two stopwatches are read here: one for the game's own start and one for the whole start.
    ovra::kernel::log->Debug("Game initialized in %5.3f seconds",
                             static_cast<double>(ovra::core::lap_timer(start_stopwatch)));
    ovra::kernel::log->Debug("Total init time %5.3f seconds",
                             static_cast<double>(ovra::core::lap_timer(total_stopwatch)));
    ovra::kernel::log->DebugBold("Running %s...", ovra::kernel::window->GetAppName().c_str());
}
