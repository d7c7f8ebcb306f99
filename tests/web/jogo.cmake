# The game in the page as a player meets it: whole games by mouse (real X
# events, in a kiosk window at the origin of a screen a pixel larger than the
# page each way, as Chromium's kiosk window is a pixel short of it) and by
# touch, the tunes under the browsers' sound rule, and the page's failures.
snackit_web(partida 420 XVFB)
snackit_web(som_primeiro_clique 90 XVFB)
snackit_web(toque 260)
snackit_web(falhas 260 XVFB)
foreach(t partida som_primeiro_clique falhas)
  set_property(TEST web_${t} APPEND PROPERTY ENVIRONMENT SNACKIT_XVFB_TELA=801x601x24)
endforeach()
