#pragma once

#include "core/geometry.h"

#include <functional>
#include <string>

namespace ovra {

// The one record through which a program configures the engine before it starts. Constructing
// it fills every engine default; the engine start copies what each part needs.

struct StoreDesc {
    // 0 program folder, 1 user application data, 2 program folder when usable else application
    // data, 3 program folder only on a usable removable drive, else application data.
    int32_t _mode = 0;
    std::string _store_folder_in_exec;
    std::string _store_folder_in_work;
    // Called with the save folder once it exists, before anything is written into it (the log
    // comes next): a program that lets one copy at a time use a save folder takes its lock
    // here. Answering false ends the start (see InitEngine).
    std::function<bool(const std::string& save_folder)> _claim_folder;
    // Asked before each save: false once another copy has taken the save folder over, and this
    // copy must not write it. Unset: the folder is always this copy's.
    std::function<bool()> _holds_folder;
};

struct LogDesc {
    bool _enabled = true; // false: the empty log
    std::string _file_name = "log.html";
};

struct FileSystemDesc {
    bool _use_pak = false;
    std::string _pak_name = "data.pak";
    // With _use_pak: a program that ships its data only in the archive cannot start without it,
    // so a missing archive is a crash report that says where it was looked for, not a start
    // from disk.
    bool _pak_required = false;
    // 0 and 1 set the current folder to the program folder before the archive opens.
    int32_t _folder_mode = 1;
    // The fixed text from which the archive index's password is derived.
    std::string _index_key = "QuorResources";
};

struct AudioDesc {
    bool _sound = true;
    int32_t _frequency = 44100;
    int32_t _sample_volume = 100;
    int32_t _music_volume = 100;
    int32_t _sample_channels = 4;
    bool _music_in_memory = false;
};

struct GraphicsDesc {
    // 1 or 2: 800 by 600, 3 or 4: 1024 by 768, other values 800 by 600; 1 and 3 ask for a
    // 16-bit full-screen format.
    int32_t _mode = 4;
    int32_t _windowed_swap = 2;
    int32_t _fullscreen_swap = 2;
    bool _windowed_vsync = false;
    bool _fullscreen_vsync = false;
    bool _triple_buffer = true;
    bool _depth_buffer = false;
    bool _graphics_flag = false;
    bool _hw_vertex_processing = false;
    int32_t _gamma = 0;
    bool _fit_desktop_aspect = true;
    bool _fullscreen_desktop_size = true;
};

struct WindowDesc {
    bool _windowed = true;
    std::string _class_name = "Quor Game";
    std::string _title = "Quor Game Title";
    int32_t _icon_id = 0;
};

struct InputDesc {
    int32_t _mouse_speed = 0;   // 0 keeps the system speed
    int32_t _mouse_buttons = 0; // 0 keep, 1 normal, other swapped
};

struct KernelDesc {
    StoreDesc _store;
    LogDesc _log;
    FileSystemDesc _file_system;
    AudioDesc _audio;
    GraphicsDesc _graphics;
    WindowDesc _window;
    InputDesc _input;
};

struct ResourcesDesc {
    bool _xml_flag = false;
    std::string _xml_script;
    bool _xml_preload = false;
    std::string _render_state_script;
    bool _render_state_preload = false;
    std::string _texture_script;
    bool _texture_preload = false;
    std::string _sound_script;
    bool _sound_preload = false;
    std::string _music_script;
    bool _music_preload = false;
    std::string _sprite_script;
    bool _sprite_preload = false;
    float _sprite_rate = 60.0f;
    std::string _font_script;
    bool _font_preload = false;
    std::string _locale_script;
    bool _locale_preload = false;
    std::string _gui_script;
    bool _gui_preload = false;
    std::string _cursor_script;
    bool _cursor_preload = false;
};

struct MagicDesc {
    std::string _script;
    core::ipoint _atlas_size{1024, 1024};
    int32_t _interpolation = 0;
    int32_t _magic_option_1 = 0;
    int32_t _magic_option_2 = 0;
};

struct ParticlesDesc {
    std::string _pyro_script;
    MagicDesc _magic;
    int32_t _particles_option = 0;
};

struct LoopDesc {
    bool _clear = true;
    // 0: no cap; negative: no cap and no 1 ms minimum between frames.
    float _fps = 60.0f;
    bool _show_debug_info = false;
    std::string _debug_style;
};

struct EngineDesc {
    KernelDesc _kernel;
    ResourcesDesc _resources;
    ParticlesDesc _particles;
    LoopDesc _loop;
    std::string _cursor;
    bool _custom_cursor = false;
};

} // namespace ovra
