# Installs Kurumi like any desktop program: the programs and the sample's
# files together in one application folder (lib/kurumi, as the programs
# expect their files beside them), commands in bin, the desktop entry, the
# icon, the mascot file type and the AppStream metadata; `cpack` makes a
# .deb of it with computed dependencies.
# (KURUMI_APP_DIR is set by the top-level list: the programs know it.)
install(TARGETS Kurumi kurumi-cli RUNTIME DESTINATION ${KURUMI_APP_DIR})
install(FILES ${sample_assets} DESTINATION ${KURUMI_APP_DIR})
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kurumi)
set(CPACK_PACKAGE_VENDOR "Kurumi developers")
set(CPACK_PACKAGE_CONTACT "kurumi@example.jp")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Builds a talking mascot for a home page")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-noto-cjk")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
