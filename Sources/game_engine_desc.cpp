#include "game_engine_desc.h"

ovra::EngineDesc MakeGameEngineDesc()
{
    ovra::EngineDesc desc;

    ovra::StoreDesc& store = desc._kernel._store;
    store._mode = 3; // the program's "Save" folder on a usable removable drive, else user data
    store._store_folder_in_exec = "Save";
    store._store_folder_in_work = "Quor/Tessaron2";

    ovra::FileSystemDesc& file_system = desc._kernel._file_system;
    file_system._use_pak = true;
    file_system._pak_name = "resources.pak";
    file_system._pak_required = true; // the game's data is all in it
    file_system._folder_mode = 0; // files are found beside the program

    desc._kernel._audio._sample_volume = 50;
    desc._kernel._audio._music_volume = 10;

    ovra::GraphicsDesc& graphics = desc._kernel._graphics;
    graphics._mode = 4; // a logical screen of 1024 by 768
    // Frames wait for the display, in both modes; "config.xml" can lift the cap.
    graphics._windowed_vsync = true;
    graphics._fullscreen_vsync = true;
    graphics._depth_buffer = true;
    graphics._fit_desktop_aspect = true;
    graphics._fullscreen_desktop_size = true;

    // The user's "config.xml" decides the window mode once the game runs.
    ovra::WindowDesc& window = desc._kernel._window;
    window._windowed = true;
    window._class_name = "Tessaron 2";
    window._title = "Tessaron 2";
    window._icon_id = 107;

    ovra::ResourcesDesc& resources = desc._resources;
    resources._texture_script = "Settings/graphics.xml";
    resources._sprite_script = "Settings/graphics.xml";
    resources._sprite_rate = 60.0f;
    resources._sound_script = "Settings/samples.xml";
    resources._music_script = "Settings/musics.xml";
    resources._font_script = "Settings/fonts.xml";
    resources._locale_script = "Settings/locales.xml";
    resources._gui_script = "Settings/controls.xml";
    resources._cursor_script = "Settings/cursors.xml";

    ovra::MagicDesc& magic = desc._particles._magic;
    magic._script.clear();
    magic._atlas_size = {1024, 1024};
    magic._magic_option_1 = 0;

    ovra::LoopDesc& loop = desc._loop;
    loop._clear = true;
    loop._fps = 0.0f; // the game sets the rate once it knows the display (frame_pacing.h)
    loop._show_debug_info = true; // "Settings/game_cfg.xml" decides once the game runs
    loop._debug_style = "fps";

    desc._cursor = "default";
    desc._custom_cursor = true;
    return desc;
}
