# The Windows build (cmake/mingw-w64-x86_64.cmake): one console .exe that
# needs no DLL. Allegro's static monolith holds every add-on the game uses,
# the message box's too, so nothing is loaded at run time.
enable_language(RC)
# Allegro and FreeType as packaging/windows/bibliotecas.sh built them.
include(${CMAKE_CURRENT_LIST_DIR}/AllegroEstatico.cmake)
snackit_allegro_estatico(windows)
# The same bytes from any folder at any time: no source or build path in the
# binary, no link time stamp, no symbols.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp -s)

# The icon at every size the Linux desktop gets, the version and the manifest.
function(snackit_recursos_windows alvo)
  set(pasta ${PROJECT_SOURCE_DIR}/packaging/windows)
  set(tamanhos 16 24 32 48 64 128 256)
  set(pngs)
  foreach(n IN LISTS tamanhos)
    list(APPEND pngs ${PROJECT_SOURCE_DIR}/packaging/icones/snackit-${n}.png)
  endforeach()
  set(SNACKIT_ICONE ${CMAKE_CURRENT_BINARY_DIR}/snackit.ico)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(OUTPUT ${SNACKIT_ICONE}
    COMMAND Python3::Interpreter ${pasta}/icone.py ${SNACKIT_ICONE} ${pngs}
    DEPENDS ${pasta}/icone.py ${pngs})
  string(REPLACE "." "," SNACKIT_VERSAO_VIRGULAS "${PROJECT_VERSION}.0")
  set(SNACKIT_VERSAO_4 "${PROJECT_VERSION}.0")
  set(SNACKIT_MANIFESTO ${CMAKE_CURRENT_BINARY_DIR}/snackit.manifest)
  configure_file(${pasta}/snackit.manifest ${SNACKIT_MANIFESTO} @ONLY)
  configure_file(${pasta}/snackit.rc.in ${CMAKE_CURRENT_BINARY_DIR}/snackit.rc @ONLY)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/snackit.rc PROPERTIES
    OBJECT_DEPENDS "${SNACKIT_ICONE};${SNACKIT_MANIFESTO}")
  target_sources(${alvo} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/snackit.rc)
endfunction()
