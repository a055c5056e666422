# The data files' names, read from the one list of them in app/asset_list.h.
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/app/asset_list.h")
file(READ "${CMAKE_SOURCE_DIR}/app/asset_list.h" tarblaze_asset_list)
string(REGEX MATCHALL "ROW\\([A-Za-z0-9]+, \"[A-Za-z0-9_.-]+\"\\)" tarblaze_asset_rows
  "${tarblaze_asset_list}")
set(TARBLAZE_ASSET_NAMES)
foreach(row IN LISTS tarblaze_asset_rows)
  string(REGEX REPLACE "ROW\\([A-Za-z0-9]+, \"([A-Za-z0-9_.-]+)\"\\)" "\\1" name "${row}")
  list(APPEND TARBLAZE_ASSET_NAMES "${name}")
endforeach()
