# Bakes the pictures: every SVG under assets/art becomes a PNG under the build's assets/art, one build step per file,
# and every row of assets/art/emoji.tsv becomes a PNG of a colour emoji. A picture is named by its path under
# assets/art without the extension ("props/desk_lamp"), whichever way it was made.
#
# Scale: 100 SVG units are one world unit, and a baked picture has kArtPixelsPerUnit pixels per world unit, read
# from src/engine/render/art_scale.hpp so that the game and the bake cannot disagree: a picture's world size is its
# PNG size divided by that figure.
set(art_scale_header ${PROJECT_SOURCE_DIR}/src/engine/render/art_scale.hpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_scale_header})
file(STRINGS ${art_scale_header} art_scale_line REGEX "kArtPixelsPerUnit = [0-9]+\\.0F")
if(NOT art_scale_line MATCHES "kArtPixelsPerUnit = ([0-9]+)\\.0F")
    message(FATAL_ERROR "${art_scale_header} must give kArtPixelsPerUnit as a whole number, as in \"150.0F\"")
endif()
# Pixels of a baked picture per world unit.
set(ART_PIXELS_PER_UNIT ${CMAKE_MATCH_1})
# SVG units per world unit: at 1280x720 one SVG unit is close to one screen pixel, so outlines are drawn 3 wide.
set(ART_SVG_UNITS_PER_UNIT 100)
# The largest emoji width in pixels: the font's colour glyphs are about 136 pixels, and larger ones blur.
set(ART_LARGEST_EMOJI 140)
# The emoji font's colour glyphs are 136 pixels wide at 109 pixels per em.
set(ART_EMOJI_WIDTH_PER_EM 136)
set(ART_EMOJI_EM_AT_STRIKE 109)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PANGO_VIEW pango-view REQUIRED)

set(art_sources ${PROJECT_SOURCE_DIR}/assets/art)
set(art_baked ${LATCHKEY_ASSETS}/art)

# Sets VARIABLE to HUNDREDTHS / 100 written as a decimal number, since CMake computes in integers only.
function(art_decimal variable hundredths)
    math(EXPR whole "${hundredths} / 100")
    math(EXPR part "${hundredths} % 100 + 100")
    string(SUBSTRING ${part} 1 2 part)
    set(${variable} ${whole}.${part} PARENT_SCOPE)
endfunction()

math(EXPR art_zoom "${ART_PIXELS_PER_UNIT} * 100 / ${ART_SVG_UNITS_PER_UNIT}")
art_decimal(art_zoom ${art_zoom})

set(art_outputs "")
set(art_names "")

# Adds the step that writes OUTPUT from the command given after the other arguments; it runs again when a file of
# DEPENDS changes or the command does. WHERE says where the picture is asked for. The command writes to
# OUTPUT.part.png, which is renamed only once it succeeded, so that a failed bake never leaves a picture that the game
# would load.
function(art_step name output depends where comment)
    if(name IN_LIST art_names)
        message(FATAL_ERROR "${where}: the picture \"${name}\" is made twice: rename one of them")
    endif()
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${ARGN}
        COMMAND ${CMAKE_COMMAND} -E rename ${output}.part.png ${output}
        DEPENDS ${depends}
        COMMENT "${comment}"
        VERBATIM)
    set(art_names ${art_names} ${name} PARENT_SCOPE)
    set(art_outputs ${art_outputs} ${output} PARENT_SCOPE)
endfunction()

# Drawings.
file(GLOB_RECURSE art_svgs CONFIGURE_DEPENDS ${art_sources}/*.svg)
list(SORT art_svgs)
foreach(svg ${art_svgs})
    file(RELATIVE_PATH relative ${art_sources} ${svg})
    string(REGEX REPLACE "\\.svg$" "" name ${relative})
    set(png ${art_baked}/${name}.png)
    # A drawing that shows another through <use> (a tile cut from a whole picture) is baked again when that one
    # changes; the references are read when configuring, and again whenever such a drawing changes.
    set(depends ${svg})
    file(STRINGS ${svg} references REGEX "href=\"[^\"#]+\\.svg")
    if(references)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
        get_filename_component(folder ${svg} DIRECTORY)
        foreach(line ${references})
            string(REGEX MATCHALL "href=\"[^\"#]+\\.svg" found "${line}")
            foreach(reference ${found})
                string(REGEX REPLACE "^href=\"" "" reference "${reference}")
                list(APPEND depends ${folder}/${reference})
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES depends)
    endif()
    art_step(${name} ${png} "${depends}" "assets/art/${relative}" "Baking art/${relative}"
        ${RSVG_CONVERT} --format=png --zoom=${art_zoom} --output=${png}.part.png ${svg})
endforeach()

# Colour emoji: a table of name, code points (hexadecimal, split by blanks) and width in pixels.
set(emoji_table ${art_sources}/emoji.tsv)
if(EXISTS ${emoji_table})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${emoji_table})
    execute_process(COMMAND fc-match --format=%{family}|%{file} "Noto Color Emoji"
                    OUTPUT_VARIABLE emoji_font RESULT_VARIABLE emoji_font_missing)
    string(REPLACE "|" ";" emoji_font "${emoji_font}")
    list(GET emoji_font 0 emoji_family)
    if(emoji_font_missing OR NOT emoji_family MATCHES "Noto Color Emoji")
        message(FATAL_ERROR "assets/art/emoji.tsv needs the font Noto Color Emoji (package fonts-noto-color-emoji)")
    endif()
    list(GET emoji_font 1 emoji_font_file)
    file(READ ${emoji_table} emoji_rows)
    string(REPLACE "\n" ";" emoji_rows "${emoji_rows}")
    set(row_number 0)
    foreach(row IN LISTS emoji_rows)
        math(EXPR row_number "${row_number} + 1")
        if(row MATCHES "^[ \t]*(#|$)")
            continue()
        endif()
        set(where "assets/art/emoji.tsv line ${row_number}")
        if(NOT row MATCHES "^([a-z0-9_/]+)\t([0-9A-Fa-f]+( [0-9A-Fa-f]+)*)\t([0-9]+)$")
            message(FATAL_ERROR "${where}: write name, code points and width split by tabs, as in "
                                "\"props/apple<tab>1F34E<tab>120\"; the name is lower case")
        endif()
        set(name ${CMAKE_MATCH_1})
        set(code_points ${CMAKE_MATCH_2})
        set(width ${CMAKE_MATCH_4})
        if(width LESS 8 OR width GREATER ART_LARGEST_EMOJI)
            message(FATAL_ERROR "${where}: \"${name}\" is ${width} pixels wide; emoji hold from 8 to "
                                "${ART_LARGEST_EMOJI} pixels")
        endif()
        # The glyphs go to the drawing tool as markup in a small file that changes only with its row, so that
        # editing one row bakes that emoji alone.
        string(REPLACE " " ";" code_points "${code_points}")
        set(markup "")
        foreach(code ${code_points})
            string(APPEND markup "&#x${code};")
        endforeach()
        set(text ${CMAKE_CURRENT_BINARY_DIR}/emoji/${name}.markup)
        file(CONFIGURE OUTPUT ${text} CONTENT "${markup}")
        # The font size in hundredths of a pixel, cut rather than rounded so that the picture comes out as wide as
        # asked.
        math(EXPR em "${width} * ${ART_EMOJI_EM_AT_STRIKE} * 100 / ${ART_EMOJI_WIDTH_PER_EM}")
        art_decimal(em ${em})
        set(png ${art_baked}/${name}.png)
        art_step(${name} ${png} "${text};${emoji_font_file}" "${where}" "Baking emoji ${name}"
            ${PANGO_VIEW} --no-display --background=transparent --margin=0 --pixels --markup
                          "--font=Noto Color Emoji ${em}px" --output=${png}.part.png ${text})
    endforeach()
endif()

# A picture whose source is gone is removed, so that content cannot go on using it unnoticed.
file(GLOB_RECURSE art_present ${art_baked}/*.png)
foreach(png ${art_present})
    if(NOT png IN_LIST art_outputs)
        file(REMOVE ${png})
    endif()
endforeach()

add_custom_target(bake-art ALL DEPENDS ${art_outputs})
add_dependencies(latchkey bake-art)
add_dependencies(playtest bake-art)
