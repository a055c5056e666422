# The web preset's toolchain: emscripten's own, wherever it is installed: the emsdk
# named by EMSDK, or the emcc on the PATH (Debian's links into /usr/share/emscripten).
if(DEFINED ENV{EMSDK})
  set(tarblaze_emscripten_dir "$ENV{EMSDK}/upstream/emscripten")
else()
  find_program(TARBLAZE_EMCC emcc)
  if(NOT TARBLAZE_EMCC)
    message(FATAL_ERROR "No emscripten: install it (scripts/setup.sh emscripten), or set EMSDK "
      "to an emsdk folder")
  endif()
  file(REAL_PATH "${TARBLAZE_EMCC}" tarblaze_emcc)
  get_filename_component(tarblaze_emscripten_dir "${tarblaze_emcc}" DIRECTORY)
endif()
set(tarblaze_emscripten_toolchain "${tarblaze_emscripten_dir}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${tarblaze_emscripten_toolchain}")
  message(FATAL_ERROR "No emscripten toolchain at ${tarblaze_emscripten_toolchain}")
endif()
include("${tarblaze_emscripten_toolchain}")
