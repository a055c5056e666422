# The game must start on a bare Windows: a 32-bit GUI exe that imports nothing but
# system DLLs (a missing runtime DLL stops it before WinMain, silently), and whose header
# names the Windows it needs: 6.1 (Windows 7), whose calls the runtime imports.
# cmake -DEXE=<tarblaze.exe> -DOBJDUMP=<objdump> -P win32_exe_imports.cmake
cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the headers of ${EXE}")
endif()

string(REGEX MATCH "file format ([a-z0-9-]+)" _ "${headers}")
if(NOT CMAKE_MATCH_1 STREQUAL "pei-i386")
  message(FATAL_ERROR "not a 32-bit x86 PE executable: ${CMAKE_MATCH_1}")
endif()

string(REGEX MATCH "\nSubsystem[ \t]+([0-9a-fA-F]+)" _ "${headers}")
if(NOT CMAKE_MATCH_1 STREQUAL "00000002")
  message(FATAL_ERROR "not of the Windows GUI subsystem (2): ${CMAKE_MATCH_1}")
endif()

foreach(field OSystemVersion SubsystemVersion)
  string(REGEX MATCH "\nMajor${field}[ \t]+([0-9]+)\nMinor${field}[ \t]+([0-9]+)" _ "${headers}")
  if(NOT "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}" STREQUAL "6.1")
    message(FATAL_ERROR "the header's ${field} is ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}, not 6.1 (Windows 7)")
  endif()
endforeach()

set(system_dlls advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll winmm.dll)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "no import table found")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "imports a DLL that Windows does not ship: ${dll}")
  endif()
  list(APPEND found "${dll}")
endforeach()
message(STATUS "imports: ${found}")
