# cmake --install: the program in bin/, everything it reads in share/vellorin/ (the program
# finds that folder from its own location), the menu entry, the icon in the hicolor theme and
# the AppStream data. cpack -G DEB packs the same tree.
include(GNUInstallDirs)

set(VELLORIN_HOMEPAGE "https://vellorin.org/" CACHE STRING "Home page named in the AppStream data")
set(VELLORIN_SCREENSHOT "https://vellorin.org/screenshots/main.png" CACHE STRING
    "Screenshot named in the AppStream data")
set(VELLORIN_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the program")
set(VELLORIN_RELEASE_DATE "2026-12-24" CACHE STRING "Release date of this version")
set(VELLORIN_APP_ID org.vellorin.Vellorin)

install(TARGETS vellorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/images
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vellorin)
# The welcome window reads readme.txt from the program's share folder.
install(FILES ${VELLORIN_README} DESTINATION ${CMAKE_INSTALL_DATADIR}/vellorin)
install(FILES ${VELLORIN_QT_TRANSLATION} DESTINATION ${CMAKE_INSTALL_DATADIR}/vellorin/translations)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/desktop/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian wants the change log compressed, without a time stamp in the gzip header.
set(VELLORIN_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(OUTPUT ${VELLORIN_CHANGELOG_GZ}
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/desktop/changelog > ${VELLORIN_CHANGELOG_GZ}
                   DEPENDS ${PROJECT_SOURCE_DIR}/desktop/changelog
                   COMMENT "Compressing the change log")
add_custom_target(changelog ALL DEPENDS ${VELLORIN_CHANGELOG_GZ})
install(FILES ${VELLORIN_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(VELLORIN_MANPAGE_GZ ${CMAKE_BINARY_DIR}/desktop/vellorin.1.gz)
add_custom_command(OUTPUT ${VELLORIN_MANPAGE_GZ}
                   COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/desktop/vellorin.1 > ${VELLORIN_MANPAGE_GZ}
                   DEPENDS ${PROJECT_SOURCE_DIR}/desktop/vellorin.1
                   COMMENT "Compressing the manual page")
add_custom_target(manpage ALL DEPENDS ${VELLORIN_MANPAGE_GZ})
install(FILES ${VELLORIN_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/desktop/${VELLORIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/desktop/${VELLORIN_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${VELLORIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${VELLORIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The theme icons are drawn like the pictures, from the same drawing as the window icon.
set(VELLORIN_THEME_ICONS ${CMAKE_BINARY_DIR}/desktop/hicolor)
set(VELLORIN_THEME_ICONS_STAMP ${CMAKE_BINARY_DIR}/desktop/hicolor.stamp)
add_custom_command(OUTPUT ${VELLORIN_THEME_ICONS_STAMP}
                   COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                           $<TARGET_FILE:vellorin_imagegen> --theme ${VELLORIN_ICON_THEME_DIR}
                           --icons ${VELLORIN_THEME_ICONS}
                   COMMAND ${CMAKE_COMMAND} -E touch ${VELLORIN_THEME_ICONS_STAMP}
                   DEPENDS vellorin_imagegen
                   COMMENT "Drawing the theme icons into ${VELLORIN_THEME_ICONS}"
                   VERBATIM)
add_custom_target(theme_icons ALL DEPENDS ${VELLORIN_THEME_ICONS_STAMP})
install(DIRECTORY ${VELLORIN_THEME_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Windows installer and zip are made from the collected program folder by
# tools/windows-cross.sh; CPack makes the Debian package only.
if(WIN32)
  return()
endif()

# The Debian package: library dependencies from dpkg-shlibdeps, the tools the kinds start as
# recommendations (the program reports a missing one when a task needs it).
set(CPACK_PACKAGE_NAME vellorin)
set(CPACK_PACKAGE_VENDOR "Vellorin developers")
set(CPACK_PACKAGE_CONTACT "Vellorin developers <dev@vellorin.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop automation scheduler with a Chinese interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Vellorin runs trees of tasks at set times: main tasks at a date and time,\n"
    "sub-tasks a delay after their parent, branches on the answer to a message\n"
    "box and repeats. It logs every run and failure and hides behind a tray\n"
    "icon or a global hotkey.\n"
    ".\n"
    "Recommended tools and the kinds of task they serve:\n"
    " pulseaudio-utils: mute, unmute, volume, microphone off and on, beep\n"
    " alsa-utils: beep without a sound server\n"
    " x11-xserver-utils: screen saver, monitor off, brightness of outputs\n"
    " brightnessctl: brightness of a built-in backlight\n"
    " network-manager: network adapter off and on\n"
    " cups-client: print a document\n"
    " espeak-ng: speech (Mandarin voice)\n"
    " xdg-utils: open a file, open a link, timed file, lock the screen\n"
    " a terminal (xterm or another): the terminal entry of batch commands\n"
    " xdg-desktop-portal: screenshots, keys, mouse and the hotkey on Wayland\n"
    " qt6-wayland: the program's own windows on a Wayland desktop without X\n"
    " wl-clipboard: the check of the clipboard kinds on such a desktop\n"
    "A task that needs a missing tool fails with a message naming its package.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELLORIN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every text of the program is Chinese: without a CJK font each character is a box.
# libcurl is loaded when the first mail goes out, so the package tools do not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "pulseaudio-utils, alsa-utils, x11-xserver-utils, brightnessctl, network-manager, cups-client, espeak-ng, xdg-utils, xterm | x-terminal-emulator, xdg-desktop-portal, qt6-wayland, wl-clipboard")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
