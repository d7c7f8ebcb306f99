# Install and package tests. The install tests build the game a second time, in
# a tree of their own, configured for a prefix they own and keep empty, so no
# copy installed on the machine can stand in for the one under test. The
# package tests build the .deb as make deb does, from private copies of the
# tree, and read it unpacked; the developer's build is left alone, and nothing
# is installed on the machine (debian/tests/ checks the installed package, in
# a testbed of its own: make debian-ci).
set(SNACKIT_INSTALAR_DIR ${CMAKE_CURRENT_SOURCE_DIR}/instalar)
set(SNACKIT_INSTALAR_SAIDA ${CMAKE_CURRENT_BINARY_DIR}/instalar)
set(SNACKIT_TESTE_BUILD ${SNACKIT_INSTALAR_SAIDA}/build)
set(SNACKIT_TESTE_PREFIXO ${SNACKIT_INSTALAR_SAIDA}/configurado)
set(SNACKIT_PACOTE_SAIDA ${SNACKIT_INSTALAR_SAIDA}/deb)

# Every test of this file builds, checks or installs the game as a package would.
snackit_teste(instalar_metadados pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/metadados.sh ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
snackit_teste(instalar_icones pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/icones.sh ${PROJECT_SOURCE_DIR})
snackit_teste(instalar_manual pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/manual.sh ${PROJECT_SOURCE_DIR})
snackit_teste(instalar_opcoes pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/opcoes.sh $<TARGET_FILE:snackit> ${PROJECT_VERSION})

snackit_teste(instalar_compilar pacote
  COMMAND bash -c "rm -rf \"$4\" && \"$0\" -S \"$1\" -B \"$2\" -G \"$3\" -DCMAKE_INSTALL_PREFIX=\"$4\" -DBUILD_TESTING=OFF >/dev/null && \"$0\" --build \"$2\" -j2"
    ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR} ${SNACKIT_TESTE_BUILD} ${CMAKE_GENERATOR}
    ${SNACKIT_TESTE_PREFIXO}
  PROPERTIES FIXTURES_SETUP instalar_build TIMEOUT 300)

# The game built for a prefix, run from it and from elsewhere.
set(SNACKIT_INSTALADO FIXTURES_REQUIRED instalar_build TIMEOUT 150
  ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/instalar")
snackit_teste(instalar_prefixo pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/prefixo.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_TESTE_BUILD}
    ${SNACKIT_INSTALAR_SAIDA}/prefixo
  PROPERTIES ${SNACKIT_INSTALADO})
snackit_teste(instalar_qualquer_lugar pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/qualquer_lugar.sh ${SNACKIT_TESTE_BUILD}
    ${SNACKIT_TESTE_PREFIXO}/share/games/snackit ${PROJECT_SOURCE_DIR}
    ${SNACKIT_INSTALAR_SAIDA}/movido ${SNACKIT_COM_XVFB} ${SNACKIT_INSTALAR_SAIDA}/fotos
  PROPERTIES ${SNACKIT_INSTALADO})
snackit_teste(instalar_sem_dialogo pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/sem_dialogo.sh ${SNACKIT_TESTE_BUILD}/snackit ${SNACKIT_COM_XVFB}
  PROPERTIES ${SNACKIT_INSTALADO} SKIP_RETURN_CODE 77)

# dpkg-buildpackage from a private copy; then lintian, and a second build that
# must be byte for byte the same.
snackit_teste(instalar_deb pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/deb.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_SAIDA}
    ${PROJECT_VERSION}
  PROPERTIES FIXTURES_SETUP instalar_pacote TIMEOUT 600)
snackit_teste(instalar_lintian pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/lintian.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_SAIDA}
  PROPERTIES FIXTURES_REQUIRED instalar_pacote TIMEOUT 600)
snackit_teste(instalar_reproduzivel pacote
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/reproduzivel.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_SAIDA}
    ${SNACKIT_INSTALAR_SAIDA}/deb-segunda
  PROPERTIES FIXTURES_REQUIRED instalar_pacote TIMEOUT 600)
