# The Debian package of the native game: `cpack -G DEB` in a build configured with
# -DTARBLAZE_INSTALL_GAMEDIR=games packs what `cmake --install` puts under /usr, plus
# what Debian asks of every package (debian_staging.cmake). scripts/release.sh builds it.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarblaze)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tarblaze developers")
set(CPACK_PACKAGE_CONTACT "The Tarblaze developers <developers@tarblaze.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vertically scrolling road shooter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Steer your car down a narrow road, fire one shot at a time, and shoot down
the three enemy cars before their shots and rams take your lives. The game
speeds up as the score grows, and 2500 points win.
.
It scales its picture to the display, plays in a window or fullscreen, takes
a keyboard or a game controller, and keeps the record scores with the
players' names.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tarblaze.org/)
# The dependencies as dpkg-shlibdeps finds them in the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_TARBLAZE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_TARBLAZE_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_staging.cmake)
include(CPack)
