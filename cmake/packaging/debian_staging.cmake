# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the installed tree before it is packed: adds
# what Debian asks of every package (the copyright file, a changelog in Debian's form,
# manual pages compressed, binaries without notes) and gives every file the modes
# Debian expects, whatever the umask of the build was.

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(source "${CPACK_TARBLAZE_SOURCE_DIR}")
set(doc "${stage}/usr/share/doc/${CPACK_PACKAGE_NAME}")
set(maintainer "${CPACK_PACKAGE_CONTACT}")

# The copyright file in Debian's machine-readable form; the licence text is LICENSE's,
# from the permission notice on, each line indented and blank lines written " .".
file(READ "${source}/LICENSE" licence)
string(FIND "${licence}" "Permission is hereby granted" notice_at)
string(SUBSTRING "${licence}" ${notice_at} -1 notice)
string(STRIP "${notice}" notice)
string(REGEX REPLACE "\n\n" "\n.\n" notice "${notice}")
string(REGEX REPLACE "\n" "\n " notice "${notice}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${licence}")
file(WRITE "${doc}/copyright" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tarblaze
Upstream-Contact: ${maintainer}
Source: ${CPACK_DEBIAN_PACKAGE_HOMEPAGE}

Files: *
Copyright: ${CMAKE_MATCH_1}
License: Expat
 ${notice}
")

# The changelog: this version's entry of CHANGELOG.md, which must be the first.
file(STRINGS "${source}/CHANGELOG.md" lines)
set(entry "")
set(in_entry FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([^ ]+)")
    if(in_entry)
      break()
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL CPACK_PACKAGE_VERSION)
      message(FATAL_ERROR "CHANGELOG.md begins with ${CMAKE_MATCH_1}, not ${CPACK_PACKAGE_VERSION}")
    endif()
    set(in_entry TRUE)
  elseif(in_entry AND line MATCHES "^- (.*)")
    string(APPEND entry "  * ${CMAKE_MATCH_1}\n")
  elseif(in_entry AND line MATCHES "^  +(.*)")
    string(APPEND entry "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(entry STREQUAL "")
  message(FATAL_ERROR "CHANGELOG.md has no items for ${CPACK_PACKAGE_VERSION}")
endif()
# string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set, as in a release.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog" "\
${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

${entry}
 -- ${maintainer}  ${date}
")

# The sections a plain strip leaves that nothing reads, as Debian's own packages do.
file(GLOB games "${stage}/usr/games/*")
foreach(game IN LISTS games)
  execute_process(COMMAND "${CPACK_TARBLAZE_STRIP}" --remove-section=.comment
    --remove-section=.note "${game}" RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "strip ${game} failed")
  endif()
endforeach()

# Compressed as Debian wants, without a name or a time in the gzip header.
file(GLOB manuals "${stage}/usr/share/man/man*/*")
foreach(file IN LISTS manuals ITEMS "${doc}/changelog")
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()

file(GLOB_RECURSE folders LIST_DIRECTORIES true "${stage}/*")
foreach(path IN LISTS folders)
  if(IS_DIRECTORY "${path}" OR path MATCHES "/usr/games/[^/]+$")
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
      GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
