# Installing Quillet as a desktop program, and its Debian package.
#
# Included from the top-level CMakeLists.txt after the targets are defined;
# it refers to them by name only. `cmake --install` gives a working program
# under any prefix: the help viewer looks for the help file in
# ../share/quillet beside the program.

include(GNUInstallDirs)

set(QUILLET_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(QUILLET_APPSTREAM_ID io.github.quillet.quillet)
set(QUILLET_PACKAGE_MAINTAINER "Quillet developers <quillet@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")

foreach(program quillet quillet-print quillet-set quillet-serve)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(TARGET quillet_help)
  install(FILES ${PROJECT_BINARY_DIR}/quillet.chm DESTINATION ${CMAKE_INSTALL_DATADIR}/quillet)
endif()

# The example sets, one per grade band, to copy and start from. Both
# programs' --help, their manual pages, the help file and the README say
# where they are.
install(FILES
          ${PROJECT_SOURCE_DIR}/examples/grade1-kanji.dat
          ${PROJECT_SOURCE_DIR}/examples/grade2-writing.dat
          ${PROJECT_SOURCE_DIR}/examples/grade3-kanji.dat
          ${PROJECT_SOURCE_DIR}/examples/grade5-kanji.dat
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quillet/examples)

# The school word bank, one file per grade, with its deny list and the
# readings checked by hand where MeCab is wrong; a school may add items.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/wordbank/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quillet/wordbank
        FILES_MATCHING PATTERN "*.tsv" PATTERN "*.txt")

# The menu entry, its icon, the software-centre metadata and the one file
# type that is ours. They belong to the window program.
if(TARGET quillet)
  install(FILES ${QUILLET_PACKAGING_DIR}/quillet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/app/icons/quillet.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${QUILLET_PACKAGING_DIR}/${QUILLET_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${QUILLET_PACKAGING_DIR}/quillet-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME quillet.xml)
endif()

# The server's systemd unit: installed, not enabled, and listening on this
# machine only until the administrator configures it (see the file).
if(TARGET quillet-serve)
  install(FILES ${QUILLET_PACKAGING_DIR}/quillet-serve.service DESTINATION lib/systemd/system)
endif()

# Manual pages, made at build time from each program's own --help and
# --version, so they never drift from what the programs say. Compressed
# without a time stamp, so the same sources give the same package.
find_program(QUILLET_HELP2MAN help2man)
find_program(QUILLET_GZIP gzip)
set(QUILLET_MAN_NAME_quillet-print "漢字の練習データを縦書きの問題用紙の PDF にする")
set(QUILLET_MAN_NAME_quillet "縦書きの漢字練習プリントを作って印刷する")
set(QUILLET_MAN_NAME_quillet-set "漢字の練習データを学年別漢字配当表で確かめ、ふりがなを付ける")
set(QUILLET_MAN_NAME_quillet-serve "漢字の練習データのフォルダを学校のネットワークのブラウザに出す")
if(QUILLET_HELP2MAN AND QUILLET_GZIP)
  set(pages)
  foreach(program quillet quillet-print quillet-set quillet-serve)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
    # The name line goes in through an include file: help2man decodes what
    # the program prints in the given locale, but not its own arguments.
    # Left-aligned text, as groff cannot justify Japanese lines.
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/man/${program}.h2m CONTENT
         "[name]\n${program} \\- ${QUILLET_MAN_NAME_${program}}\n[<description]\n.ad l\n")
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ${QUILLET_HELP2MAN} --locale=C.UTF-8 --no-info --no-discard-stderr --section=1
              --include=${PROJECT_BINARY_DIR}/man/${program}.h2m --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${QUILLET_GZIP} -9nf ${page}
      DEPENDS ${program} ${PROJECT_BINARY_DIR}/man/${program}.h2m
      COMMENT "Making the manual page ${program}.1 from ${program} --help"
      VERBATIM)
    list(APPEND pages ${page}.gz)
  endforeach()
  add_custom_target(quillet_man ALL DEPENDS ${pages})
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man or gzip not found: the manual pages are not built")
endif()

# What a Debian package must carry besides the program: the copyright file
# and a compressed changelog (changelog.gz, as the version has no Debian
# revision).
configure_file(${QUILLET_PACKAGING_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${QUILLET_GZIP} -9nfk ${PROJECT_BINARY_DIR}/packaging/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(quillet_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${QUILLET_PACKAGING_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillet)

# `cpack -G DEB` in the build folder. The dependencies are read from the
# programs by dpkg-shlibdeps, not written by hand.
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR "Quillet developers")
set(CPACK_PACKAGE_CONTACT "${QUILLET_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kanji worksheets in vertical Japanese for elementary school")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quillet)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Fonts the worksheets and the windows are set in, the stroke-order font the
# models of the practice squares are drawn in (without it --models draws
# none), the Qt parts loaded at run time rather than linked (the display
# plugins, the SVG icons), and libcups2, which the printer output loads when
# it first prints.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-kanjistrokeorders, qt6-qpa-plugins, libqt6svg6, libcups2")
# The fonts that suit pupils (the README's table): textbook-style forms and
# the universal-design faces, which appear in the font dialog like any other;
# and the dictionaries ruby suggestions and made sets read at run time
# (EDRDG's KANJIDIC2 and EDICT, MeCab's IPA dictionary). Without them the
# grade checks still work.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-klee, fonts-morisawa-bizud-gothic, fonts-morisawa-bizud-mincho, fonts-ipaexfont-gothic, fonts-ipaexfont-mincho, kanjidic-xml, mecab-ipadic-utf8, edict")
# CPack indents each line of the long description; it does not wrap them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quillet prints kanji worksheets for elementary school in vertical Japanese."
  "A teacher or parent writes an exercise set (a title, ten questions and ten"
  "answers) as a small text file, chooses one of nine worksheet layouts, a"
  "paper size and extra pages (answers, practice squares, a reading test, a"
  "reading and writing sheet), may shuffle the questions, and prints."
  ""
  "The command quillet-print writes the same worksheets as PDF files or PNG"
  "images, for a whole term's exercise files in one call. The command"
  "quillet-set checks a set against the kanji each school year has learned and"
  "suggests ruby for the others. The command quillet-serve serves a folder of"
  "sets to the browsers of a school network (its systemd unit is not enabled).")
include(CPack)
