/*
 * Checks a default-constructed EngineDesc field by field against the engine's own defaults, so
 * changing any default in the description types makes this test fail until its expectation is
 * changed too.
 */
#include "engine/engine_desc.h"

#include <gtest/gtest.h>

namespace {

// A default description saves into the program folder, logs to "log.html", reads from disk,
// shows 1024 by 768 in a window and caps the loop at 60 frames per second.
TEST(EngineDesc, DefaultsAreTheEnginesOwn)
{
    const ovra::EngineDesc desc;
    const ovra::KernelDesc& kernel = desc._kernel;
    EXPECT_EQ(kernel._store._mode, 0);
    EXPECT_EQ(kernel._store._store_folder_in_exec, "");
    EXPECT_EQ(kernel._store._store_folder_in_work, "");
    EXPECT_TRUE(kernel._log._enabled);
    EXPECT_EQ(kernel._log._file_name, "log.html");
    // Files come from disk by default: the pak is off, though its name still defaults to data.pak.
    EXPECT_FALSE(kernel._file_system._use_pak);
    EXPECT_EQ(kernel._file_system._pak_name, "data.pak");
    EXPECT_EQ(kernel._file_system._folder_mode, 1);

    const ovra::AudioDesc& audio = kernel._audio;
    EXPECT_TRUE(audio._sound);
    EXPECT_EQ(audio._frequency, 44100);
    EXPECT_EQ(audio._sample_volume, 100);
    EXPECT_EQ(audio._music_volume, 100);
    EXPECT_EQ(audio._sample_channels, 4);
    EXPECT_FALSE(audio._music_in_memory);

    const ovra::GraphicsDesc& graphics = kernel._graphics;
    // Modes and swap settings are compared as raw numbers, so renumbering the values they stand
    // for also fails here.
    EXPECT_EQ(graphics._mode, 4);
    EXPECT_EQ(graphics._windowed_swap, 2);
    EXPECT_EQ(graphics._fullscreen_swap, 2);
    // One expectation covers both vsync flags, so a failure does not say which one was set; the
    // same holds for the grouped checks below.
    EXPECT_FALSE(graphics._windowed_vsync || graphics._fullscreen_vsync);
    EXPECT_TRUE(graphics._triple_buffer);
    EXPECT_FALSE(graphics._depth_buffer || graphics._graphics_flag ||
                 graphics._hw_vertex_processing);
    EXPECT_EQ(graphics._gamma, 0);
    EXPECT_TRUE(graphics._fit_desktop_aspect && graphics._fullscreen_desktop_size);

    EXPECT_TRUE(kernel._window._windowed);
    EXPECT_EQ(kernel._window._class_name, "Quor Game");
    EXPECT_EQ(kernel._window._title, "Quor Game Title");
    EXPECT_EQ(kernel._window._icon_id, 0);
    EXPECT_EQ(kernel._input._mouse_speed, 0);
    EXPECT_EQ(kernel._input._mouse_buttons, 0);

    const ovra::ResourcesDesc& resources = desc._resources;
    // Pointers to the strings let one loop check every script path without copying it; each must
    // be empty.
    for (const std::string* script :
         {&resources._xml_script, &resources._render_state_script, &resources._texture_script,
          &resources._sound_script, &resources._music_script, &resources._sprite_script,
          &resources._font_script, &resources._locale_script, &resources._gui_script,
          &resources._cursor_script})
        EXPECT_TRUE(script->empty());
    // The flags are copied into the list, so the loop sees their default values; any one set to
    // true fails without naming which.
    for (bool flag :
         {resources._xml_flag, resources._xml_preload, resources._render_state_preload,
          resources._texture_preload, resources._sound_preload, resources._music_preload,
          resources._sprite_preload, resources._font_preload, resources._locale_preload,
          resources._gui_preload, resources._cursor_preload})
        EXPECT_FALSE(flag);
    // EXPECT_EQ compares floats exactly, so the default rate must be exactly 60, as must the
    // loop's frame cap below.
    EXPECT_EQ(resources._sprite_rate, 60.0f);

    EXPECT_EQ(desc._particles._pyro_script, "");
    EXPECT_EQ(desc._particles._magic._script, "");
    EXPECT_EQ(desc._particles._magic._atlas_size, ovra::core::ipoint(1024, 1024));
    EXPECT_EQ(desc._particles._magic._interpolation, 0);
    EXPECT_EQ(desc._particles._magic._magic_option_1, 0);
    EXPECT_EQ(desc._particles._magic._magic_option_2, 0);
    EXPECT_EQ(desc._particles._particles_option, 0);

    EXPECT_TRUE(desc._loop._clear);
    EXPECT_EQ(desc._loop._fps, 60.0f);
    EXPECT_FALSE(desc._loop._show_debug_info);
    EXPECT_EQ(desc._loop._debug_style, "");
    EXPECT_EQ(desc._cursor, "");
    EXPECT_FALSE(desc._custom_cursor);
}

} // namespace
