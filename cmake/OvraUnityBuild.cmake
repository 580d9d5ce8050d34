# Every target compiles its sources sixteen to a file. The sanitizer build spends
# most of each file's time on the inline code of the headers it shares with its neighbours (the
# standard library, boost, SDL), which a batch compiles once: the build takes about a third of the
# time. -DCMAKE_UNITY_BUILD=OFF builds file by file.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

# Sources compiled alone. A batch is one translation unit, so the file-local names (unnamed
# namespaces, statics) of its sources must differ: a clash shows as a redefinition or an
# ambiguous call in a build/.../Unity/unity_N_cxx.cxx file. Give the helper a name that says
# what it is for, or let one shared helper serve both. List a source here only where that
# cannot be done: skip_xml_iarchive.cpp instantiates boost's archive implementation (.ipp
# files), which another source of the game includes too; the plan dialog and search puzzle
# tests derive their test cases from file-local fixtures over the puzzle fixture, which GCC
# warns of (-Wsubobject-linkage) outside a file compiled alone; the tiles layer's glow tests
# leave the layer's shared glow settings to the tests that run after them, and compiled alone
# they run last in their program; the window's X client area includes Xlib, whose macros
# (None, Status, Bool) would rename the names of the sources batched after it.
set(ovra_unity_apart_sources
  src/kernel/window/impl/client_area.cpp
  Sources/User/skip_xml_iarchive.cpp
  tests/Sources/Scenes/Game/GameField/tiles_field_test.cpp
  tests/Sources/Scenes/Shop/plan_build_dialog_test.cpp
  tests/Sources/Scenes/Shop/search_puzzle_test.cpp)

# Keeps the listed sources of the named targets out of their batches; called once the targets
# exist.
function(ovra_unity_keep_apart)
  get_filename_component(root ${CMAKE_CURRENT_FUNCTION_LIST_DIR} DIRECTORY)
  list(TRANSFORM ovra_unity_apart_sources PREPEND ${root}/ OUTPUT_VARIABLE files)
  set_source_files_properties(${files} TARGET_DIRECTORY ${ARGN}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
