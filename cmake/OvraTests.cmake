# One GoogleTest program per test folder: tests/src/kernel/store/impl/*_test.cpp becomes
# test_src_kernel_store_impl. Files named *_test.cpp are tests; other .cpp files in the
# folder are their helpers.
find_package(GTest REQUIRED)
include(GoogleTest)
# Tests make their videos with the Theora encoder.
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)

file(GLOB_RECURSE ovra_test_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
set(ovra_test_dirs "")
foreach(test_file IN LISTS ovra_test_files)
  get_filename_component(test_dir ${test_file} DIRECTORY)
  list(APPEND ovra_test_dirs ${test_dir})
endforeach()
list(REMOVE_DUPLICATES ovra_test_dirs)

add_library(ovra_test_support INTERFACE)
# The stepped loop, the scripted mouse and the scoped cell are shared with the tools.
target_include_directories(ovra_test_support INTERFACE ${CMAKE_SOURCE_DIR}/tests/support
  ${CMAKE_SOURCE_DIR}/tools/common)
target_compile_definitions(ovra_test_support INTERFACE
  OVRA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
# Shared helpers are compiled once and linked into every test program.
file(GLOB ovra_test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
if(ovra_test_support_sources)
  add_library(ovra_test_support_code STATIC ${ovra_test_support_sources})
  target_include_directories(ovra_test_support_code PRIVATE ${CMAKE_SOURCE_DIR}/src)
  # Tests of the game program read its screen from the X server.
  find_package(X11 REQUIRED)
  target_link_libraries(ovra_test_support_code PUBLIC ovra ovra_test_support GTest::gtest
    PkgConfig::THEORAENC PRIVATE X11::X11)
  ovra_warnings(ovra_test_support_code)
  target_link_libraries(ovra_test_support INTERFACE ovra_test_support_code)
endif()

# The test programs' own code is built without optimisation: it is mostly assertions, which
# cost the optimiser a third to a half of each test file's build and run only once. The engine,
# the game and the shared test support they call keep the build's optimisation.
set(ovra_test_code_options -O0)

# The headers nearly every test reads, parsed once for all test programs: they cost a second
# or more of each test file's build. With a compiler cache the objects come from the cache and
# a precompiled header would only keep them out of it, so it is left out then. The headers are
# built in a target of their own with the test programs' flags, which they must match.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/ovra_test_headers.cpp CONTENT "")
  add_library(ovra_test_headers OBJECT ${CMAKE_BINARY_DIR}/ovra_test_headers.cpp)
  target_link_libraries(ovra_test_headers PRIVATE ovra ovra_test_support GTest::gtest)
  target_compile_options(ovra_test_headers PRIVATE ${ovra_test_code_options})
  ovra_warnings(ovra_test_headers)
  target_precompile_headers(ovra_test_headers PRIVATE
    <algorithm> <array> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <sstream> <string> <vector>
    <boost/make_shared.hpp> <boost/shared_ptr.hpp> <gtest/gtest.h>)
endif()

# Parts that every test program links whole (no test program refers to them).
file(GLOB ovra_test_program_parts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/program_parts/*.cpp)
add_library(ovra_test_program_parts OBJECT ${ovra_test_program_parts})
ovra_warnings(ovra_test_program_parts)
# The field runner, which the tests run as built here, starts the engine and so loads the GL
# driver: it keeps every library loaded as the test programs do, for the same leak reports.
if(TARGET fieldsim)
  target_link_libraries(fieldsim PRIVATE ovra_test_program_parts)
  target_link_options(fieldsim PRIVATE -Wl,--export-dynamic-symbol=dlclose)
endif()

include(OvraTestTimeouts)

# The game's shared test support (tests/support/game) needs the game itself.
file(GLOB ovra_game_test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/game/*.cpp)
if(ovra_game_test_support_sources)
  add_library(ovra_game_test_support STATIC ${ovra_game_test_support_sources})
  target_link_libraries(ovra_game_test_support PUBLIC tessaron2_game ovra_test_support GTest::gtest)
  # The stand-in game scene, shared with the field runner tool.
  target_link_libraries(ovra_game_test_support PUBLIC field_stand_in)
  # Its panel scene stands on the engine's test fixtures, which reach into the engine's sources.
  target_include_directories(ovra_game_test_support PRIVATE ${CMAKE_SOURCE_DIR}/src)
  ovra_warnings(ovra_game_test_support)
endif()

# The programs that play the whole game for minutes, each run as two halves that CTest starts
# side by side: the tests of the first half (a filter), then the rest. One program is linked
# for both, and no half is left running alone at the end of a run on 2 cores.
set(ovra_test_halves
  test_Sources_PlayThrough  "PlayThrough.AHammer*:PlayThrough.OneClick*"
  test_Sources_Program      "SaveFolder.*:GameProgram.ALock*:GameProgram.AMessageBox*")

# The programs that read what the X server's screen shows (not their own window's pictures)
# run on a display of their own, where no other program's window can lie over what they read;
# the others share the display of the whole run.
set(ovra_own_display_tests test_src_kernel_graphics_impl)
foreach(program IN LISTS ovra_own_display_tests)
  set(ovra_test_launcher_${program} bash -c
    "source '${CMAKE_SOURCE_DIR}/tools/test-env.sh' && OVRA_DISPLAY_FIRST=500 OVRA_DISPLAY_LAST=599 with_display \"$@\""
    own_display)
endforeach()

foreach(test_dir IN LISTS ovra_test_dirs)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${test_dir})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB dir_sources CONFIGURE_DEPENDS ${test_dir}/*.cpp)
  add_executable(${name} ${dir_sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${test_dir})
  target_link_libraries(${name} PRIVATE ovra ovra_test_support GTest::gtest GTest::gmock GTest::gtest_main
    ovra_test_program_parts)
  # Its dlclose stands in for the C library's in every library the program loads.
  target_link_options(${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  # The game's tests link the game; those of a platform library link that library.
  if(rel MATCHES "^Sources(/|$)")
    target_link_libraries(${name} PRIVATE tessaron2_game)
    if(TARGET ovra_game_test_support)
      target_link_libraries(${name} PRIVATE ovra_game_test_support)
    endif()
  elseif(rel MATCHES "^platform/([^/]+)")
    # The match is read after the test: a reference in the same condition is expanded first.
    if(TARGET ${CMAKE_MATCH_1})
      target_link_libraries(${name} PRIVATE ${CMAKE_MATCH_1})
    endif()
  endif()
  ovra_warnings(${name})
  target_compile_options(${name} PRIVATE ${ovra_test_code_options})
  if(TARGET ovra_test_headers)
    target_precompile_headers(${name} REUSE_FROM ovra_test_headers)
  endif()
  # Each program runs whole in one process: starting a window and a GL context per test cost
  # more than the tests themselves. Pick single tests with --gtest_filter when running by hand.
  # A program that plays the game for minutes runs as two halves side by side (see below).
  list(FIND ovra_test_halves ${name} halved)
  if(halved EQUAL -1)
    set(runs ${name})
    set(filters "*")
  else()
    math(EXPR halved "${halved} + 1")
    list(GET ovra_test_halves ${halved} first_half)
    set(runs ${name}.1 ${name}.2)
    set(filters "${first_half}" "-${first_half}")
  endif()
  foreach(run filter IN ZIP_LISTS runs filters)
    add_test(NAME ${run} COMMAND ${ovra_test_launcher_${name}} $<TARGET_FILE:${name}>
      --gtest_filter=${filter} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    ovra_test_timeout(${run} timeout)
    # The time-out, four times the program's time, also tells CTest to start the slowest
    # programs first, so that no long one is left running alone at the end of a run on few
    # cores.
    set_tests_properties(${run} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
      TIMEOUT ${timeout} COST ${timeout})
  endforeach()
endforeach()

# The tests that read the pictures of render targets back run once more with Mesa's llvmpipe
# drawing on threads of its own, as players' machines run it (tools/test-env.sh has it draw on
# the calling thread): there a read-back that did not wait for the drawing still queued on those
# threads missed layers of the picture. Each entry: the program, then the tests (a filter).
set(ovra_renderer_thread_tests
  test_src_kernel_graphics_impl       "*"
  test_src_objects_sprite_drawing     "*"
  test_src_resources_caches_impl      "*"
  test_Sources_Scenes_Game_GameField  "FieldTransitionsTest.*")
while(ovra_renderer_thread_tests)
  list(POP_FRONT ovra_renderer_thread_tests program filter)
  if(NOT TARGET ${program})
    continue()
  endif()
  add_test(NAME ${program}.renderer_threads
    COMMAND ${ovra_test_launcher_${program}} $<TARGET_FILE:${program}> --gtest_filter=${filter}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  ovra_test_timeout(${program} timeout)
  set_tests_properties(${program}.renderer_threads PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "LP_NUM_THREADS=unset:"
    TIMEOUT ${timeout} COST ${timeout})
endwhile()
