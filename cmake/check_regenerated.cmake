# Runs a generator in an empty scratch folder and compares what it wrote with the
# committed files, both ways and byte for byte, so that neither a broken generator nor
# a hand-edited output goes unseen.
#
#   cmake -DGENERATOR=<program> -DARGUMENTS=<a|b|...> -DSCRATCH=<folder>
#         -DCOMPARE=<written folder>=<committed folder>|... -P check_regenerated.cmake
#
# The arguments are passed as given, in the scratch folder; written folders are
# relative to it.

cmake_minimum_required(VERSION 3.22)

string(REPLACE "|" ";" arguments "${ARGUMENTS}")
string(REPLACE "|" ";" pairs "${COMPARE}")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" ${arguments} WORKING_DIRECTORY "${SCRATCH}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${result}")
endif()

set(problems)
foreach(pair IN LISTS pairs)
  string(REGEX REPLACE "=.*" "" written "${pair}")
  string(REGEX REPLACE "^[^=]*=" "" committed "${pair}")
  file(GLOB_RECURSE made RELATIVE "${SCRATCH}/${written}" "${SCRATCH}/${written}/*")
  file(GLOB_RECURSE kept RELATIVE "${committed}" "${committed}/*")
  foreach(name IN LISTS kept)
    if(NOT name IN_LIST made)
      list(APPEND problems "${committed}/${name}: committed, no longer written")
    endif()
  endforeach()
  foreach(name IN LISTS made)
    if(NOT name IN_LIST kept)
      list(APPEND problems "${committed}/${name}: written, not committed")
      continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
      "${SCRATCH}/${written}/${name}" "${committed}/${name}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND problems "${committed}/${name}: differs from what is written now")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The committed files are not what the generator writes:\n  ${text}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
