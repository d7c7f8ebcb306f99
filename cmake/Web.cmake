# The web build (Emscripten's toolchain file, packaging/web/construir.sh): the
# game as a .js and a .wasm with its files packed beside them, for the page
# packaging/web/index.html. Allegro on SDL2 as packaging/web/bibliotecas.sh
# built them into SNACKIT_BIBLIOTECAS.
if(NOT SNACKIT_BIBLIOTECAS)
  message(FATAL_ERROR "SNACKIT_BIBLIOTECAS: the prefix of the web libraries (make web sets it)")
endif()
set(ENV{PKG_CONFIG_LIBDIR} ${SNACKIT_BIBLIOTECAS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
pkg_check_modules(ALLEGRO REQUIRED allegro_monolith-static-5)
add_library(PkgConfig::ALLEGRO INTERFACE IMPORTED)
target_include_directories(PkgConfig::ALLEGRO INTERFACE ${SNACKIT_BIBLIOTECAS}/include)
target_link_directories(PkgConfig::ALLEGRO INTERFACE ${SNACKIT_BIBLIOTECAS}/lib)
target_link_libraries(PkgConfig::ALLEGRO INTERFACE ${ALLEGRO_STATIC_LIBRARIES})
target_compile_definitions(PkgConfig::ALLEGRO INTERFACE ALLEGRO_STATICLINK)
# No source or build folder in what the page is given.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

function(snackit_web alvo)
  # The seed's blocking loops run as they are: ASYNCIFY unwinds them to the
  # browser at each sleep. One thread, so no special headers from the host.
  # SDL's audio asks the runtime for two functions its own port adds: in a
  # file, since a $ does not pass through CMake's link line.
  target_link_options(${alvo} PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sFULL_ES2 -sMIN_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=134217728
    -sEXIT_RUNTIME -sENVIRONMENT=web
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/packaging/web/funcoes-do-sdl.json
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/imagens@/imagens"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/sounds@/sounds"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/fontes/arialbd.ttf@/fontes/arialbd.ttf")
  set_target_properties(${alvo} PROPERTIES SUFFIX ".js")
  file(GLOB_RECURSE dados CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/imagens/*
    ${PROJECT_SOURCE_DIR}/sounds/* ${PROJECT_SOURCE_DIR}/fontes/*)
  set_property(TARGET ${alvo} APPEND PROPERTY LINK_DEPENDS ${dados})
endfunction()
