# Cross-compiles the game for 32-bit Windows with mingw-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Static runtime: the exe and the plug-in import only system DLLs. No link time in the
# PE header, so that one commit always links to the same bytes. The runtime imports calls
# of Windows 7 (SetThreadErrorMode, GetTickCount64), so the header says 6.1, not 4.0.
set(tarblaze_link_flags "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp \
-Wl,--major-subsystem-version,6,--minor-subsystem-version,1 \
-Wl,--major-os-version,6,--minor-os-version,1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${tarblaze_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${tarblaze_link_flags}")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
