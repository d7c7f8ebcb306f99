# Allegro's static monolith from the prefix a cross build's library script
# filled (SNACKIT_BIBLIOTECAS), as the target PkgConfig::ALLEGRO. Only the
# library names come from the static .pc: pkg-config splits a prefix holding
# a space, so the folders are given here. sistema names the build for the
# message when no prefix was given.
macro(snackit_allegro_estatico sistema)
  if(NOT SNACKIT_BIBLIOTECAS)
    message(FATAL_ERROR "SNACKIT_BIBLIOTECAS: the prefix of the ${sistema} libraries (make ${sistema} sets it)")
  endif()
  pkg_check_modules(ALLEGRO REQUIRED allegro_monolith-static-5)
  add_library(PkgConfig::ALLEGRO INTERFACE IMPORTED)
  target_include_directories(PkgConfig::ALLEGRO INTERFACE ${SNACKIT_BIBLIOTECAS}/include)
  target_link_directories(PkgConfig::ALLEGRO INTERFACE ${SNACKIT_BIBLIOTECAS}/lib)
  target_link_libraries(PkgConfig::ALLEGRO INTERFACE ${ALLEGRO_STATIC_LIBRARIES})
  # Before every Allegro header.
  target_compile_definitions(PkgConfig::ALLEGRO INTERFACE ALLEGRO_STATICLINK)
endmacro()
