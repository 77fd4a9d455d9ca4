# A header-only library of the web build: its headers are the ones that
# scripts/build-web-deps copied into the web prefix (Debian's own CMake
# configs point into the host's include folder).
function(truck_header_only target header)
  string(MAKE_C_IDENTIFIER "TRUCK_${target}_INCLUDE" found)
  find_path(${found} "${header}" REQUIRED)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${${found}}")
  endif()
endfunction()
