# Refuses an include that runs back up the house: every file of SOURCES (a
# folder whose sub-folders are listed in FLOORS) may include files of its own
# floor and of the floors under it, never of a floor above. The floors, lowest
# first, are read from FLOORS (cmake/Floors.txt); a folder that is on no floor
# is refused too, so that a new folder is given its place before it is used.
#
#   cmake -DFLOORS=cmake/Floors.txt -DSOURCES=src -P cmake/CheckFloors.cmake
#
# Only CMake is needed, so the check runs on a fresh machine.

cmake_minimum_required(VERSION 3.25)

if(NOT FLOORS OR NOT SOURCES)
  message(FATAL_ERROR "usage: cmake -DFLOORS=<floors file> -DSOURCES=<source folder> -P CheckFloors.cmake")
endif()
get_filename_component(SOURCES "${SOURCES}" ABSOLUTE)

# Each line of the floors file is one floor: the folders on it, separated by
# spaces. '#' starts a comment.
file(STRINGS "${FLOORS}" floor_lines)
set(floor_count 0)
set(all_folders)
foreach(line IN LISTS floor_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" folders "${line}")
  foreach(folder IN LISTS folders)
    if(folder IN_LIST all_folders)
      message(FATAL_ERROR "${FLOORS}: folder ${folder} is on two floors")
    endif()
    list(APPEND all_folders "${folder}")
    set(floor_of_${folder} ${floor_count})
  endforeach()
  set(floor_name_${floor_count} "${line}")
  math(EXPR floor_count "${floor_count} + 1")
endforeach()
if(floor_count EQUAL 0)
  message(FATAL_ERROR "${FLOORS} names no floor")
endif()

# The floor of a path relative to SOURCES: that of the longest listed folder it
# lies in; -1 when it lies in none.
function(floor_of path out_floor out_folder)
  set(best -1)
  set(best_folder "")
  set(best_length 0)
  foreach(folder IN LISTS all_folders)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER best_length)
      set(best ${floor_of_${folder}})
      set(best_folder "${folder}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out_floor} ${best} PARENT_SCOPE)
  set(${out_folder} "${best_folder}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCES}" "${SOURCES}/*.h" "${SOURCES}/*.hpp" "${SOURCES}/*.cpp" "${SOURCES}/*.cc")
list(SORT files)
set(faults)
set(back_arrows)
foreach(file IN LISTS files)
  floor_of("${file}" from from_folder)
  if(from EQUAL -1)
    list(APPEND faults "${file}: its folder is on no floor of ${FLOORS}")
    continue()
  endif()
  file(STRINGS "${SOURCES}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${include}")
    # Includes of the game's own files name them from SOURCES; anything else
    # (a library's header in quotes) is not the house's business.
    if(NOT EXISTS "${SOURCES}/${target}")
      continue()
    endif()
    floor_of("${target}" to to_folder)
    if(to EQUAL -1)
      list(APPEND faults "${file}: includes ${target}, whose folder is on no floor")
    elseif(to GREATER from)
      list(APPEND back_arrows "${file}: includes ${target}")
      message(STATUS "${file}: includes ${target}, a floor up (${from_folder} is under ${to_folder})")
    endif()
  endforeach()
endforeach()

# Arrows not yet taken down (PENDING, "file -> include" a line) are tolerated;
# one that no longer exists must leave the list, so that it only shrinks.
if(PENDING AND EXISTS "${PENDING}")
  file(STRINGS "${PENDING}" pending_lines REGEX "^[^#]*->")
  foreach(line IN LISTS pending_lines)
    string(REGEX REPLACE "^[ \t]*([^ \t]+)[ \t]*->[ \t]*([^ \t]+).*" "\\1: includes \\2" arrow "${line}")
    list(FIND back_arrows "${arrow}" at)
    if(at EQUAL -1)
      list(APPEND faults "${PENDING}: \"${line}\" is gone, take it off the list")
    else()
      list(REMOVE_ITEM back_arrows "${arrow}")
    endif()
  endforeach()
endif()
list(APPEND faults ${back_arrows})

if(faults)
  list(JOIN faults "\n  " listing)
  message(FATAL_ERROR "includes running back up the floors of ${FLOORS}:\n  ${listing}")
endif()
message(STATUS "every include of ${SOURCES} keeps to the floors of ${FLOORS}")
