# The web build's toolchain: Emscripten's own CMake toolchain, with the
# libraries that scripts/build-web-deps built for WebAssembly (TRUCK_WEB_DEPS,
# by default .cache/web-deps) as the only place where packages, headers and
# libraries are found besides Emscripten's sysroot.

# Emscripten's toolchain file sits beside emcc in its own folder, wherever
# emcc is installed (Debian links it into /usr/bin).
find_program(TRUCK_EMCC emcc REQUIRED)
get_filename_component(truck_emcc_real "${TRUCK_EMCC}" REALPATH)
get_filename_component(truck_emscripten_root "${truck_emcc_real}" DIRECTORY)
include("${truck_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT TRUCK_WEB_DEPS)
  get_filename_component(TRUCK_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../../.cache/web-deps" ABSOLUTE)
endif()
# Ahead of the sysroot, whose SDL2 package would fetch a port of its own.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TRUCK_WEB_DEPS}")
# Configs of our own for the header-only libraries: Debian's point into the
# host's include folder.
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/packages" CACHE PATH "")
set(CLI11_DIR "${CMAKE_CURRENT_LIST_DIR}/packages" CACHE PATH "")

# emcc's optimising link runs JavaScript tools under Node, which must find the
# acorn package; Debian keeps it in its own Node folder.
find_path(TRUCK_ACORN_DIR NAMES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH)
if(TRUCK_ACORN_DIR)
  foreach(lang C CXX)
    set(CMAKE_${lang}_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${TRUCK_ACORN_DIR}")
  endforeach()
endif()

