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

add_test(NAME instalar_metadados
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/metadados.sh ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
add_test(NAME instalar_icones
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/icones.sh ${PROJECT_SOURCE_DIR})
add_test(NAME instalar_manual
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/manual.sh ${PROJECT_SOURCE_DIR})
add_test(NAME instalar_opcoes
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/opcoes.sh $<TARGET_FILE:snackit> ${PROJECT_VERSION})

add_test(NAME instalar_compilar
  COMMAND bash -c "rm -rf \"$4\" && \"$0\" -S \"$1\" -B \"$2\" -G \"$3\" -DCMAKE_INSTALL_PREFIX=\"$4\" -DBUILD_TESTING=OFF >/dev/null && \"$0\" --build \"$2\" -j2"
    ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR} ${SNACKIT_TESTE_BUILD} ${CMAKE_GENERATOR}
    ${SNACKIT_TESTE_PREFIXO})
set_tests_properties(instalar_compilar PROPERTIES FIXTURES_SETUP instalar_build TIMEOUT 300)

add_test(NAME instalar_prefixo
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/prefixo.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_TESTE_BUILD}
    ${SNACKIT_INSTALAR_SAIDA}/prefixo)
add_test(NAME instalar_qualquer_lugar
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/qualquer_lugar.sh ${SNACKIT_TESTE_BUILD}
    ${SNACKIT_TESTE_PREFIXO}/share/games/snackit ${PROJECT_SOURCE_DIR}
    ${SNACKIT_INSTALAR_SAIDA}/movido ${SNACKIT_COM_XVFB} ${SNACKIT_INSTALAR_SAIDA}/fotos)
add_test(NAME instalar_sem_dialogo
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/sem_dialogo.sh ${SNACKIT_TESTE_BUILD}/snackit ${SNACKIT_COM_XVFB})
set_tests_properties(instalar_prefixo instalar_qualquer_lugar instalar_sem_dialogo PROPERTIES
  FIXTURES_REQUIRED instalar_build TIMEOUT 150 ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/instalar")
set_tests_properties(instalar_sem_dialogo PROPERTIES SKIP_RETURN_CODE 77)

# dpkg-buildpackage from a private copy; then lintian, and a second build that
# must be byte for byte the same.
add_test(NAME instalar_deb
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/deb.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_SAIDA}
    ${PROJECT_VERSION})
set_tests_properties(instalar_deb PROPERTIES FIXTURES_SETUP instalar_pacote TIMEOUT 600)
add_test(NAME instalar_lintian
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/lintian.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_SAIDA})
add_test(NAME instalar_reproduzivel
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/reproduzivel.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_SAIDA}
    ${SNACKIT_INSTALAR_SAIDA}/deb-segunda)
set_tests_properties(instalar_lintian instalar_reproduzivel PROPERTIES
  FIXTURES_REQUIRED instalar_pacote TIMEOUT 600)

# Every test of this file builds, checks or installs the game as a package
# would: those it has not labelled otherwise are the package group.
snackit_etiquetar_novos(pacote "${SNACKIT_TESTES_ANTES_DE_INSTALAR}")
