# The real screens against a real display, with the Allegro calls observed.
set(SNACKIT_EMBRULHADAS
  al_load_bitmap al_destroy_bitmap al_draw_bitmap al_draw_text al_draw_textf al_flip_display
  al_rest al_load_font al_destroy_font al_create_event_queue al_destroy_event_queue
  al_register_event_source al_is_event_queue_empty al_wait_for_event al_install_audio
  al_reserve_samples al_load_sample al_destroy_sample al_play_sample al_stop_sample rand
  al_draw_scaled_bitmap al_get_opengl_proc_address al_get_opengl_version al_have_opengl_extension
  al_init_timeout al_wait_for_event_until)
set(SNACKIT_WRAP_FLAGS "")
foreach(f ${SNACKIT_EMBRULHADAS})
  list(APPEND SNACKIT_WRAP_FLAGS "-Wl,--wrap=${f}")
endforeach()

add_executable(test_telas telas/observador.cpp telas/main.cpp telas/test_telas.cpp
  telas/test_resistencia.cpp telas/test_escala.cpp)
target_link_libraries(test_telas PRIVATE snackit_jogo GTest::gtest)
target_link_options(test_telas PRIVATE ${SNACKIT_WRAP_FLAGS})
add_test(NAME telas COMMAND ${SNACKIT_COM_XVFB} $<TARGET_FILE:test_telas> --gtest_filter=-SemSom.*:PrimeiroInicio.*:Resistencia.*:Escala*)
# The audio starts once per process: these see it start.
add_test(NAME telas_sem_som
  COMMAND ${SNACKIT_COM_XVFB} $<TARGET_FILE:test_telas> --gtest_filter=SemSom.*)
add_test(NAME telas_primeiro_inicio
  COMMAND ${SNACKIT_COM_XVFB} $<TARGET_FILE:test_telas> --gtest_filter=PrimeiroInicio.*)
# Long play and input floods, measured in a process of their own.
add_test(NAME telas_resistencia
  COMMAND ${SNACKIT_COM_XVFB} $<TARGET_FILE:test_telas> --gtest_filter=Resistencia.*)
# What reaches the window, again on the present helper's other path: in this
# process the GL says it has no framebuffer blit, as an old one would.
add_test(NAME telas_sem_blit
  COMMAND ${SNACKIT_COM_XVFB} $<TARGET_FILE:test_telas> --gtest_filter=*Persistencia*)
# The window resized, up to 3x, on a screen that holds it: a process of its own.
add_test(NAME telas_escala
  COMMAND ${CMAKE_COMMAND} -E env SNACKIT_XVFB_TELA=2400x1800x24
    ${SNACKIT_COM_XVFB} $<TARGET_FILE:test_telas> --gtest_filter=Escala*)
# The sanitized build runs the same cases several times slower.
if(SNACKIT_SANITIZE)
  set(SNACKIT_TEMPO_TELAS 900)
else()
  set(SNACKIT_TEMPO_TELAS 300)
endif()
set_tests_properties(telas telas_sem_som telas_primeiro_inicio telas_resistencia telas_sem_blit
  telas_escala
  PROPERTIES
  FIXTURES_REQUIRED fixture
  ENVIRONMENT "SNACKIT_FIXTURE=${SNACKIT_FIXTURE_DIR}"
  TIMEOUT ${SNACKIT_TEMPO_TELAS}
  LABELS telas)
# the soak: long, so with the slow group
set_tests_properties(telas_resistencia PROPERTIES LABELS lento)
set_tests_properties(telas_sem_blit PROPERTIES
  ENVIRONMENT "SNACKIT_FIXTURE=${SNACKIT_FIXTURE_DIR};SNACKIT_SEM_BLIT=1")
