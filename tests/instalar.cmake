# Install and package tests. They build the game a second time, configured
# for /usr as a package is, in a tree of their own; the developer's build is
# left alone.
set(SNACKIT_INSTALAR_DIR ${CMAKE_CURRENT_SOURCE_DIR}/instalar)
set(SNACKIT_PACOTE_BUILD ${CMAKE_CURRENT_BINARY_DIR}/instalar/build-usr)
set(SNACKIT_PACOTE_SAIDA ${CMAKE_CURRENT_BINARY_DIR}/instalar/deb)

add_test(NAME instalar_metadados
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/metadados.sh ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
add_test(NAME instalar_icones
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/icones.sh ${PROJECT_SOURCE_DIR})

add_test(NAME instalar_compilar
  COMMAND bash -c "\"$0\" -S \"$1\" -B \"$2\" -G \"$3\" -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF >/dev/null && \"$0\" --build \"$2\" -j2"
    ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_BUILD} ${CMAKE_GENERATOR})
set_tests_properties(instalar_compilar PROPERTIES FIXTURES_SETUP instalar_build TIMEOUT 300)

add_test(NAME instalar_prefixo
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/prefixo.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_BUILD}
    ${CMAKE_CURRENT_BINARY_DIR}/instalar/prefixo)
add_test(NAME instalar_deb
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/deb.sh ${PROJECT_SOURCE_DIR} ${SNACKIT_PACOTE_BUILD}
    ${SNACKIT_PACOTE_SAIDA} ${PROJECT_VERSION})
set_tests_properties(instalar_prefixo instalar_deb PROPERTIES
  FIXTURES_REQUIRED instalar_build TIMEOUT 120)
set_tests_properties(instalar_deb PROPERTIES FIXTURES_SETUP instalar_pacote)

# dpkg -i changes the machine: root only, one at a time, always undone.
add_test(NAME instalar_deb_jogo
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/jogo.sh ${SNACKIT_PACOTE_SAIDA}/snackit.deb
    ${PROJECT_SOURCE_DIR} ${SNACKIT_COM_XVFB} ${CMAKE_CURRENT_BINARY_DIR}/instalar/fotos)
set_tests_properties(instalar_deb_jogo PROPERTIES
  FIXTURES_REQUIRED "instalar_build;instalar_pacote" SKIP_RETURN_CODE 77 TIMEOUT 90
  RESOURCE_LOCK snackit_dpkg ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/instalar")

# Started from anywhere. The package build looks in /usr/share/games/snackit first,
# so this one does not run beside the dpkg test.
add_test(NAME instalar_qualquer_lugar
  COMMAND bash ${SNACKIT_INSTALAR_DIR}/qualquer_lugar.sh $<TARGET_FILE:snackit> ${PROJECT_SOURCE_DIR}
    ${SNACKIT_PACOTE_BUILD} ${CMAKE_CURRENT_BINARY_DIR}/instalar/movido ${SNACKIT_COM_XVFB}
    ${CMAKE_CURRENT_BINARY_DIR}/instalar/fotos)
set_tests_properties(instalar_qualquer_lugar PROPERTIES
  FIXTURES_REQUIRED instalar_build TIMEOUT 150 RESOURCE_LOCK snackit_dpkg
  ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/instalar")
