/*
 * Moves the game's settings between XML and the running engine. ReadGameConfig turns the shipped
 * config into named engine values and into the defaults of the user's settings. ReadUserSettings
 * lays the user's file over those defaults. ApplyUserSettings pushes the result into audio,
 * cursor, window and frame pacing. CurrentUserSettings reads the settings back for
 * UserSettingsDocument to write.
 */
#include "game_config_files.h"

#include "frame_pacing.h"
#include "xml_document_text.h"

#include "core/accessors.h"
#include "core/buffer.h"
#include "core/ref_ptr.h"
#include "engine/cursor.h"
#include "engine/loop.h"
#include "engine/values.h"
#include "kernel/audio.h"
#include "kernel/data_streams.h"
#include "kernel/file_system.h"
#include "kernel/graphics.h"
#include "kernel/window.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <cstdlib>
#include <string_view>

namespace {

void create_flag(const ovra::CXmlNode& config, const char* name)
{
    // Flags are stored as the integer 1 or 0, and a missing flag as 0; readers compare with
    // ToInt() != 0.
    ovra::engine::values->CreateValue(name, ovra::core::variant(config.GetBool(name, false) ? 1 : 0));
}

void create_text(const ovra::CXmlNode& config, const char* name)
{
    // Created even when the element is absent, so a later lookup always finds the name.
    ovra::engine::values->CreateValue(name, ovra::core::variant(config.GetString(name)));
}

} // namespace

UserSettings ReadGameConfig(const ovra::CXmlNode& config, const UserSettings& defaults)
{
    UserSettings read = defaults;
    // Only the four default keys are read, and frame_cap keeps the value passed in. The fallbacks
    // match UserSettings' own, except windowed, which falls back to false here.
    read.music_volume = config.GetInt("default_music_volume", 50);
    read.sound_volume = config.GetInt("default_sound_volume", 75);
    read.custom_cursor = config.GetBool("default_custom_cursor", true);
    read.windowed = config.GetBool("default_windowed", false);

    // Unlike the flags, the mouse position is created only when non-empty, so the lookup on
    // leaving the splash finds it only when it is set.
    if (const std::string mouse_pos = config.GetString("default_mouse_pos"); !mouse_pos.empty())
        ovra::engine::values->CreateValue("default_mouse_pos", ovra::core::variant(mouse_pos));
    ovra::engine::loop->ShowDebugInfo(config.GetBool("show_debug_info", false));
    create_flag(config, "use_cheats");
    create_flag(config, "for_quor_site");
    create_text(config, "exit_url");
    create_flag(config, "send_trophies");
    create_flag(config, "extras");
    create_text(config, "game_id");
    create_text(config, "game_version");
    create_flag(config, "decrypt_load_data");
    create_flag(config, "encrypt_save_data");
    return read;
}

bool DebugInfoRequestedByEnvironment()
{
    const char* request = std::getenv("TESSARON2_DEBUG_INFO");
    // Set but empty, or set to "0", counts as no request.
    return request && request[0] != '\0' && std::string_view(request) != "0";
}

UserSettings ReadUserSettings(const ovra::CXmlNode& config, const UserSettings& defaults)
{
    // Starts fresh rather than from defaults, but every field is read with its default as the
    // fallback, so missing fields still end up equal to defaults.
    UserSettings read;
    read.music_volume = config.GetInt("mus_vol", defaults.music_volume);
    read.sound_volume = config.GetInt("snd_vol", defaults.sound_volume);
    read.custom_cursor = config.GetBool("custom_cursor", defaults.custom_cursor);
    read.windowed = config.GetBool("windowed", defaults.windowed);
    read.frame_cap = config.GetBool("frame_cap", defaults.frame_cap);
    return read;
}

void ApplyUserSettings(const UserSettings& settings)
{
    ovra::kernel::audio->SetMusicVolume(settings.music_volume);
    ovra::kernel::audio->SetSoundVolume(settings.sound_volume);
    ovra::engine::cursor->SetCustomCursor(settings.custom_cursor);
    ovra::kernel::window->SetWindowed(settings.windowed);
    ApplyFramePacing(settings.frame_cap);
}

UserSettings CurrentUserSettings()
{
    UserSettings current;
    current.music_volume = ovra::kernel::audio->GetMusicVolume();
    current.sound_volume = ovra::kernel::audio->GetSoundVolume();
    current.custom_cursor = ovra::engine::cursor->IsCustomCursor();
    current.windowed = ovra::kernel::window->IsWindowed();
    // The frame cap is read back from the device's vsync state, which ApplyFramePacing sets to the
    // cap.
    current.frame_cap = ovra::kernel::graphics_internal->IsVsyncOn();
    return current;
}

std::string UserSettingsDocument(const UserSettings& settings)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> document = new ovra::CXmlFile();
    ovra::CXmlNode config = document->CreateRoot("Config");
    config.SetInt("mus_vol", settings.music_volume);
    config.SetInt("snd_vol", settings.sound_volume);
    config.SetBool("custom_cursor", settings.custom_cursor);
    config.SetBool("windowed", settings.windowed);
    config.SetBool("frame_cap", settings.frame_cap);

    return XmlDocumentText(*document);
}
