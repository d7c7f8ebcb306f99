# Install layout and the .deb.  The game looks for its data in
# ${SNACKIT_DATADIR}, so a package is configured with the prefix it installs
# to (-DCMAKE_INSTALL_PREFIX=/usr).
set(SNACKIT_PACOTE_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(SNACKIT_TAMANHOS_ICONE 16 24 32 48 64 128 256)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS snackit RUNTIME DESTINATION ${SNACKIT_INSTALL_BINDIR})
install(DIRECTORY
    ${PROJECT_SOURCE_DIR}/imagens
    ${PROJECT_SOURCE_DIR}/sounds
    ${PROJECT_SOURCE_DIR}/fontes
  DESTINATION ${SNACKIT_INSTALL_DATADIR})
install(FILES ${SNACKIT_PACOTE_DIR}/snackit.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SNACKIT_PACOTE_DIR}/local.snackit.snackit.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(n IN LISTS SNACKIT_TAMANHOS_ICONE)
  install(FILES ${SNACKIT_PACOTE_DIR}/icones/snackit-${n}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps
    RENAME snackit.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snackit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Snackit <dev@snackit.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz game: find the sandwich an order ticket describes")
# Debian wants the long description wrapped; CPack indents each line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A small single-player quiz game in Portuguese. The player is shown an"
  "order ticket listing the ingredients of a sandwich and clicks, on a board"
  "of six sandwich pictures, the one those ingredients make. Each right"
  "answer scores and brings the next order; the first wrong answer ends the"
  "game. Played with the mouse alone, in one 800x600 window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Allegro refuses to start with a library older than the headers it was built with.
set(_allegro ">= 2:5.2.8")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "liballegro5.2 (${_allegro}), liballegro-image5.2 (${_allegro}), liballegro-ttf5.2 (${_allegro}), liballegro-audio5.2 (${_allegro}), liballegro-acodec5.2 (${_allegro}), libc6 (>= 2.34), libstdc++6 (>= 5)")
# The message box is opened at run time; without it the game still runs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "liballegro-dialog5.2 (${_allegro})")
set(CPACK_SNACKIT_DATADIR ${SNACKIT_DATADIR})
set(CPACK_SNACKIT_DATADIR_REL ${SNACKIT_INSTALL_DATADIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/ConferirPacote.cmake)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
