# The environment every test runs in: headless windows, and a home of its own
# in the build folder (HOME and the four XDG folders), so that no test reads
# or writes the user's cache, settings or data, and none depends on what they
# hold. Two tests frame every run as a ctest fixture: the first empties the
# test home and notes the state of the user's own Quillet folders, the last
# fails when any of them changed.
#
# gtest_discover_tests hands its PROPERTIES to the tests one list element at
# a time, so an ENVIRONMENT of several variables cannot pass through it; the
# discovered tests get theirs from a file ctest reads after discovering them.

set(QUILLET_TEST_HOME ${PROJECT_BINARY_DIR}/test-home)
set(QUILLET_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "HOME=${QUILLET_TEST_HOME}"
  "XDG_CACHE_HOME=${QUILLET_TEST_HOME}/.cache"
  "XDG_CONFIG_HOME=${QUILLET_TEST_HOME}/.config"
  "XDG_STATE_HOME=${QUILLET_TEST_HOME}/.local/state"
  "XDG_DATA_HOME=${QUILLET_TEST_HOME}/.local/share")
# Ends a test that hangs long before ctest's own 25 minutes.
set(QUILLET_TEST_TIMEOUT 300)

set(_quillet_guard ${CMAKE_CURRENT_LIST_DIR}/user-home-guard.sh)
set(_quillet_snapshot ${PROJECT_BINARY_DIR}/test-home-user-folders.txt)

# The first and the last test of every run; run without the test home.
function(quillet_add_test_home_fixture)
  add_test(NAME harness.PrepareTestHome
           COMMAND ${_quillet_guard} prepare ${QUILLET_TEST_HOME} ${_quillet_snapshot})
  add_test(NAME harness.UserFoldersUntouched COMMAND ${_quillet_guard} check ${_quillet_snapshot})
  set_tests_properties(harness.PrepareTestHome PROPERTIES FIXTURES_SETUP quillet_test_home)
  set_tests_properties(harness.UserFoldersUntouched PROPERTIES FIXTURES_CLEANUP quillet_test_home)
endfunction()

# For tests added with add_test in the current folder. Extra NAME=value
# settings follow the tests after ENVIRONMENT.
function(quillet_test_properties)
  cmake_parse_arguments(ARG "" "" "TESTS;ENVIRONMENT" ${ARGN})
  set(environment ${QUILLET_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
  set_tests_properties(${ARG_TESTS} PROPERTIES
    ENVIRONMENT "${environment}"
    FIXTURES_REQUIRED quillet_test_home)
  foreach(test ${ARG_TESTS})
    get_test_property(${test} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${QUILLET_TEST_TIMEOUT})
    endif()
  endforeach()
endfunction()

# For the tests gtest_discover_tests finds in target, which must have been
# given TEST_LIST ${target}_TESTS.
function(quillet_discovered_test_properties target)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(WRITE ${file}
    "# Written by tests/harness/TestEnvironment.cmake.\n"
    "if(DEFINED ${target}_TESTS)\n"
    "  set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
    "    ENVIRONMENT [==[${QUILLET_TEST_ENVIRONMENT}]==]\n"
    "    FIXTURES_REQUIRED quillet_test_home\n"
    "    TIMEOUT ${QUILLET_TEST_TIMEOUT})\n"
    "endif()\n")
  # After the file gtest_discover_tests added, which defines the list.
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
