# The floors check over the game's own sources, and over small trees that show
# what it must refuse: each case is a folder of tests/floors with a floors.txt,
# a src/ and, where it matters, a pending.txt.
set(floors_check "${PROJECT_SOURCE_DIR}/cmake/CheckFloors.cmake")
add_test(NAME floors
         COMMAND ${CMAKE_COMMAND} -DFLOORS=${PROJECT_SOURCE_DIR}/cmake/Floors.txt -DSOURCES=${PROJECT_SOURCE_DIR}/src
                 -DPENDING=${PROJECT_SOURCE_DIR}/cmake/FloorsPending.txt -P ${floors_check})
set_tests_properties(floors PROPERTIES LABELS floors)

# case            what the check must say (a pass, or the fault it reports)
set(floors_cases
  "kept|every include of .* keeps to the floors"
  "upward|low/Base.cpp: includes high/Top.h"
  "homeless|stray/Loose.h: its folder is on no floor"
  "pendinggone|\"low/Base.h -> high/Top.h\" is gone"
  "pendingheld|every include of .* keeps to the floors")
foreach(case IN LISTS floors_cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 expected)
  set(dir "${CMAKE_CURRENT_LIST_DIR}/${name}")
  add_test(NAME floors_${name}
           COMMAND ${CMAKE_COMMAND} -DFLOORS=${dir}/floors.txt -DSOURCES=${dir}/src -DPENDING=${dir}/pending.txt
                   -P ${floors_check})
  set_tests_properties(floors_${name} PROPERTIES LABELS floors PASS_REGULAR_EXPRESSION "${expected}")
  if(NOT expected MATCHES "^every include")
    # A refusal must also fail the run, not only print the fault.
    add_test(NAME floors_${name}_fails
             COMMAND ${CMAKE_COMMAND} -DFLOORS=${dir}/floors.txt -DSOURCES=${dir}/src -DPENDING=${dir}/pending.txt
                     -P ${floors_check})
    set_tests_properties(floors_${name}_fails PROPERTIES LABELS floors WILL_FAIL TRUE)
  endif()
endforeach()
