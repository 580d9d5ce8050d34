# Each test program's CTest time-out in seconds: about four times its time in a whole run of the
# suite on 2 cores, so that a busy machine slows a program without failing it and a hang still
# ends. A program missing here (a new one) gets the default until the table is refreshed.
#
# To refresh: build and run the suite pinned to 2 cores,
#   taskset -c 0,1 tools/test.sh
# then print the table's rows from that run's times and paste them below:
#   tools/test-times.sh --timeouts
# The programs that start the game as a player does (the play-throughs, the program's runs) keep
# ten minutes at least: their time varies most with the machine's load.
set(ovra_test_default_timeout 2400)
set(ovra_test_timeouts
  test_Engine_inc_engine                             120
  test_Sources                                       720
  test_Sources_PlayThrough.1                         600
  test_Sources_PlayThrough.2                         780
  test_Sources_Program.1                             600
  test_Sources_Program.2                             600
  test_Sources_Scenes_City                           120
  test_Sources_Scenes_Game                           120
  test_Sources_Scenes_Game_Depots                    120
  test_Sources_Scenes_Game_GameField                 300
  test_Sources_Scenes_Game_GameField_Bonuses         120
  test_Sources_Scenes_Menu                           540
  test_Sources_Scenes_Shop                           420
  test_Sources_Scenes_Trophies                       120
  test_Sources_Scenes_UserEvents                     120
  test_Sources_ScreenTour                            480
  test_Sources_User                                  120
  test_platform_data_guard                           120
  test_platform_imaging                              120
  test_platform_meshes                               120
  test_platform_mixer                                120
  test_platform_particles                            120
  test_platform_single_instance                      120
  test_src_core                                      120
  test_src_core_level_clock                          120
  test_src_effects                                   120
  test_src_engine                                    120
  test_src_engine_impl                               120
  test_src_gui_controls                              120
  test_src_gui_widget                                120
  test_src_irr                                       120
  test_src_kernel_audio_impl                         120
  test_src_kernel_file_system_impl                   120
  test_src_kernel_graphics_impl                      120
  test_src_kernel_input_impl                         120
  test_src_kernel_log_impl                           120
  test_src_kernel_report_impl                        120
  test_src_kernel_store_impl                         120
  test_src_kernel_window_impl                        120
  test_src_objects_emitter                           120
  test_src_objects_gfx                               120
  test_src_objects_gfx3d                             120
  test_src_objects_label                             120
  test_src_objects_sprite                            120
  test_src_objects_sprite_drawing                    120
  test_src_os_services_impl                          120
  test_src_resources_caches_impl                     120
  test_src_systems_controls_impl                     120
  test_src_systems_cursor_impl                       120
  test_src_systems_locale_impl                       120
  test_src_systems_loop_impl                         120
  test_src_systems_media_impl                        120
  test_src_systems_observers_impl                    120
  test_src_systems_particles_impl                    120
  test_src_systems_values_impl                       120
  test_src_utils_gui_parsers                         120
  test_src_xml                                       120
  test_tools_artgen                                  120
  test_tools_fontgen                                 120
  test_tools_levelgen                                120
  test_tools_musgen                                  120
  test_tools_smoke                                   120
  test_tools_svgart                                  120
)

# Sets out_var to the time-out of the test program `name`.
function(ovra_test_timeout name out_var)
  list(FIND ovra_test_timeouts ${name} index)
  if(index EQUAL -1)
    set(${out_var} ${ovra_test_default_timeout} PARENT_SCOPE)
  else()
    math(EXPR index "${index} + 1")
    list(GET ovra_test_timeouts ${index} seconds)
    set(${out_var} ${seconds} PARENT_SCOPE)
  endif()
endfunction()
