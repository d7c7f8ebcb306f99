# The page itself: its scale and letterbox on other screens, the menu before
# its tunes and before the game's code have come, the game offline
# and a new version taken at the next start, the installable app, the zip
# read back, and a second build of the same commit giving the same bytes.
snackit_web(escala 180)
snackit_web(sons 120)
snackit_web(capa 200 XVFB)
set_property(TEST web_capa APPEND PROPERTY ENVIRONMENT SNACKIT_XVFB_TELA=801x601x24)
snackit_web(offline 180)
snackit_web(instalavel 120)

add_test(NAME web_zip COMMAND ${SNACKIT_PYTHON} -B ${AQUI}/zip.py ${SNACKIT_ZIP}
  ${SNACKIT_VERSAO} ${SNACKIT_FONTE} ${SNACKIT_WEB})
set_tests_properties(web_zip PROPERTIES LABELS web TIMEOUT 60)

# One more build of the game elsewhere (the libraries shared): a few minutes.
set(SNACKIT_DEPS "" CACHE PATH "The library sources make web was given (DEPS)")
if(SNACKIT_DEPS)
  add_test(NAME web_reproduzivel COMMAND bash ${AQUI}/reproduzivel.sh ${SNACKIT_FONTE}
    ${SNACKIT_DEPS} ${B}/reproduzivel ${SNACKIT_WEB})
  set_tests_properties(web_reproduzivel PROPERTIES LABELS "web;lento" TIMEOUT 1800
    RUN_SERIAL TRUE)
else()
  message(STATUS "web_reproduzivel left out: no SNACKIT_DEPS (make web-test DEPS=DIR gives it)")
endif()
