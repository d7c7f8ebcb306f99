# Every tool the tests need, and the Debian package that brings it. Included
# before CTest: a build that asks for the tests (make test passes
# -DBUILD_TESTING=ON) stops at configure when one is missing, naming the
# package; a build that does not ask (make play on a machine set up only to
# play) then goes without every test, and says so.

# program, or a file by its full path, and its package
set(SNACKIT_FERRAMENTAS
  Xvfb xvfb
  xdotool xdotool
  convert imagemagick
  identify imagemagick
  xwd x11-apps
  xwininfo x11-utils
  xprop x11-utils
  xrdb x11-xserver-utils
  openbox openbox
  wmctrl wmctrl
  faketime faketime
  /usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1 faketime
  pulseaudio pulseaudio
  pactl pulseaudio-utils
  parec pulseaudio-utils
  sox sox
  valgrind valgrind
  clang-format clang-format
  git git
  desktop-file-validate desktop-file-utils
  appstreamcli appstream
  /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf fonts-liberation
  dpkg-buildpackage dpkg-dev
  dh debhelper
  lintian lintian
  hardening-check devscripts
  diffoscope diffoscope-minimal
  mandoc mandoc
  groff groff-base
  man man-db
  /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf fonts-liberation2)

function(snackit_pacotes_faltando saida)
  set(faltam "")
  find_package(GTest QUIET)
  if(NOT GTest_FOUND)
    list(APPEND faltam libgtest-dev)
  endif()
  if(SNACKIT_SO_UNIDADE)
    set(${saida} "${faltam}" PARENT_SCOPE)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    list(APPEND faltam libbenchmark-dev)
  endif()
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(NOT Python3_Interpreter_FOUND)
    list(APPEND faltam python3)
  endif()
  set(lista ${SNACKIT_FERRAMENTAS})
  while(lista)
    list(POP_FRONT lista ferramenta pacote)
    if(IS_ABSOLUTE ${ferramenta})
      if(NOT EXISTS ${ferramenta})
        list(APPEND faltam ${pacote})
      endif()
    else()
      string(MAKE_C_IDENTIFIER "SNACKIT_PROGRAMA_${ferramenta}" var)
      find_program(${var} ${ferramenta})
      if(NOT ${var})
        list(APPEND faltam ${pacote})
      endif()
    endif()
  endwhile()
  list(REMOVE_DUPLICATES faltam)
  set(${saida} "${faltam}" PARENT_SCOPE)
endfunction()

snackit_pacotes_faltando(SNACKIT_FALTAM)
if(SNACKIT_FALTAM)
  string(REPLACE ";" " " SNACKIT_FALTAM "${SNACKIT_FALTAM}")
  if(NOT DEFINED BUILD_TESTING)
    message(STATUS "No tests: missing ${SNACKIT_FALTAM} (make test installs them)")
    set(BUILD_TESTING OFF CACHE BOOL "Build the tests")
  elseif(BUILD_TESTING)
    message(FATAL_ERROR "The tests need these Debian packages: ${SNACKIT_FALTAM}\n"
      "make test installs them; -DBUILD_TESTING=OFF builds the game alone.")
  endif()
endif()
