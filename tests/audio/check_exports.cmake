# Checks the export tables of the game and of its output plug-in, and that the plug-in
# needs nothing but system libraries. Run with -DOBJDUMP= -DGAME= -DPLUGIN=.

function(export_table file out_names out_dll_name)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${file}")
  endif()
  # The rows after "[Ordinal/Name Pointer] Table" read "\t[   0] NAME".
  string(REGEX MATCH "Name Pointer\\] Table\n([^\n]+\n)+" table "${dump}")
  string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" entries "${table}")
  list(TRANSFORM entries REPLACE "^[^]]*] " "")
  set(${out_names} "${entries}" PARENT_SCOPE)
  string(REGEX MATCH "\nName[ \t]+[0-9a-f]+ ([^\n]+)" _ "${dump}")
  set(${out_dll_name} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  list(TRANSFORM imports REPLACE "DLL Name: " "")
  list(TRANSFORM imports TOUPPER)
  set(imports "${imports}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}: '${actual}', expected '${expected}'")
  endif()
endfunction()

export_table(${GAME} game_exports game_name)
expect("tarblaze.exe exports" "${game_exports}"
       "FBS_INIT@20;FBS_LOAD_WAVFILE@8;FBS_PLAY_WAVE@24;FBS_SET_PLUGPATH@4;FBS_START@0")

export_table(${PLUGIN} plugin_exports plugin_name)
expect("plug-mm.dll exports" "${plugin_exports}"
       "PLUG_ERROR@0;PLUG_EXIT@0;PLUG_INIT@4;PLUG_ISANY@4;PLUG_START@0;PLUG_STOP@0")
expect("plug-mm.dll export table name" "${plugin_name}" "plug-mm.dll")
list(SORT imports)
expect("plug-mm.dll imports" "${imports}" "KERNEL32.DLL;MSVCRT.DLL;WINMM.DLL")
