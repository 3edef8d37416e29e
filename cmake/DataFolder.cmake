# The game's data folder (dictionary, boards, fonts, music, icon), put together at build time
# next to the executable, exactly as it is installed under share/ombrelune. The program finds it
# at run time; nothing in it is read from the source tree or from system folders.
#
#   ombrelune_data_copy(SOURCE <file> DESTINATION <path in the data folder>)
#   ombrelune_data_clip(DESTINATION <name>.ogg TOOL <target> [ARGS <arg>...])
#       runs TOOL ARGS... <file>.wav, then encodes the WAV as Ogg Vorbis into the data folder;
#       for every sound the project synthesizes (the theme, and any sound effect after it).
#   ombrelune_data_generated(DESTINATION <path> COMMAND <command...> DEPENDS <deps...>)
#       a file a command writes; "@OUTPUT@" in the command stands for the file's path.
#
# Every file lands in ${OMBRELUNE_DATA_DIR} and is built by the target ombrelune_data.

set(OMBRELUNE_DATA_DIR "${CMAKE_BINARY_DIR}/assets")
set(OMBRELUNE_CLIP_QUALITY 3 CACHE STRING "Ogg Vorbis quality (-1..10) of the synthesized sounds")
find_program(OMBRELUNE_OGGENC oggenc DOC "Ogg Vorbis encoder (vorbis-tools)")

add_custom_target(ombrelune_data ALL)
set_property(GLOBAL PROPERTY OMBRELUNE_DATA_FILES "")

function(_ombrelune_data_add destination)
    set_property(GLOBAL APPEND PROPERTY OMBRELUNE_DATA_FILES "${destination}")
    string(MAKE_C_IDENTIFIER "ombrelune_data_${destination}" target)
    add_custom_target(${target} DEPENDS "${OMBRELUNE_DATA_DIR}/${destination}")
    add_dependencies(ombrelune_data ${target})
endfunction()

function(ombrelune_data_copy)
    cmake_parse_arguments(ARG "" "SOURCE;DESTINATION" "" ${ARGN})
    set(output "${OMBRELUNE_DATA_DIR}/${ARG_DESTINATION}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E copy "${ARG_SOURCE}" "${output}"
        DEPENDS "${ARG_SOURCE}"
        VERBATIM)
    _ombrelune_data_add("${ARG_DESTINATION}")
endfunction()

function(ombrelune_data_generated)
    cmake_parse_arguments(ARG "" "DESTINATION" "COMMAND;DEPENDS" ${ARGN})
    set(output "${OMBRELUNE_DATA_DIR}/${ARG_DESTINATION}")
    get_filename_component(folder "${output}" DIRECTORY)
    list(TRANSFORM ARG_COMMAND REPLACE "@OUTPUT@" "${output}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
        COMMAND ${ARG_COMMAND}
        DEPENDS ${ARG_DEPENDS}
        VERBATIM)
    _ombrelune_data_add("${ARG_DESTINATION}")
endfunction()

function(ombrelune_data_clip)
    cmake_parse_arguments(ARG "" "DESTINATION;TOOL" "ARGS" ${ARGN})
    if(NOT OMBRELUNE_OGGENC)
        message(FATAL_ERROR "oggenc (vorbis-tools) is needed to encode ${ARG_DESTINATION}")
    endif()
    get_filename_component(stem "${ARG_DESTINATION}" NAME_WE)
    # oggenc picks a random stream serial; one fixed by the file's name makes the build repeatable.
    string(MD5 hash "${ARG_DESTINATION}")
    string(SUBSTRING "${hash}" 0 7 hash)
    math(EXPR serial "0x${hash}")
    # The WAV stays beside the tool's build, out of the data folder: only the Ogg ships.
    set(wav "${CMAKE_CURRENT_BINARY_DIR}/${stem}.wav")
    add_custom_command(
        OUTPUT "${wav}"
        COMMAND ${ARG_TOOL} ${ARG_ARGS} "${wav}"
        DEPENDS ${ARG_TOOL}
        COMMENT "Synthesizing ${ARG_DESTINATION}"
        VERBATIM)
    ombrelune_data_generated(
        DESTINATION "${ARG_DESTINATION}"
        COMMAND ${OMBRELUNE_OGGENC} --quiet --quality ${OMBRELUNE_CLIP_QUALITY} --serial ${serial}
                --output @OUTPUT@ "${wav}"
        DEPENDS "${wav}")
endfunction()

# The source tree's data, as it is.
file(GLOB_RECURSE _ombrelune_source_data CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/assets"
    "${CMAKE_SOURCE_DIR}/assets/*")
foreach(file ${_ombrelune_source_data})
    ombrelune_data_copy(SOURCE "${CMAKE_SOURCE_DIR}/assets/${file}" DESTINATION "${file}")
endforeach()

# The built-in boards in file-name order, as the game offers them: a phone's packaged assets can't
# be listed, so the list is written now.
file(GLOB _ombrelune_boards CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/assets/boards"
    "${CMAKE_SOURCE_DIR}/assets/boards/*.xml")
list(SORT _ombrelune_boards)
list(JOIN _ombrelune_boards "\n" _ombrelune_board_lines)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/boards-index.txt" CONTENT "${_ombrelune_board_lines}\n" @ONLY)
ombrelune_data_copy(SOURCE "${CMAKE_BINARY_DIR}/boards-index.txt" DESTINATION "boards/index.txt")

# The build folder's data carries copies of DejaVu Sans, licence included, so a build runs
# without an install (and an Android build, which has no system fonts, ships them); an install
# on Linux links the system's instead (cmake/Install.cmake).
set(OMBRELUNE_DEJAVU_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Where fonts-dejavu-core keeps DejaVuSans.ttf and DejaVuSans-Bold.ttf at build time")
set(OMBRELUNE_DEJAVU_LICENSE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH
    "The licence of the DejaVu fonts")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    ombrelune_data_copy(SOURCE "${OMBRELUNE_DEJAVU_DIR}/${font}" DESTINATION "fonts/${font}")
endforeach()
ombrelune_data_copy(SOURCE "${OMBRELUNE_DEJAVU_LICENSE}" DESTINATION "fonts/LICENSE")

# Earlier builds synthesized a 10 MB WAV theme into the data folder; it would now shadow the Ogg.
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/assets/music/theme.wav")
    file(REMOVE "${OMBRELUNE_DATA_DIR}/music/theme.wav")
endif()

# Installs every file of the data folder (call once all data has been declared), but those
# whose path starts with an EXCLUDE prefix.
function(ombrelune_install_data destination)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    get_property(files GLOBAL PROPERTY OMBRELUNE_DATA_FILES)
    foreach(file ${files})
        set(excluded OFF)
        foreach(prefix ${ARG_EXCLUDE})
            string(FIND "${file}" "${prefix}" at)
            if(at EQUAL 0)
                set(excluded ON)
            endif()
        endforeach()
        if(excluded)
            continue()
        endif()
        get_filename_component(folder "${file}" DIRECTORY)
        install(FILES "${OMBRELUNE_DATA_DIR}/${file}" DESTINATION "${destination}/${folder}")
    endforeach()
endfunction()
