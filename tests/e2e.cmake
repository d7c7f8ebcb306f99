# End-to-end tests: the real binary under a private Xvfb, driven with real X
# pointer events and read back from screenshots.
find_package(Python3 COMPONENTS Interpreter REQUIRED)

set(SNACKIT_E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e)

# The game as these tests run it: the same code, but its configured data
# directory is one of this build tree that nothing creates, and nothing stands
# beside the binary. So an installed copy (/usr/local, /usr, a package) cannot
# stand in for the data a test gives the game, or takes away from it; the tests
# check that these places are still empty. The lookup is compiled again with
# that directory; the rest comes from the game's library.
set(SNACKIT_E2E_RAIZ ${CMAKE_CURRENT_BINARY_DIR}/e2e-jogo)
set(SNACKIT_E2E_DADOS ${CMAKE_CURRENT_BINARY_DIR}/e2e-dados-configurados)
add_executable(snackit_e2e
  ${PROJECT_SOURCE_DIR}/src/main.cpp ${PROJECT_SOURCE_DIR}/src/Arquivos.cpp)
target_link_libraries(snackit_e2e PRIVATE snackit_jogo)
target_include_directories(snackit_e2e PRIVATE $<TARGET_PROPERTY:snackit_jogo,INCLUDE_DIRECTORIES>)
target_compile_definitions(snackit_e2e PRIVATE SNACKIT_DATADIR="${SNACKIT_E2E_DADOS}"
  $<FILTER:$<TARGET_PROPERTY:snackit_jogo,COMPILE_DEFINITIONS>,EXCLUDE,^SNACKIT_DATADIR=>)
set_target_properties(snackit_e2e PROPERTIES OUTPUT_NAME snackit
  RUNTIME_OUTPUT_DIRECTORY ${SNACKIT_E2E_RAIZ}/bin)
set(SNACKIT_E2E_FOTOS ${CMAKE_CURRENT_BINARY_DIR}/e2e-fotos)

# e2e_NAME runs e2e/NAME.py; TIMEOUT bounds it from outside, the script also
# bounds itself (a little earlier) so that it can stop the game first.
function(snackit_e2e nome tempo)
  snackit_teste(e2e_${nome} e2e
    COMMAND bash ${SNACKIT_COM_XVFB} ${Python3_EXECUTABLE} ${SNACKIT_E2E_DIR}/${nome}.py
      --jogo $<TARGET_FILE:snackit_e2e> --dados ${SNACKIT_E2E_DADOS}
      --assets ${SNACKIT_FIXTURE_DIR} --fotos ${SNACKIT_E2E_FOTOS}
    PROPERTIES
    FIXTURES_REQUIRED fixture
    TIMEOUT ${tempo}
    # The game's waiting loops keep a core busy and these tests time its pauses.
    RUN_SERIAL TRUE
    # No audio server reachable, even on a desktop that runs one: the game must
    # play silently (e2e_som sets up a server of its own).
    ENVIRONMENT "PULSE_SERVER=unix:/nonexistent/e2e;PYTHONDONTWRITEBYTECODE=1")
endfunction()

snackit_e2e(menu_regras 90)
snackit_e2e(partida 180)
snackit_e2e(janela 90)
snackit_e2e(arquivos 120)
# A mouse driver that does not start, and no window opening, preloaded into the game.
add_library(sem_mouse MODULE e2e/sem_mouse.cpp)
add_library(sem_janela MODULE e2e/sem_janela.cpp)
set_property(TEST e2e_arquivos APPEND PROPERTY ENVIRONMENT
  "SNACKIT_SEM_MOUSE=$<TARGET_FILE:sem_mouse>" "SNACKIT_SEM_JANELA=$<TARGET_FILE:sem_janela>")
snackit_e2e(som 170)
snackit_e2e(interrupcoes 170)
snackit_e2e(escala 300)
snackit_e2e(tela_grande 240)
set_tests_properties(e2e_som PROPERTIES SKIP_RETURN_CODE 77)
