# `cmake --install` and the Debian package: the program, its data folder, the desktop entry, the
# icons, the metainfo, the man page and the licences, laid out as a Linux desktop expects.
#
#   <prefix>/bin/ombrelune
#   <prefix>/share/ombrelune/...                  the data folder (found from bin/ at run time)
#   <prefix>/share/applications/ombrelune.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/ombrelune.png
#   <prefix>/share/metainfo/ombrelune.metainfo.xml
#   <prefix>/share/man/man6/ombrelune.6.gz
#   <prefix>/share/doc/ombrelune/copyright        the game's licence and the font's

# The date of the release named by the project's version; change the two together.
set(OMBRELUNE_RELEASE_DATE "2026-12-24")

set(_dist "${CMAKE_SOURCE_DIR}/dist")
set(_out "${CMAKE_BINARY_DIR}/dist")
configure_file(${_dist}/ombrelune.metainfo.xml.in ${_out}/ombrelune.metainfo.xml @ONLY)
configure_file(${_dist}/ombrelune.6.in ${_out}/ombrelune.6 @ONLY)

# One copyright file for the whole package: ours, then the bundled font's.
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" _game_license)
file(READ "${OMBRELUNE_DEJAVU_LICENSE}" _font_license)
file(WRITE "${_out}/copyright"
    "Ombrelune\n\n${_game_license}\n"
    "----------------------------------------------------------------------------\n"
    "share/ombrelune/fonts: DejaVu Sans, from the Debian package fonts-dejavu-core\n\n"
    "${_font_license}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/LICENSE" "${OMBRELUNE_DEJAVU_LICENSE}")

# Debian wants man pages compressed, and reproducibly (-n: no name or time stamp inside).
add_custom_command(
    OUTPUT ${_out}/ombrelune.6.gz
    COMMAND gzip -9 -n -f -k ${_out}/ombrelune.6
    DEPENDS ${_out}/ombrelune.6
    VERBATIM)
# Everything the install copies, built with the game (and not the tests): `make package` uses it.
add_custom_target(ombrelune_dist ALL DEPENDS ${_out}/ombrelune.6.gz)
add_dependencies(ombrelune_dist ombrelune ombrelune_data ombrelune_icons)

# The build keeps its debug information; an installed game has no use for 30 MB of it.
option(OMBRELUNE_INSTALL_STRIPPED "Strip the program when installing it" ON)
if(OMBRELUNE_INSTALL_STRIPPED)
    install(CODE "set(CMAKE_INSTALL_DO_STRIP ON)")
endif()
install(TARGETS ombrelune RUNTIME DESTINATION bin)
# The phone-shaped build's launcher loads the game from a library installed beside the program.
if(TARGET ombrelune_game AND OMBRELUNE_SHARED_GAME AND NOT ANDROID)
    install(TARGETS ombrelune_game LIBRARY DESTINATION lib/ombrelune)
    set_target_properties(ombrelune PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/ombrelune")
endif()
ombrelune_install_data(share/ombrelune)
install(FILES ${_dist}/ombrelune.desktop DESTINATION share/applications)
foreach(size ${OMBRELUNE_ICON_SIZES})
    install(FILES "${OMBRELUNE_ICONS_DIR}/${size}/ombrelune.png"
        DESTINATION "share/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES ${_out}/ombrelune.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_out}/ombrelune.6.gz DESTINATION share/man/man6)
install(FILES ${_out}/copyright DESTINATION share/doc/ombrelune)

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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries are read off the binary by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
