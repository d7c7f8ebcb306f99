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
  telas/test_resistencia.cpp telas/test_janela.cpp)
target_link_libraries(test_telas PRIVATE snackit_jogo GTest::gtest)
target_link_options(test_telas PRIVATE ${SNACKIT_WRAP_FLAGS})
# The sanitized build runs the same cases several times slower.
if(SNACKIT_SANITIZE)
  set(SNACKIT_TEMPO_TELAS 900)
else()
  set(SNACKIT_TEMPO_TELAS 300)
endif()
# snackit_telas(NAME GROUP FILTER [ENVIRONMENT...]): test_telas's cases that
# FILTER picks, in a process of their own under a private Xvfb.
function(snackit_telas nome grupo filtro)
  set(ambiente SNACKIT_FIXTURE=${SNACKIT_FIXTURE_DIR} ${ARGN})
  snackit_teste(${nome} ${grupo}
    COMMAND ${SNACKIT_COM_XVFB} $<TARGET_FILE:test_telas> --gtest_filter=${filtro}
    PROPERTIES
    FIXTURES_REQUIRED fixture
    ENVIRONMENT "${ambiente}"
    TIMEOUT ${SNACKIT_TEMPO_TELAS})
endfunction()

snackit_telas(telas telas -SemSom.*:PrimeiroInicio.*:Resistencia.*:Escala*)
# The audio starts once per process: these see it start.
snackit_telas(telas_sem_som telas SemSom.*)
snackit_telas(telas_primeiro_inicio telas PrimeiroInicio.*)
# Long play and input floods, measured in a process of their own: the soak,
# long, so with the slow group.
snackit_telas(telas_resistencia lento Resistencia.*)
# What reaches the window, again on the present helper's other path: in this
# process the GL says it has no framebuffer blit, as an old one would.
snackit_telas(telas_sem_blit telas *Persistencia* SNACKIT_SEM_BLIT=1)
# The window resized, up to 3x, on a screen that holds it: a process of its own.
snackit_telas(telas_escala telas Escala* SNACKIT_XVFB_TELA=2400x1800x24)
