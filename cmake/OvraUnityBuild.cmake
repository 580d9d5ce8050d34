# Every target compiles its sources sixteen to a file. The sanitizer build spends
# most of each file's time on the inline code of the headers it shares with its neighbours (the
# standard library, boost, SDL), which a batch compiles once: the build takes about a third of the
# time. -DCMAKE_UNITY_BUILD=OFF builds file by file.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

# Sources compiled alone: each defines a file-local name (in an unnamed namespace) that another
# source of its target defines too. A new clash shows as a redefinition or an ambiguous call in
# a build/.../Unity/unity_N_cxx.cxx file: rename one of the two names, or list its file here.
set(ovra_unity_apart_sources
  Sources/Scenes/Common/epoch_selector_dialog.cpp
  Sources/Scenes/Common/help_dialog.cpp
  Sources/Scenes/Common/top_fade_dialog.cpp
  Sources/Scenes/Game/GameField/chips_field.cpp
  Sources/Scenes/Game/GameField/chips_field_fall.cpp
  Sources/Scenes/Game/GameField/chips_field_moves.cpp
  Sources/Scenes/Game/GameField/game_field_hits.cpp
  Sources/Scenes/Game/GameField/tile_cell.cpp
  Sources/Scenes/Game/GameField/tiles_field.cpp
  Sources/Scenes/Game/game_scene_blitz.cpp
  Sources/Scenes/Game/game_scene_flow.cpp
  Sources/Scenes/Game/game_scene_modes.cpp
  Sources/Scenes/Game/tourney_level_complete_dialog.cpp
  Sources/Scenes/Intro/intro_dialog.cpp
  Sources/Scenes/Intro/intro_dialog_events.cpp
  Sources/Scenes/Intro/intro_sound.cpp
  Sources/Scenes/Menu/add_user_dialog.cpp
  Sources/Scenes/Menu/blitz_menu_dialog.cpp
  Sources/Scenes/Menu/menu_scene.cpp
  Sources/Scenes/Shop/Puzzles/puzzle_factory.cpp
  Sources/Scenes/Shop/bottom_shop_panel.cpp
  Sources/Scenes/Shop/credits_scroller.cpp
  Sources/Scenes/Shop/plan_build_dialog.cpp
  Sources/Scenes/Shop/shop_scene.cpp
  Sources/Scenes/Shop/shop_scene_flow.cpp
  Sources/Scenes/Shop/shop_steps_navigation.cpp
  Sources/Scenes/Splash/faded_dialog.cpp
  Sources/Scenes/Splash/splash_scene.cpp
  Sources/Scenes/Trophies/gui_trophy.cpp
  Sources/Scenes/Trophies/trophies_submit_dialog.cpp
  Sources/Scenes/Trophies/trophy_room_dialog.cpp
  Sources/User/save_file.cpp
  Sources/User/skip_xml_iarchive.cpp
  Sources/User/trophy_password.cpp
  Sources/User/user.cpp
  Sources/User/user_adventure.cpp
  Sources/User/user_blitz.cpp
  Sources/User/user_media.cpp
  Sources/User/user_results.cpp
  Sources/User/user_tourney_extras.cpp
  Sources/program_entry.cpp
  Sources/screen_fader.cpp
  Sources/sound_theme.cpp
  platform/imaging/src/tga_reader.cpp
  src/objects/label/label_geometry.cpp
  src/objects/label/label_params.cpp
  src/objects/locale/locale.cpp
  src/objects/sprite/hit_polygon.cpp
  src/objects/sprite/sprite.cpp
  src/os/services/impl/removable_drive.cpp
  src/os/services/impl/replacing_file.cpp
  src/os/services/impl/win32_services_impl.cpp
  src/resources/caches/impl/gui_cache_impl.cpp
  src/resources/caches/impl/resource_caches_provider_impl.cpp
  src/systems/loop/impl/debug_overlay.cpp
  src/xml/xml_file_impl.cpp
  src/xml/xml_path.cpp
  tests/Sources/Scenes/City/common_city_test.cpp
  tests/Sources/Scenes/Game/Depots/game_data_adventure_test.cpp
  tests/Sources/Scenes/Game/Depots/game_data_blitz_test.cpp
  tests/Sources/Scenes/Game/Depots/game_data_common_test.cpp
  tests/Sources/Scenes/Game/Depots/game_data_tourney_test.cpp
  tests/Sources/Scenes/Game/Depots/score_settings_test.cpp
  tests/Sources/Scenes/Game/GameField/Bonuses/shipped_bonuses_test.cpp
  tests/Sources/Scenes/Game/GameField/Bonuses/strike_bonuses_test.cpp
  tests/Sources/Scenes/Game/GameField/Bonuses/super_bomb_bonus_test.cpp
  tests/Sources/Scenes/Game/GameField/field_bonuses_test.cpp
  tests/Sources/Scenes/Game/GameField/match_search_test.cpp
  tests/Sources/Scenes/Game/GameField/tiles_field_test.cpp
  tests/Sources/Scenes/Game/hint_dialogs_test.cpp
  tests/Sources/Scenes/Game/more_games_test.cpp
  tests/Sources/Scenes/Game/panels_test.cpp
  tests/Sources/Scenes/Game/pause_dialogs_test.cpp
  tests/Sources/Scenes/Shop/epochs_depot_queries_test.cpp
  tests/Sources/Scenes/Shop/epochs_depot_test.cpp
  tests/Sources/Scenes/Shop/plan_build_dialog_test.cpp
  tests/Sources/Scenes/Shop/puzzle_description_test.cpp
  tests/Sources/Scenes/Shop/search_puzzle_test.cpp
  tests/Sources/Scenes/Shop/shop_scene_test.cpp
  tests/Sources/Scenes/UserEvents/user_event_save_test.cpp
  tests/Sources/User/skip_xml_iarchive_test.cpp
  tests/Sources/intro_test.cpp
  tests/Sources/splash_scene_test.cpp
  tests/platform/mixer/mixer_test.cpp
  tests/src/effects/transform_effect_test.cpp
  tests/src/gui/controls/page_control_test.cpp
  tests/src/gui/controls/panel_test.cpp
  tests/src/gui/controls/video_test.cpp
  tests/src/gui/widget/gui_dialog_test.cpp
  tests/src/gui/widget/widget_test.cpp
  tests/src/irr/materials_test.cpp
  tests/src/kernel/audio/impl/sound_test.cpp
  tests/src/objects/sprite/drawing/sprite_video_animation_test.cpp
  tests/src/systems/loop/impl/timing_counter_test.cpp
  tests/src/xml/xml_select_test.cpp
  tests/support/game/field_play_fixture.cpp
  tools/artgen/frame_art.cpp
  tools/artgen/menu_art.cpp)

# Keeps the listed sources of the named targets out of their batches; called once the targets
# exist.
function(ovra_unity_keep_apart)
  get_filename_component(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR} DIRECTORY)
  list(TRANSFORM ovra_unity_apart_sources PREPEND ${root}/ OUTPUT_VARIABLE files)
  set_source_files_properties(${files} TARGET_DIRECTORY ${ARGN}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
