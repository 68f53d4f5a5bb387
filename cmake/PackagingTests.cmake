# Tests of what gets installed: the menu entry and the AppStream metadata
# validate, an install into a temporary prefix runs, and the Debian package
# builds with the expected files and dependencies. They use the built
# programs, so they run after a full build.
set(dir ${PROJECT_SOURCE_DIR}/tests/packaging)
add_test(NAME packaging.DesktopEntryValidates
         COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/packaging/quillet.desktop)
add_test(NAME packaging.AppStreamMetadataValidates
         COMMAND appstreamcli validate --no-net
                 ${PROJECT_SOURCE_DIR}/packaging/${QUILLET_APPSTREAM_ID}.metainfo.xml)
if(TARGET quillet AND TARGET quillet_man)
  add_test(NAME packaging.InstallsIntoAPrefixAndRunsFromThere
           COMMAND ${dir}/install-and-run.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  add_test(NAME packaging.DebianPackageHasItsFilesAndPassesLintian
           COMMAND ${dir}/deb-package.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(packaging.DebianPackageHasItsFilesAndPassesLintian PROPERTIES TIMEOUT 600)
endif()
get_property(packaging_tests DIRECTORY PROPERTY TESTS)
list(FILTER packaging_tests INCLUDE REGEX "^packaging\\.")
quillet_test_properties(TESTS ${packaging_tests})
