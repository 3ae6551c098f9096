# CTest entries of the GoogleTest programs.
#
# Starting a test process (the sanitizer run time, a QApplication, the fonts) costs more than most
# tests, so the cases of one suite share a process: each CTest entry runs up to
# VELMOR_TESTS_PER_PROCESS cases of one suite (entries "Suite" or "Suite/1", "Suite/2", ...).
# The cases of a suite named in ISOLATED keep a process each ("Suite.Case"): those that fork,
# start the whole program or otherwise leave behind what a later case must not see.
# The list is read from the program (--gtest_list_tests) when CTest runs, after each build of it.
#
# Temporary files (TMPDIR) are on /dev/shm where there is one, so that the many commits and synced
# writes of the tests wait for no disk; the suites named in ON_DISK, which are about writes that
# must reach the disk whole, keep the system's temporary folder.
set(VELMOR_TESTS_PER_PROCESS 10 CACHE STRING "GoogleTest cases run in one process at most")
set(VELMOR_CTEST_GROUPS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/velmor_ctest_groups.cmake")

# velmor_add_gtests(<target> [EACH_CASE_ALONE] [ISOLATED <suite>...] [ON_DISK <suite>...]
#                   [TIMEOUT <s>] [ENVIRONMENT <VAR=value>...])
# EACH_CASE_ALONE gives every case of the program a process of its own.
function(velmor_add_gtests target)
  cmake_parse_arguments(T "EACH_CASE_ALONE" "TIMEOUT" "ISOLATED;ON_DISK;ENVIRONMENT" ${ARGN})
  if(T_EACH_CASE_ALONE)
    set(T_ISOLATED "*")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest_include.cmake")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest_list.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(VELMOR_TEST_PROGRAM \"$<TARGET_FILE:${target}>\")
set(VELMOR_TEST_TARGET \"${target}\")
set(VELMOR_TEST_LIST \"${list_file}\")
set(VELMOR_TEST_ISOLATED \"${T_ISOLATED}\")
set(VELMOR_TEST_ON_DISK \"${T_ON_DISK}\")
set(VELMOR_TEST_TIMEOUT \"${T_TIMEOUT}\")
set(VELMOR_TEST_ENVIRONMENT \"${T_ENVIRONMENT}\")
set(VELMOR_TEST_CHUNK \"${VELMOR_TESTS_PER_PROCESS}\")
set(VELMOR_TEST_WORKDIR \"${CMAKE_CURRENT_BINARY_DIR}\")
include(\"${VELMOR_CTEST_GROUPS_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
