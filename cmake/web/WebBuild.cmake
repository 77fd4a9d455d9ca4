# Compile and link settings of the web build, read by the top-level
# CMakeLists.txt when it builds with Emscripten (the web preset).

# The game throws and catches C++ exceptions (scene files, the command line);
# WebAssembly's own exception handling costs nothing until one is thrown.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Clang 14 warns about two things that are fine here: coroutine types found
# in std::experimental (libc++ 13 has no others; see platform/engine/Coroutine.h),
# and a timed sequence that starts its own next run, which it takes for a call
# to itself.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-infinite-recursion)

# CMake 3.25 knows no whole-archive link for Emscripten; wasm-ld takes the
# same flags as the GNU linkers.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()

# truckgame is the headless runtime for Node: it reads scenes and scripts and
# keeps its store in the real file system (NODERAWFS), grows its memory as a
# native process would, and its exit status is the process's. It compiles
# its code before main() without Node's fetch, which takes a file's path for
# a web address.
function(truck_web_node_runtime)
  target_link_options(truckgame PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sWASM_ASYNC_COMPILATION=0)
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL truck_web_node_runtime)
