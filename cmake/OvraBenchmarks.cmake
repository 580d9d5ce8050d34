# Every bench/*.cpp is one benchmark program (Google Benchmark or a plain main).
find_package(benchmark REQUIRED)

# Shared helpers in bench/support/ are compiled once and linked into every benchmark program.
file(GLOB ovra_bench_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/support/*.cpp)
add_library(ovra_bench_support STATIC ${ovra_bench_support_sources})
target_include_directories(ovra_bench_support PUBLIC ${CMAKE_SOURCE_DIR}/bench/support
                                              PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(ovra_bench_support PUBLIC ovra)
ovra_warnings(ovra_bench_support)

file(GLOB ovra_bench_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(bench_file IN LISTS ovra_bench_files)
  get_filename_component(name ${bench_file} NAME_WE)
  add_executable(bench_${name} ${bench_file})
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(bench_${name} PRIVATE ovra ovra_bench_support benchmark::benchmark)
  # Benchmarks of the game (game_*.cpp) run the game itself.
  if(name MATCHES "^game_")
    target_link_libraries(bench_${name} PRIVATE tessaron2_game)
  endif()
  ovra_warnings(bench_${name})
endforeach()
