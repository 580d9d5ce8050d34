// The application's configuration: "Settings/game_cfg.xml" and the user's "config.xml" are read
// when it starts; "config.xml" is written and the game's objects freed when it stops.

#include "game.h"

#include "depot_providers.h"
#include "game_config_files.h"
#include "User/profiles.h"
#include "User/save_data_filter.h"
#include "User/save_file.h"
#include "User/save_file_link.h"

#include "core/accessors.h"
#include "core/ref_ptr.h"
#include "engine/loop.h"
#include "kernel/log.h"
#include "kernel/store.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <exception>

namespace {

std::string user_settings_path()
{
    return std::string(ovra::kernel::store->GetSaveFolder()) + user_settings_file_name;
}

// The settings take a few hundred bytes; a longer file is no settings of ours, and is kept aside
// unread.
constexpr size_t user_settings_max_bytes = 64 * 1024;

std::unique_ptr<CSaveFile> user_settings_file()
{
    return std::make_unique<CSaveFile>(user_settings_path(), nullptr, nullptr, LooksLikeXmlText,
                                       user_settings_max_bytes);
}

void log_unexpected(const char* what, const std::exception& failure)
{
    ovra::kernel::log->Error("Config: %s failed (%s).", what, failure.what());
}

} // namespace

void CGame::ReadConfig()
{
    UserSettings defaults;
    try {
        const ovra::core::ref_ptr<ovra::CXmlFile> game_cfg =
            new ovra::CXmlFile("Settings/game_cfg.xml", false);
        defaults = ReadGameConfig(game_cfg->SelectNode("Config"), defaults);
    } catch (const std::exception& failure) {
        log_unexpected("reading Settings/game_cfg.xml", failure);
        // Whatever was read stays; every value the game reads later exists, with its default.
        ReadGameConfig(ovra::CXmlNode(), defaults);
        ovra::engine::loop->ShowDebugInfo(false);
    }
    if (DebugInfoRequestedByEnvironment())
        ovra::engine::loop->ShowDebugInfo(true);

    UserSettings settings = defaults;
    try {
        // Like every save file: a file that does not read is kept aside and its backup read.
        _config_file = user_settings_file();
        _config_file->Load([&](const std::vector<char>& plain) {
            const ovra::core::ref_ptr<ovra::CXmlFile> config = new ovra::CXmlFile();
            const std::string text(plain.begin(), plain.end());
            if (!config->SetText(text.c_str()) || !config->SelectNode("Config").IsValid())
                return CSaveFile::ERead::FAILED;
            settings = ReadUserSettings(config->SelectNode("Config"), defaults);
            return CSaveFile::ERead::WHOLE;
        });
    } catch (const std::exception& failure) {
        log_unexpected("reading config.xml", failure);
    }
    ApplyUserSettings(settings);
}

void CGame::SaveConfigAndFreeDepots()
{
    if (CUserProfiles* profiles = user_profiles_holder.Get(); profiles && profiles->HasSerializable())
        profiles->SaveCurUser();
    SaveUserSettings();
    FreeDepots();
}

void CGame::SaveUserSettings()
{
    try {
        const std::string document = UserSettingsDocument(CurrentUserSettings());
        if (!_config_file)
            _config_file = user_settings_file();
        if (!_config_file->Save(std::vector<char>(document.begin(), document.end())))
            ovra::kernel::log->Error("Config: %s not written; the settings of this run are lost.",
                                     _config_file->GetPath().c_str());
    } catch (const std::exception& failure) {
        log_unexpected("writing config.xml", failure);
    }
}

void CGame::FreeDepots()
{
    DestroyUserEventDepot();
    _cur_scene.reset();
    _cur_scene_id = 0;
    _splash_scene.reset();
    _game_scene.reset();
    _shop_scene.reset();
    _city_scene.reset();
    _menu_scene.reset();
    _scenes.clear();
    _common_city.reset();
    _common_dialogs.reset();
    DestroyDepotsAfterScenes();
}
