# Installs the build into a fresh DESTDIR and checks what a desktop and a package tool
# find there: every file in place, the icons at their sizes, the desktop entry, the
# metainfo and the manual page valid and naming each other and the game as installed;
# the game as built, with its symbols (a packager's debug package takes them), and
# stripped by `cmake --install --strip`.
#   cmake -DBUILD=<build folder> -DROOT=<scratch folder> -DGAME=<0|1> -DVERSION=<version>
#         -DGAME_DIR=<the game's folder under the prefix> -DDOCS=<the docs/ folder>
#         -DDESKTOP_FILE_VALIDATE=<path> -DAPPSTREAMCLI=<path> -DGROFF=<path> -DREADELF=<path>
#         -P install_tree.cmake

function(fail message)
  message(FATAL_ERROR "${message}")
endfunction()

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI GROFF READELF)
  if(NOT EXISTS "${${tool}}")
    fail("${tool} is not installed (scripts/setup.sh installs it)")
  endif()
endforeach()

# install_into_root(<extra arguments of cmake --install>...): into a fresh ROOT.
function(install_into_root)
  file(REMOVE_RECURSE "${ROOT}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ROOT} ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr
            ${ARGN}
    RESULT_VARIABLE installed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT installed EQUAL 0)
    fail("cmake --install ${ARGN} failed:\n${log}")
  endif()
endfunction()

# stripped(<variable>): whether the installed game has neither symbols nor debug information.
function(stripped variable)
  execute_process(COMMAND "${READELF}" -S -W "${game}"
    RESULT_VARIABLE read OUTPUT_VARIABLE sections ERROR_VARIABLE sections)
  if(NOT read EQUAL 0)
    fail("readelf ${game}:\n${sections}")
  endif()
  if(sections MATCHES "\\.symtab|\\.debug_")
    set(${variable} FALSE PARENT_SCOPE)
  else()
    set(${variable} TRUE PARENT_SCOPE)
  endif()
endfunction()

set(game "${ROOT}/usr/${GAME_DIR}/tarblaze")
if(GAME)
  install_into_root()
  stripped(plain_install_stripped)
  if(plain_install_stripped)
    fail("a plain cmake --install stripped ${game}: its symbols are lost to a debug package")
  endif()
endif()
install_into_root(--strip)

set(id org.tarblaze.tarblaze)
set(usr "${ROOT}/usr")
set(desktop "${usr}/share/applications/${id}.desktop")
set(metainfo "${usr}/share/metainfo/${id}.metainfo.xml")
set(manual "${usr}/share/man/man6/tarblaze.6")
set(expected "${desktop}" "${metainfo}" "${manual}")
foreach(size 16 32 48 128 256)
  list(APPEND expected "${usr}/share/icons/hicolor/${size}x${size}/apps/${id}.png")
endforeach()
if(GAME)
  list(APPEND expected "${game}")
endif()

# Every file where it belongs, and nothing else.
file(GLOB_RECURSE found LIST_DIRECTORIES false "${ROOT}/*")
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_lines "${found}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  fail("installed:\n  ${found_lines}\nexpected:\n  ${expected_lines}")
endif()

if(GAME)
  execute_process(COMMAND "${game}" --version
    RESULT_VARIABLE ran OUTPUT_VARIABLE version_line ERROR_VARIABLE version_line)
  if(NOT ran EQUAL 0 OR NOT version_line STREQUAL "tarblaze ${VERSION}\n")
    fail("the installed game's --version gave ${ran}: ${version_line}")
  endif()
  stripped(strip_install_stripped)
  if(NOT strip_install_stripped)
    fail("cmake --install --strip left symbols or debug information in ${game}")
  endif()
endif()

# Each icon is a PNG of its folder's size (IHDR width and height, big-endian).
foreach(size 16 32 48 128 256)
  set(icon "${usr}/share/icons/hicolor/${size}x${size}/apps/${id}.png")
  file(READ "${icon}" signature LIMIT 8 HEX)
  file(READ "${icon}" dimensions OFFSET 16 LIMIT 8 HEX)
  math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${side}" 2 -1 side)
  string(LENGTH "${side}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  string(TOLOWER "${zeros}${side}${zeros}${side}" wanted)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL wanted)
    fail("${icon}: signature ${signature}, size ${dimensions}; wanted a ${size} by ${size} PNG")
  endif()
  # Compressed, as desktops expect of their icons: stored, it is larger than its samples.
  file(SIZE "${icon}" bytes)
  math(EXPR half_the_samples "${size} * ${size} * 4 / 2")
  if(bytes GREATER_EQUAL half_the_samples)
    fail("${icon}: ${bytes} bytes for ${size} by ${size} pixels, not compressed")
  endif()
endforeach()

# The desktop entry starts the installed game and shows the installed icon.
file(READ "${desktop}" entry)
# Its window class lets a desktop match the running window to the entry.
foreach(line "Exec=tarblaze" "Icon=${id}" "Categories=Game;ArcadeGame;" "StartupWMClass=tarblaze")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    fail("${desktop} has no line ${line}")
  endif()
endforeach()

# The metainfo names the desktop entry as installed, and the build's version.
file(READ "${metainfo}" component)
if(NOT component MATCHES "<id>${id}</id>" OR
   NOT component MATCHES "<launchable type=\"desktop-id\">${id}.desktop</launchable>" OR
   NOT component MATCHES "<release version=\"${VERSION}\"")
  fail("${metainfo} does not name ${id}, ${id}.desktop and release ${VERSION}")
endif()
if(NOT component MATCHES "<project_license>MIT</project_license>" OR
   NOT component MATCHES "<url type=\"homepage\">https://tarblaze.org/</url>" OR
   NOT component MATCHES "<developer_name>The Tarblaze developers</developer_name>")
  fail("${metainfo} does not name the licence MIT, the home page and the developers")
endif()
# Every screenshot is one of the committed pictures, under the home page's address.
string(REGEX MATCHALL "<image>[^<]*</image>" images "${component}")
if(images STREQUAL "")
  fail("${metainfo} has no screenshots")
endif()
foreach(image IN LISTS images)
  # (CMAKE_MATCH_1 is read in a second if: an if expands its arguments before it matches.)
  set(picture "")
  if(image MATCHES "^<image>https://tarblaze.org/docs/([^/<]+\\.png)</image>$")
    set(picture "${CMAKE_MATCH_1}")
  endif()
  if(picture STREQUAL "" OR NOT EXISTS "${DOCS}/${picture}")
    fail("${metainfo}: ${image} is not a picture in docs/ under https://tarblaze.org/docs/")
  endif()
endforeach()

execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT valid EQUAL 0 OR NOT said STREQUAL "")
  fail("desktop-file-validate:\n${said}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}"
  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT valid EQUAL 0)
  fail("appstreamcli validate:\n${said}")
endif()
# The manual page formats without a single warning, and its title names the version.
execute_process(COMMAND "${GROFF}" -man -Tutf8 -ww -z "${manual}"
  RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(STRINGS "${manual}" title REGEX "^\\.TH ")
if(NOT valid EQUAL 0 OR NOT said STREQUAL "" OR NOT title MATCHES "\"Tarblaze ${VERSION}\"")
  fail("${manual}: ${title}\n${said}")
endif()

file(REMOVE_RECURSE "${ROOT}")
