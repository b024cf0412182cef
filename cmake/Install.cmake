# Installs Kurumi like any desktop program: the programs and the sample's
# files (with the blank mascot's placeholder picture) together in one
# application folder (lib/kurumi, as the programs expect their files beside
# them), commands in bin, the desktop entry, the icon, the mascot file type
# and the AppStream metadata; `cpack` makes a .deb of it with computed
# dependencies.
# (KURUMI_APP_DIR is set by the top-level list: the programs know it.)
install(TARGETS Kurumi kurumi-cli RUNTIME DESTINATION ${KURUMI_APP_DIR})
# The keyring module, which the programs open from their own folder.
install(TARGETS kurumi_keyring LIBRARY DESTINATION ${KURUMI_APP_DIR})
install(FILES ${sample_assets} DESTINATION ${KURUMI_APP_DIR})
set(man_Kurumi_name "builds a home-page mascot")
set(man_kurumi-cli_name "headless tools for Kurumi mascot files")
foreach(program Kurumi kurumi-cli)
  # Relative links, so that the tree works wherever it is unpacked.
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${KURUMI_APP_DIR}/${program}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" SYMBOLIC)")
endforeach()

set(app_id jp.example.Kurumi)
install(FILES ${CMAKE_SOURCE_DIR}/data/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${app_id}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${app_id}.xml)
configure_file(${CMAKE_SOURCE_DIR}/data/${app_id}.metainfo.xml ${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/kurumi.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${app_id}.svg)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/kurumi-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${app_id}.png)
endforeach()

# Manual pages, made from each program's --help at build time (the editor
# prints its help without a display).
find_program(KURUMI_HELP2MAN help2man REQUIRED)
set(man_pages)
foreach(program Kurumi kurumi-cli)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${KURUMI_HELP2MAN} --no-info --name=${man_${program}_name}
            --include=${CMAKE_SOURCE_DIR}/data/man/${program}.h2m --output=${page} $<TARGET_FILE:${program}>
    # Maximum, reproducible compression, as Debian's policy asks.
    COMMAND gzip -n -9 -f ${page}
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/data/man/${program}.h2m
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  list(APPEND man_pages ${page}.gz)
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's documents: the copyright and the changelog, whose newest
# entry carries the project version, so the package and the programs name
# the same one.
configure_file(${CMAKE_SOURCE_DIR}/data/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -n -9 -k -f ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(kurumi_docs ALL DEPENDS ${man_pages} ${CMAKE_BINARY_DIR}/doc/changelog.gz)
# The README is the help the editor opens when its site cannot be reached:
# here for an installed copy, beside the programs for a build.
install(FILES ${CMAKE_SOURCE_DIR}/data/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kurumi)
configure_file(${CMAKE_SOURCE_DIR}/README.md ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/README.md COPYONLY)

# An install straight into a prefix (no DESTDIR, as a package's staging
# has) refreshes the menu, file-type and icon caches, so that the entry, the
# mascot file type and the icon show at once; a package leaves that to the
# triggers of the packages that own the caches.
install(CODE "set(kurumi_share \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(share "${CMAKE_INSTALL_PREFIX}/${kurumi_share}")
    foreach(refresh "update-desktop-database;-q;${share}/applications" "update-mime-database;${share}/mime"
                    "gtk-update-icon-cache;-q;-t;-f;${share}/icons/hicolor")
      list(POP_FRONT refresh tool)
      find_program(kurumi_refresh_${tool} ${tool})
      if(kurumi_refresh_${tool})
        message(STATUS "Refreshing: ${tool}")
        execute_process(COMMAND ${kurumi_refresh_${tool}} ${refresh})
      endif()
    endforeach()
  endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurumi)
# The full four-part version: a cut one would not upgrade the next build.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kurumi developers")
set(CPACK_PACKAGE_CONTACT "Kurumi developers <kurumi@example.jp>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kurumi developers <kurumi@example.jp>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "builds a talking mascot for a home page")
set(CPACK_PACKAGE_DESCRIPTION "Kurumi builds a home-page mascot: a character on an HTML page that greets
visitors, talks letter by letter, changes its expression, offers a menu of
questions over a tree of scenarios and acts after a reply.
.
The author edits the mascot in a chain of setting windows; Kurumi writes it
as one HTML page, saves the project as a mascot file, previews the page and
uploads it to the author's FTP server. kurumi-cli does the same without a
window. The program speaks Japanese.")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every label of the program is Japanese: without a CJK font each one is
# drawn as boxes, so the font is a dependency. Qt's own buttons and file
# dialogs speak Japanese only with Qt's translations, and the preview and
# the help open through xdg-open; without them the program still works.
# libcurl is opened at the first transfer and Graphviz at the map's first
# layout rather than linked, so dpkg-shlibdeps cannot see them: the package
# names them itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, libcurl4 (>= 7.88), libgvc6 (>= 2.42)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped programs; the debugging symbols stay in the build.
set(CPACK_STRIP_FILES ON)
# Installed-Size as dpkg counts it: cpack counts the programs' links in
# /usr/bin as copies of the programs.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebInstalledSize.cmake)
include(CPack)
