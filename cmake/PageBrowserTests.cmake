# The page of quillet-serve tested in a real browser: Debian's chromium,
# headless, driven by playwright-core from npm (the version pinned in
# serve/page/tests/package-lock.json, installed into the build folder by
# `npm ci` when the lock changes; it downloads no browser). Each test starts
# the quillet-serve built here and a browser of its own.
set(QUILLET_PAGE_TESTS_SOURCE ${PROJECT_SOURCE_DIR}/serve/page/tests)
set(QUILLET_PAGE_TESTS_BINARY ${PROJECT_BINARY_DIR}/page-tests)

find_program(QUILLET_NODE NAMES node nodejs)
find_program(QUILLET_NPM npm)
find_program(QUILLET_CHROMIUM chromium)
if(NOT TARGET quillet-serve)
  message(STATUS "Browser tests of the page: no quillet-serve to test")
  return()
endif()
if(NOT QUILLET_NODE OR NOT QUILLET_NPM OR NOT QUILLET_CHROMIUM)
  message(WARNING "Browser tests of the page need node, npm and chromium (tools/setup-debian installs them)")
  return()
endif()

set(stamp ${QUILLET_PAGE_TESTS_BINARY}/npm-ci.stamp)
add_custom_command(
  OUTPUT ${stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLET_PAGE_TESTS_BINARY}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUILLET_PAGE_TESTS_SOURCE}/package.json
          ${QUILLET_PAGE_TESTS_SOURCE}/package-lock.json ${QUILLET_PAGE_TESTS_BINARY}
  COMMAND ${QUILLET_NPM} ci --no-audit --no-fund --ignore-scripts --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
  DEPENDS ${QUILLET_PAGE_TESTS_SOURCE}/package.json ${QUILLET_PAGE_TESTS_SOURCE}/package-lock.json
  WORKING_DIRECTORY ${QUILLET_PAGE_TESTS_BINARY}
  COMMENT "Installing playwright-core for the browser tests of the page"
  VERBATIM)
add_custom_target(quillet_page_test_modules ALL DEPENDS ${stamp})

set(page_tests
  OpensASetWithItsGradeMarks
  AnotherTemplateChangesThePreview
  SavesThePdfWithTheSetsTitle
  SavesAnEditKeepingTheEncoding_cp932
  SavesAnEditKeepingTheEncoding_utf8
  TheSecondOfTwoSavesIsTold
  LogsInOnlyWithThePassword
  WorksFromTheKeyboard
  SavesThePagesAsImages
  MakesASetThenTrashesAndRestoresIt
  EveryControlOnScreen_Chromebook
  EveryControlOnScreen_iPadLandscape
  EveryControlOnScreen_iPadPortrait)
foreach(name IN LISTS page_tests)
  add_test(NAME page.${name}
           COMMAND ${QUILLET_NODE} --test-name-pattern=^${name}$ ${QUILLET_PAGE_TESTS_SOURCE}/page.test.mjs)
  set_tests_properties(page.${name} PROPERTIES
    # A name that matches no test would pass with nothing run.
    FAIL_REGULAR_EXPRESSION "# pass 0"
    # One browser at a time: two chromiums and their servers on two cores
    # would only slow each other down.
    RESOURCE_LOCK quillet_browser
    LABELS browser
    TIMEOUT 300)
  # In the test home like every other test: the browser's profile and
  # caches, and the server's, stay out of the user's folders.
  quillet_test_properties(TESTS page.${name} ENVIRONMENT
    "QUILLET_SERVE=$<TARGET_FILE:quillet-serve>"
    "QUILLET_NODE_MODULES=${QUILLET_PAGE_TESTS_BINARY}/node_modules"
    "QUILLET_CHROMIUM=${QUILLET_CHROMIUM}")
endforeach()
