# `cmake --install` and the Debian package: the program, its data folder, the desktop entry, the
# icons, the metainfo, the man page and the licences, laid out as a Linux desktop expects.
#
#   <prefix>/games/ombrelune                      (GNUInstallDirs; Debian keeps games there)
#   <prefix>/share/ombrelune/...                  the data folder (found from games/ at run time)
#   <prefix>/share/ombrelune/fonts/DejaVuSans*.ttf  links to the system's fonts-dejavu-core
#   <prefix>/share/applications/ombrelune.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/ombrelune.png
#   <prefix>/share/metainfo/com.quillfarrow.Ombrelune.metainfo.xml
#   <prefix>/share/man/man6/ombrelune.6.gz
#   <prefix>/share/doc/ombrelune/copyright, changelog.gz

# Debian keeps games in /usr/games; the documentation folder is named after the package.
set(CMAKE_INSTALL_BINDIR "games" CACHE PATH "Where the program is installed")
set(CMAKE_INSTALL_DOCDIR "share/doc/ombrelune" CACHE PATH "Where the copyright and changelog go")
include(GNUInstallDirs)

# The release named by the project's version: its date, and its entry at the top of
# dist/changelog; change them together.
set(OMBRELUNE_RELEASE_DATE "2026-12-24")
# Where the package sends people; set them to the project's real pages.
set(OMBRELUNE_HOMEPAGE "https://ombrelune.quillfarrow.org/" CACHE STRING "The game's home page")
set(OMBRELUNE_BUGTRACKER "https://ombrelune.quillfarrow.org/issues" CACHE STRING
    "Where players report bugs")
set(OMBRELUNE_SCREENSHOTS "https://ombrelune.quillfarrow.org/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots and docs/ are published")
set(OMBRELUNE_METAINFO_ID "com.quillfarrow.Ombrelune")

set(_dist "${CMAKE_SOURCE_DIR}/dist")
set(_out "${CMAKE_BINARY_DIR}/dist")
file(STRINGS "${_dist}/changelog" _changelog_top LIMIT_COUNT 1)
if(NOT _changelog_top MATCHES "^ombrelune \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "dist/changelog does not open with version ${PROJECT_VERSION}: ${_changelog_top}")
endif()
configure_file(${_dist}/${OMBRELUNE_METAINFO_ID}.metainfo.xml.in
    ${_out}/${OMBRELUNE_METAINFO_ID}.metainfo.xml @ONLY)
configure_file(${_dist}/ombrelune.6.in ${_out}/ombrelune.6 @ONLY)

# The system's DejaVu fonts, linked into the data folder, where a distribution installs them
# (the package depends on fonts-dejavu-core); a phone's or a portable build ships copies.
if(ANDROID)
    set(_system_fonts OFF)
else()
    set(_system_fonts ON)
endif()
option(OMBRELUNE_SYSTEM_FONTS "Install links to the system's DejaVu fonts instead of copies"
    ${_system_fonts})

# The machine-readable copyright file: ours, and the fonts' too where copies ship.
file(STRINGS "${CMAKE_SOURCE_DIR}/LICENSE" _license_lines)
set(_license "")
foreach(line IN LISTS _license_lines)
    if(line STREQUAL "")
        string(APPEND _license " .\n")
    else()
        string(APPEND _license " ${line}\n")
    endif()
endforeach()
file(WRITE "${_out}/copyright"
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: Ombrelune\n"
    "Upstream-Contact: The Ombrelune developers <ombrelune@users.invalid>\n"
    "Source: ${OMBRELUNE_HOMEPAGE}\n\n"
    "Files: *\n"
    "Copyright: 2026 The Ombrelune developers\n"
    "License: Expat\n${_license}")
if(NOT OMBRELUNE_SYSTEM_FONTS)
    file(READ "${OMBRELUNE_DEJAVU_LICENSE}" _font_license)
    file(APPEND "${_out}/copyright"
        "\nFiles: share/ombrelune/fonts/*\n"
        "Comment: DejaVu Sans, as the Debian package fonts-dejavu-core has it; its licence is\n"
        " share/ombrelune/fonts/LICENSE.\n"
        "Copyright: Bitstream, Inc.; Tavmjong Bah; DejaVu changes are in the public domain\n"
        "License: Bitstream-Vera\n"
        " See share/ombrelune/fonts/LICENSE.\n")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/LICENSE" "${OMBRELUNE_DEJAVU_LICENSE}" "${_dist}/changelog")

# Debian wants man pages and changelogs compressed, and reproducibly (-n: no name or time stamp).
add_custom_command(
    OUTPUT ${_out}/ombrelune.6.gz
    COMMAND gzip -9 -n -f -k ${_out}/ombrelune.6
    DEPENDS ${_out}/ombrelune.6
    VERBATIM)
add_custom_command(
    OUTPUT ${_out}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${_dist}/changelog ${_out}/changelog
    COMMAND gzip -9 -n -f ${_out}/changelog
    DEPENDS ${_dist}/changelog
    VERBATIM)
# Everything the install copies, built with the game (and not the tests): `make package` uses it.
add_custom_target(ombrelune_dist ALL DEPENDS ${_out}/ombrelune.6.gz ${_out}/changelog.gz)
add_dependencies(ombrelune_dist ombrelune ombrelune_data ombrelune_icons)

# The build keeps its debug information; an installed game has no use for 30 MB of it.
option(OMBRELUNE_INSTALL_STRIPPED "Strip the program when installing it" ON)
if(OMBRELUNE_INSTALL_STRIPPED)
    install(CODE "set(CMAKE_INSTALL_DO_STRIP ON)")
endif()
install(TARGETS ombrelune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(OMBRELUNE_INSTALL_STRIPPED AND CMAKE_OBJCOPY)
    # As Debian's own strip step does: the compilers' names have no use in a program.
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/ombrelune\")")
endif()
# The phone-shaped build's launcher loads the game from a library installed beside the program.
if(TARGET ombrelune_game AND OMBRELUNE_SHARED_GAME AND NOT ANDROID)
    install(TARGETS ombrelune_game LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/ombrelune)
    file(RELATIVE_PATH _to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}/ombrelune")
    set_target_properties(ombrelune PROPERTIES INSTALL_RPATH "$ORIGIN/${_to_lib}")
endif()
set(_data "${CMAKE_INSTALL_DATADIR}/ombrelune")
if(OMBRELUNE_SYSTEM_FONTS)
    ombrelune_install_data(${_data} EXCLUDE "fonts/")
    # Relative links inside a /usr install (as Debian wants them), absolute ones elsewhere.
    foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
        install(CODE "
            set(font \"${OMBRELUNE_DEJAVU_DIR}/${font}\")
            set(link \"\${CMAKE_INSTALL_PREFIX}/${_data}/fonts/${font}\")
            if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND font MATCHES \"^/usr/\")
                get_filename_component(folder \"\${link}\" DIRECTORY)
                file(RELATIVE_PATH font \"\${folder}\" \"\${font}\")
            endif()
            file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_data}/fonts\")
            message(STATUS \"Installing: \$ENV{DESTDIR}\${link} -> \${font}\")
            file(CREATE_LINK \"\${font}\" \"\$ENV{DESTDIR}\${link}\" SYMBOLIC)")
    endforeach()
else()
    ombrelune_install_data(${_data})
endif()
install(FILES ${_dist}/ombrelune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${OMBRELUNE_ICON_SIZES})
    install(FILES "${OMBRELUNE_ICONS_DIR}/${size}/ombrelune.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES ${_out}/${OMBRELUNE_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/ombrelune.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_out}/copyright ${_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `make package` writes ombrelune_<version>_<arch>.deb into the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrelune)
set(CPACK_PACKAGE_VENDOR "The Ombrelune developers")
set(CPACK_PACKAGE_CONTACT "The Ombrelune developers <ombrelune@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "party board game for friends who share one screen")
# CPack puts the summary above these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Everyone enters a name, picks a colour and takes a photo with the webcam. On\n"
    "your turn you swipe a real, tumbling die across the table, your token walks,\n"
    "and the field you land on gives you a task, sends you on, or ends your race.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OMBRELUNE_HOMEPAGE}")
if(OMBRELUNE_SYSTEM_FONTS)
    # With the libraries dpkg-shlibdeps reads off the binary.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries are read off the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
# The files' times are SOURCE_DATE_EPOCH's when it is set (scripts/build-package sets it from
# dist/changelog), so two builds of one source give the same package.
include(CPack)
