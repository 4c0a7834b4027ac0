# Bakes the sounds of assets/sounds/sounds.tsv into the build's assets, one build step per sound, and copies the mixer
# layouts beside them. Each sound depends only on its own line of the table, so editing one recipe bakes one sound
# again, and ninja bakes the rest in parallel. The format of the table is told at its top.

find_program(SOX sox REQUIRED)

add_executable(bake-sound ${CMAKE_CURRENT_LIST_DIR}/bake_sound.cpp ${PROJECT_SOURCE_DIR}/src/engine/audio/levels.cpp)
target_include_directories(bake-sound PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(bake-sound PRIVATE lib::sound)
set_target_properties(bake-sound PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)

set(sound_table ${PROJECT_SOURCE_DIR}/assets/sounds/sounds.tsv)
set(sound_recipes ${PROJECT_BINARY_DIR}/sound-recipes)
set(sound_output ${LATCHKEY_ASSETS}/sounds)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sound_table})
file(MAKE_DIRECTORY ${sound_output})

file(READ ${sound_table} table)
string(REPLACE "\r" "" table "${table}")
# CMake reads these three as list syntax, so the table holds none of them.
foreach(forbidden ";" "[" "]")
    string(FIND "${table}" "${forbidden}" at)
    if(at GREATER_EQUAL 0)
        message(FATAL_ERROR "${sound_table}: the table may hold no \"${forbidden}\"")
    endif()
endforeach()
string(REPLACE "\n" ";" lines "${table}")

set(baked_sounds)
set(sound_names)
set(line_number 0)
foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*(#|$)")
        continue()
    endif()
    if(NOT line MATCHES "^([^\t]+)\t([^\t]+)\t([^\t]+)$")
        message(FATAL_ERROR "${sound_table}:${line_number}: a line is NAME, USE and RECIPE, split by single tabs")
    endif()
    set(name ${CMAKE_MATCH_1})
    if(NOT name MATCHES "^[a-z0-9_]+(/[a-z0-9_]+)?$")
        message(FATAL_ERROR "${sound_table}:${line_number}: \"${name}\" is not a sound's name: lower-case letters, "
                            "digits and _, with at most one folder before a /")
    endif()
    if(name IN_LIST sound_names)
        message(FATAL_ERROR "${sound_table}:${line_number}: there is already a sound named \"${name}\"")
    endif()
    list(APPEND sound_names ${name})
    # Written only when it changes, so that the build step of an unchanged recipe stays done.
    file(CONFIGURE OUTPUT ${sound_recipes}/${name}.recipe CONTENT "${line}\n" @ONLY)
    set(baked ${sound_output}/${name}.flac)
    add_custom_command(
        OUTPUT ${baked}
        COMMAND bake-sound ${sound_recipes}/${name}.recipe ${baked}
        DEPENDS bake-sound ${sound_recipes}/${name}.recipe
        COMMENT "Baking the sound ${name}"
        VERBATIM)
    list(APPEND baked_sounds ${baked})
endforeach()

# Sounds whose recipes are gone must not linger, or content could still name them.
set(baked_folders ${sound_output} ${sound_recipes})
set(baked_extensions .flac .recipe)
foreach(folder extension IN ZIP_LISTS baked_folders baked_extensions)
    file(GLOB_RECURSE old_files RELATIVE ${folder} ${folder}/*${extension})
    foreach(old IN LISTS old_files)
        string(REGEX REPLACE "\\.[a-z]+$" "" old_name "${old}")
        if(NOT old_name IN_LIST sound_names)
            file(REMOVE ${folder}/${old})
        endif()
    endforeach()
endforeach()

file(GLOB mixer_layouts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sounds/*.mixer)
foreach(layout IN LISTS mixer_layouts)
    get_filename_component(layout_name ${layout} NAME)
    add_custom_command(
        OUTPUT ${sound_output}/${layout_name}
        COMMAND ${CMAKE_COMMAND} -E copy ${layout} ${sound_output}/${layout_name}
        DEPENDS ${layout}
        COMMENT "Copying the mixer layout ${layout_name}"
        VERBATIM)
    list(APPEND baked_sounds ${sound_output}/${layout_name})
endforeach()

add_custom_target(sounds DEPENDS ${baked_sounds})
add_dependencies(latchkey sounds)
add_dependencies(playtest sounds)
