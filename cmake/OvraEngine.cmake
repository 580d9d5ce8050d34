# The engine: one static library from every source under src/, public headers under Engine/inc/.
file(GLOB_RECURSE ovra_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.c)
file(GLOB_RECURSE ovra_headers CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/Engine/inc/*.h)

add_library(ovra STATIC ${ovra_sources} ${ovra_headers})
target_include_directories(ovra
  PUBLIC ${CMAKE_SOURCE_DIR}/Engine/inc
  PRIVATE ${CMAKE_SOURCE_DIR}/src)
ovra_warnings(ovra)

# Stand-in platform libraries register themselves in this list.
get_property(ovra_platform_libs GLOBAL PROPERTY OVRA_PLATFORM_LIBS)
target_link_libraries(ovra PUBLIC
  ${ovra_platform_libs}
  PkgConfig::TINYXML ZLIB::ZLIB PNG::PNG JPEG::JPEG OpenGL::GL SDL2::SDL2
  PkgConfig::SNDFILE PkgConfig::OPENMPT PkgConfig::THEORA
  Boost::boost Boost::serialization ovra_irrlicht Threads::Threads
  PRIVATE X11::X11)
