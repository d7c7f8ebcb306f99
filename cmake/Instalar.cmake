# Install layout, as Debian lays out games.  The game looks for its data in
# ${SNACKIT_DATADIR}, so a package is configured with the prefix it installs
# to; debian/ builds the .deb (make deb).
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
install(FILES ${SNACKIT_PACOTE_DIR}/man/snackit.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${SNACKIT_PACOTE_DIR}/man/snackit.pt_BR.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/pt_BR/man6 RENAME snackit.6)
