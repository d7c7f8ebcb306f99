# The web build (Emscripten's toolchain file, packaging/web/construir.sh): the
# game as a .js and a .wasm with its files packed beside them, for the page
# packaging/web/index.html. Allegro on SDL2 as packaging/web/bibliotecas.sh
# built them into SNACKIT_BIBLIOTECAS.
# Only the prefix's .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} ${SNACKIT_BIBLIOTECAS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
include(${CMAKE_CURRENT_LIST_DIR}/AllegroEstatico.cmake)
snackit_allegro_estatico(web)
# No source or build folder in what the page is given.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

function(snackit_web alvo)
  # The seed's blocking loops run as they are: ASYNCIFY unwinds them to the
  # browser at each sleep (the platform's own sleeps named here). One thread, so no special headers from the host.
  # The functions that never sleep are left out of it (bibliotecas.sh lists
  # them). SDL's audio asks the runtime for two functions its own port adds:
  # in a file, since a $ does not pass through CMake's link line. Optimised
  # for size: the page downloads every byte.
  target_link_options(${alvo} PRIVATE -Oz
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sASYNCIFY_IMPORTS=esperarUmGesto,esperarODesenhoDaPagina,esperarOsSonsDaPagina
    -sASYNCIFY_REMOVE=@${SNACKIT_BIBLIOTECAS}/lib/nunca-dormem.txt
    -sFULL_ES2 -sMIN_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=134217728
    -sEXIT_RUNTIME -sENVIRONMENT=web
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/packaging/web/funcoes-do-sdl.json)
  set_target_properties(${alvo} PROPERTIES SUFFIX ".js")
  # The packed files one by one, in a fixed order (a folder would be packed in
  # the order its file system lists it), quoted for a source folder with a space.
  # The tunes are not among them: the page fetches them after these
  # (snackit-sons.data, made by construir.sh), so that the menu waits for none.
  file(GLOB imagens CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/imagens/*)
  set(dados ${imagens} ${PROJECT_SOURCE_DIR}/fontes/arialbd.ttf)
  list(SORT dados)
  foreach(f IN LISTS dados)
    file(RELATIVE_PATH r ${PROJECT_SOURCE_DIR} ${f})
    target_link_options(${alvo} PRIVATE "SHELL:--preload-file \"${f}@/${r}\"")
  endforeach()
  set_property(TARGET ${alvo} APPEND PROPERTY LINK_DEPENDS ${dados}
    ${SNACKIT_BIBLIOTECAS}/lib/nunca-dormem.txt)
endfunction()

# The menu's layout for the page's cover, printed at build time (under node).
function(snackit_capa_da_pagina)
  add_executable(snackit_capa ${PROJECT_SOURCE_DIR}/packaging/web/capa.cpp)
  target_include_directories(snackit_capa PRIVATE ${PROJECT_SOURCE_DIR}/src
    ${SNACKIT_BIBLIOTECAS}/include)
  target_compile_definitions(snackit_capa PRIVATE ALLEGRO_STATICLINK)
  # One file: this node would fetch a separate .wasm by a path, which it cannot.
  target_link_options(snackit_capa PRIVATE -sENVIRONMENT=node -sSINGLE_FILE)
  set_target_properties(snackit_capa PROPERTIES SUFFIX ".js")
endfunction()
