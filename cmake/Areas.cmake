# How folders of sources become targets. Nothing here names a source file: a new file is found by the next build.

add_library(precompiled OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <unordered_map> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Makes a system library known as lib::NAME. Its own compiler flags are left out, since any difference in
# definitions would make the precompiled header unusable.
function(system_library name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    add_library(lib::${name} INTERFACE IMPORTED)
    target_include_directories(lib::${name} INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(lib::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

# Facts of the build that code reads, as a header: a definition would make the precompiled header unusable.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/build_info.hpp
     CONTENT "#pragma once\n#define LATCHKEY_VERSION \"${PROJECT_VERSION}\"\n")

# Gives a target the sources under a folder, and the settings that all our code has.
function(use_folder target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    target_sources(${target} PRIVATE ${sources} ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_precompile_headers(${target} REUSE_FROM precompiled)
    target_link_libraries(${target} PRIVATE lib::fmt ${ARGN})
endfunction()

# An area is an object library, so that the linker keeps components that only content refers to.
# Linking the target `game` brings in every area. Further arguments are the libraries that the area may include.
add_library(game INTERFACE)
function(area folder)
    string(REPLACE "/" "-" target ${folder})
    add_library(${target} OBJECT)
    use_folder(${target} src/${folder} ${ARGN})
    target_sources(game INTERFACE $<TARGET_OBJECTS:${target}>)
    target_link_libraries(game INTERFACE ${target})
endfunction()

# The composition of the game, shared by the game and by the tools that play it: every source under src/app but main.
function(app_library)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(app OBJECT ${sources} ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
    target_include_directories(app PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_precompile_headers(app REUSE_FROM precompiled)
    target_link_libraries(app PUBLIC game lib::fmt ${ARGN})
endfunction()
